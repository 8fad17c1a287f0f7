/*
 * Tests the reader that turns a stored report into pages of lines for display. A first line of @
 * directives may set the page length and orientation and is then left out of the content. The
 * remaining text is decoded from the stored code page, loses its printer control bytes, has its
 * tabs expanded, and is broken into pages at a form feed or when a page is full.
 */
#include "common/listing_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/report_file.h"

namespace {

using common::Listing;
using common::ListingDirectives;
using common::ParseListing;

using Pages = std::vector<std::vector<std::string>>;

Pages PagesOf(const Listing& listing) {
    Pages pages;
    for (const auto& page : listing.pages) pages.push_back(page.lines);
    return pages;
}

const std::string kDirective60 = common::ListingDirectiveLine("8", "L", 60) + "\r\n";

TEST(ListingPages, DirectiveLineIsReadAndNotShown) {
    // The expected values are: directives found, the number from @C, the page length from @L, and
    // landscape from @O. Whatever is missing keeps its default of 10, 66 and portrait. The mail
    // address contains "@C" inside a word and must stay content.
    struct Case {
        std::string line;
        ListingDirectives expected;
    } cases[] = {
        {common::ListingDirectiveLine("8", "L", 60), {true, 8, 60, true}},
        {common::ListingDirectiveLine("10", "P", 90), {true, 10, 90, false}},
        {"  @L0  @OL", {true, 10, 66, true}},  // an unusable length keeps the default
        {"@C9", {true, 9, 66, false}},
        {"TOTAL GENERAL", {false, 10, 66, false}},
        {"mail: office@CASA.RO", {false, 10, 66, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::ParseDirectiveLine(c.line), c.expected) << c.line;
    }

    Listing listing = ParseListing(kDirective60 + "PRIMA LINIE\r\n");
    EXPECT_TRUE(listing.directives.landscape);
    EXPECT_EQ(PagesOf(listing), (Pages{{"PRIMA LINIE"}}));

    // A plain data file: its first line is content, and the page is 66 lines.
    listing = ParseListing("NUME\tSUMA\r\n");
    EXPECT_FALSE(listing.directives.present);
    // The tab after the 4 letters of NUME moves to column 8, which gives four blanks.
    EXPECT_EQ(PagesOf(listing), (Pages{{"NUME    SUMA"}}));
}

TEST(ListingPages, FullPagesBreakAtTheAnnouncedLength) {
    std::string text = kDirective60;
    for (int i = 1; i <= 130; ++i) text += "linia " + std::to_string(i) + "\r\n";
    Listing listing = ParseListing(text);
    // 130 lines at 60 to a page give pages of 60, 60 and 10.
    ASSERT_EQ(listing.pages.size(), 3u);
    EXPECT_EQ(listing.pages[0].lines.size(), 60u);
    EXPECT_EQ(listing.pages[1].lines.front(), "linia 61");
    EXPECT_EQ(listing.pages[2].lines.size(), 10u);
    EXPECT_EQ(listing.pages[2].lines.back(), "linia 130");
}

TEST(ListingPages, FormFeedsStartPagesWithoutBlankOnes) {
    // A feed opens a page only when there is something before it to close, so leading and doubled
    // feeds add none. An empty listing still has one page, with no lines.
    struct Case {
        const char* name;
        std::string body;
        Pages expected;
    } cases[] = {
        {"feed before the header", "a\r\nb\r\n\fANTET\r\nc\r\n", {{"a", "b"}, {"ANTET", "c"}}},
        {"feed on its own line", "a\r\n\f\r\nb\r\n", {{"a"}, {"b"}}},
        {"text on both sides", "a\fb\r\n", {{"a"}, {"b"}}},
        {"feed on top and doubled", "\f\fa\r\n\f\f\r\nb\r\n", {{"a"}, {"b"}}},
        {"blank lines are kept", "a\r\n\r\n\r\nb", {{"a", "", "", "b"}}},
        {"LF line ends", "a\nb\n\fc\n", {{"a", "b"}, {"c"}}},
        {"empty listing", "", {{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PagesOf(ParseListing(kDirective60 + c.body)), c.expected) << c.name;
    }

    // A page filled exactly and then fed gives no blank page.
    std::string text = "  @L3\r\n1\r\n2\r\n3\r\n\fANTET\r\n";
    // The third line already fills the page and the feed comes right after it; the two together
    // must count as one break.
    EXPECT_EQ(PagesOf(ParseListing(text)), (Pages{{"1", "2", "3"}, {"ANTET"}}));
}

TEST(ListingPages, ControlBytesAreDroppedAndTextDecodedFromTheCodePage) {
    // The literals are split so that a hex escape ends where meant: in "\x1bEB" the letters would
    // be read as more hex digits.
    struct Case {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"\x1b"
         "EBOLD\x1b"
         "F normal",
         "BOLD normal"},  // ESC and its command letter
        {"\x0f"
         "ingust\x12"
         " lat\x0e",
         "ingust lat"},  // SI, DC2, SO
        {"a\rb\x7f"
         "c\x07",
         "abc"},
        {"ab\tc", "ab      c"},  // TAB to the next column of 8
        {"\xBA\xFE\xE3\xEE\xE2 \xAA\xDE\xC3", "şţăîâ ŞŢĂ"},
    };
    for (const Case& c : cases) {
        Listing listing = ParseListing(kDirective60 + c.stored + "\r\n");
        ASSERT_EQ(listing.pages.size(), 1u);
        EXPECT_EQ(listing.pages[0].lines, std::vector<std::string>{c.shown}) << c.stored;
    }
}

TEST(ListingPages, WidestLineCountsCharactersNotBytes) {
    // Each E3 is ă, one character but two bytes in UTF-8, so counting decoded bytes would give 8
    // instead of 4.
    Listing listing = ParseListing(kDirective60 + "\xE3\xE3\xE3\xE3" + "\r\n" + "ab   \r\n");
    EXPECT_EQ(listing.widest_line, 4);  // trailing blanks do not widen a line
}

TEST(ListingPages, MissingFileIsAFileError) {
    // A missing report must not pass for an empty one.
    EXPECT_THROW(common::ReadListing("/nonexistent/folder/STAT.LST"), common::FileError);
}

}  // namespace
