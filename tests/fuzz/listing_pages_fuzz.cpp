// The list printer reads any file it is given: it must neither crash nor show
// a control byte, and no page may hold more lines than the listing announces.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/listing_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::Listing listing = common::ParseListing(bytes);

    const int lines_per_page = listing.directives.lines_per_page;
    if (lines_per_page <= 0 || listing.directives.chars_per_inch <= 0) std::abort();
    if (listing.pages.empty() || listing.widest_line < 0) std::abort();
    for (const common::ListingPage& page : listing.pages) {
        if (static_cast<int>(page.lines.size()) > lines_per_page) std::abort();
        for (const auto& line : page.lines) {
            for (unsigned char c : line) {
                if (c < 0x20 || c == 0x7F) std::abort();
            }
        }
    }
    return 0;
}
