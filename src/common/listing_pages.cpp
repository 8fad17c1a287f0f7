/*
 * Turns the stored bytes of a listing into pages of UTF-8 lines. ParseListing cuts the input into
 * lines, lets the first one set the directives, cleans the rest with DropControlBytes and feeds
 * them to a PageBuilder, which fills the Listing it was given. Page breaks come from form feeds
 * and from the lines-per-page limit, so the directives must be in place before the first line is
 * added. Finish has to be the last call, as it stores the page still being filled.
 */
#include "common/listing_pages.h"

#include <algorithm>
#include <charconv>

#include "common/encoding.h"
#include "common/record_file.h"

namespace common {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kFormFeed = '\f';
constexpr int kTabStop = 8;

// The number right after `tag` in the line, or -1.
int NumberAfter(std::string_view line, std::string_view tag) {
    // Only the first occurrence of the tag is looked at, and the number must follow at once: "@L80
    // @OP" gives 80 for "@L", while "@L 80" gives -1. A number too large for int gives -1 as well.
    std::size_t at = line.find(tag);
    if (at == std::string_view::npos) return -1;
    std::string_view rest = line.substr(at + tag.size());
    int value = -1;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc{} || end == rest.data()) return -1;
    return value;
}

// Counts the bytes that do not have the form 10xxxxxx, since those continue a character already
// counted. A letter stored in two UTF-8 bytes therefore adds 1.
int CountCharacters(std::string_view utf8) {
    while (!utf8.empty() && utf8.back() == ' ') utf8.remove_suffix(1);
    int n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Collects lines into the current page and moves it to the listing when it is complete. It keeps a
// reference, so the listing must outlive it.
class PageBuilder {
  public:
    explicit PageBuilder(Listing& listing) : listing_(listing) {}

    void AddLine(std::string_view stored) {
        // Read on every call and not in the constructor, because the builder is created before the
        // directive line has been parsed.
        int lines_per_page = listing_.directives.lines_per_page;
        if (static_cast<int>(current_.lines.size()) >= lines_per_page) Break();
        std::string text = StoredToUtf8(stored);
        listing_.widest_line = std::max(listing_.widest_line, CountCharacters(text));
        current_.lines.push_back(std::move(text));
    }

    void Break() {
        // This makes repeated form feeds, and a feed at the very top, harmless.
        if (current_.lines.empty()) return;
        listing_.pages.push_back(std::move(current_));
        current_ = {};
    }

    void Finish() {
        Break();
        // Keeps the promise of at least one page for an empty input or one with nothing but a
        // directive line.
        if (listing_.pages.empty()) listing_.pages.emplace_back();
    }

  private:
    Listing& listing_;
    ListingPage current_;
};

}  // namespace

// Presence and value are judged apart: "@C0" marks the line as a directive line but leaves 10
// characters per inch, because only values above 0 replace a default.
ListingDirectives ParseDirectiveLine(std::string_view line) {
    ListingDirectives d;
    int cpi = NumberAfter(line, "@C");
    int lpp = NumberAfter(line, "@L");
    char orientation = 0;
    if (std::size_t o = line.find("@O"); o != std::string_view::npos && o + 2 < line.size()) {
        char letter = line[o + 2];
        if (letter == 'P' || letter == 'L' || letter == 'p' || letter == 'l') orientation = letter;
    }
    // A tag with a value marks the line; "@" alone may be ordinary text.
    d.present = cpi >= 0 || lpp >= 0 || orientation != 0;
    if (cpi > 0) d.chars_per_inch = cpi;
    if (lpp > 0) d.lines_per_page = lpp;
    d.landscape = orientation == 'L' || orientation == 'l';
    return d;
}

// Works in the stored code page, before the conversion to UTF-8. After ESC the next byte is
// skipped only when it is 0x20 or above; a control byte there is handled on its own in the next
// pass.
std::string DropControlBytes(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(stored[i]);
        if (c == '\t') {
            // The length of `out` serves as the column, one byte to a character: after 3
            // characters a tab adds 5 blanks, and at column 8 it adds 8.
            out.append(kTabStop - out.size() % kTabStop, ' ');
        } else if (c == static_cast<unsigned char>(kEsc)) {
            // ESC and its command letter select a printer mode; nothing to show.
            if (i + 1 < stored.size() && static_cast<unsigned char>(stored[i + 1]) >= 0x20) ++i;
        } else if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Listing ParseListing(std::string_view bytes) {
    Listing listing;
    PageBuilder pages(listing);

    bool first = true;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // A line break at the very end of the input leaves nothing to read, so it does not produce
        // an extra blank line.
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (first) {
            // Cleared whether or not the line is a directive line, so later text that looks like
            // one is printed as text.
            first = false;
            ListingDirectives d = ParseDirectiveLine(line);
            if (d.present) {
                listing.directives = d;
                continue;
            }
        }

        if (line.find(kFormFeed) == std::string_view::npos) {
            // A blank line without a feed is still added and takes up a line on the page.
            pages.AddLine(DropControlBytes(line));
            continue;
        }
        // Text before a feed ends the page, text after it opens the next one;
        // the feed's own line adds no blank line.
        while (true) {
            std::size_t ff = line.find(kFormFeed);
            std::string piece = DropControlBytes(line.substr(0, ff));
            if (!piece.empty()) pages.AddLine(piece);
            // Tested after the piece was added, so the text behind the last feed is not lost. For
            // "A<FF>B", A is added, the page is closed, and B goes on the next one.
            if (ff == std::string_view::npos) break;
            pages.Break();
            line.remove_prefix(ff + 1);
        }
    }
    pages.Finish();
    return listing;
}

Listing ReadListing(const std::filesystem::path& path) {
    return ParseListing(ReadWholeFile(path));
}

}  // namespace common
