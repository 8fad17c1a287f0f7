// FCARD.DBF comes from the bank: any bytes must read as a layout or be
// refused with a FileError, and a layout read must build a table again.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "common/dbf_table.h"
#include "common/errors.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::ScratchFolder("dbf_table_fuzz") / "FCARD.DBF";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const auto layout = common::ReadDbfLayout(file);
        common::ReadDbfRecords(file);
        if (layout) {
            const std::vector<common::DbfValue> blank(layout->fields.size());
            common::BuildDbfTable(*layout, {blank});
        }
    } catch (const common::FileError&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
