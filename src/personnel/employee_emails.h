#pragma once
// The employees' e-mail addresses, for sending each his pay slip. They live in
// a side file of the company folder, EMAILS.TXT, one "code;address" line per
// employee, so the employee records keep the old program's layout.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace personnel {

inline constexpr std::string_view kEmailsFile = "EMAILS.TXT";

using EmailAddresses = std::map<std::int32_t, std::string>;

// Every address of the company; none when the file is not there. A line that
// does not read as a code and a valid address is skipped.
EmailAddresses ReadEmailAddresses(const std::filesystem::path& company_folder);

// The address normalised (blanks around dropped, lower case), or nullopt when
// it is not one address: one '@' with text on both sides, a dot in the
// domain, no blank, control character, comma, semicolon or angle bracket (so
// it cannot add a recipient or a header to a message). An empty text is
// valid: it removes the address.
std::optional<std::string> NormalizeEmail(std::string_view text);

// Sets (or with an empty address, removes) the addresses of `changes` and
// rewrites the file whole, under the company's lock (FileError).
void WriteEmailAddresses(const std::filesystem::path& company_folder,
                         const EmailAddresses& changes);

}  // namespace personnel
