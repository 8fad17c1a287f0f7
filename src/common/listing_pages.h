#pragma once
// Reading a listing for the list printer: the directive line on top, the pages
// (a form feed starts one, and so does a full page), the text of each line in
// UTF-8 with the printer control bytes dropped.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct ListingDirectives {
    static constexpr int kDefaultCharsPerInch = 10;
    static constexpr int kDefaultLinesPerPage = 66;

    bool present = false;  // the first line was a directive line
    int chars_per_inch = kDefaultCharsPerInch;
    int lines_per_page = kDefaultLinesPerPage;
    bool landscape = false;

    friend bool operator==(const ListingDirectives&, const ListingDirectives&) = default;
};

// "  @C10  @L80  @OP     <ESC>M<SI>": any of @C<number>, @L<number>, @O<P|L>
// makes it a directive line (present); a missing or unusable value (@L0)
// keeps its default.
ListingDirectives ParseDirectiveLine(std::string_view line);

struct ListingPage {
    std::vector<std::string> lines;  // UTF-8, no control bytes, tabs expanded
};

struct Listing {
    ListingDirectives directives;
    std::vector<ListingPage> pages;  // at least one, possibly empty
    int widest_line = 0;             // characters, trailing blanks not counted
};

// `bytes` are the listing as stored (code page bytes, CR LF or LF lines).
// A form feed on a page that has no lines yet starts no new page, so a page
// filled exactly and then fed, or a feed on top, gives no blank page.
Listing ParseListing(std::string_view bytes);
// FileError when the file cannot be read.
Listing ReadListing(const std::filesystem::path& path);

// One stored line without its control bytes: ESC with the command letter after
// it and every other byte below 32 (and 127) are dropped, TAB goes to the next
// multiple of 8. Stays in the stored code page.
std::string DropControlBytes(std::string_view stored);

}  // namespace common
