#pragma once
// Stored texts are bytes of a single-byte Windows code page (CP1250 unless set
// otherwise). The core keeps them as they are; windows, the list printer and
// the XML convert at the edge.

#include <string>
#include <string_view>

namespace common {

void SetStoredCodePage(std::string_view iconv_name);  // default "CP1250"
const std::string& StoredCodePage();

std::string StoredToUtf8(std::string_view stored);
// Characters the code page lacks become '?'.
std::string Utf8ToStored(std::string_view utf8);

// Upper case of stored text: ASCII and the code page's letters (the Romanian
// ă â î ş ţ among them). Every upper-casing of a stored text goes through it.
std::string UpperStored(std::string_view text);

}  // namespace common
