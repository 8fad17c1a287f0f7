// d112 --check reads declaration files that come from anywhere: any bytes
// must be checked without a crash, the same way twice, each failure naming
// its element; a declaration found correct holds no figure that cannot be.

#include <pugixml.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/declaration_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> failures = fiscal::CheckDeclaration(bytes);
    if (fiscal::CheckDeclaration(bytes) != failures) std::abort();
    for (const std::string& f : failures) {
        if (f.find(": ") == std::string::npos || f.find(": ") == 0) std::abort();
    }
    if (!failures.empty()) return 0;

    // Correct: every certificate's days and amounts are whole, not negative,
    // within a month, and its daily average follows from its base and days.
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) std::abort();
    for (pugi::xml_node person : doc.document_element().children("asigurat")) {
        for (pugi::xml_node d : person.children("asiguratD")) {
            for (const char* a : {"D_14", "D_15", "D_16", "D_17", "D_18", "D_20", "D_21"}) {
                if (d.attribute(a).as_llong(-1) < 0) std::abort();
            }
            if (d.attribute("D_16").as_llong() > 31) std::abort();
            const long long days = d.attribute("D_18").as_llong();
            const double average = d.attribute("D_19").as_double(-1);
            const double expected =
                days > 0 ? static_cast<double>(d.attribute("D_17").as_llong()) / days : 0;
            if (!(std::fabs(average - expected) <= 0.0001)) std::abort();
        }
    }
    return 0;
}
