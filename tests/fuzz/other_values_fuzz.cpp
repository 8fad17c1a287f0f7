// ALTEmm.DAT as another program or a copy left it: the meal-ticket rows are
// read from a sound file, and a damaged one (a piece of a record at the end,
// a record outside its field limits) is refused naming the file, never read
// as tickets and never changed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "benefits/meal_tickets.h"
#include "benefits/other_values_record.h"
#include "common/errors.h"
#include "common/nomenclature.h"
#include "fuzz_support.h"
#include "payroll/payroll_line.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzz::ScratchFolder("other_values_fuzz");
    const fs::path file = benefits::OtherValuesFile(folder, 3);
    // A month with no line: the rows come from the payroll file, the tickets from ALTE03.DAT.
    std::ofstream(payroll::PayrollFile(folder, 3), std::ios::binary | std::ios::trunc);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    constexpr std::size_t kSize = benefits::kOtherValuesRecordSize;
    bool damaged = size % kSize != 0;
    for (std::size_t n = 0; n + kSize <= size; n += kSize) {
        if (benefits::OtherValuesRecordFault({data + n, kSize})) damaged = true;
    }

    common::lnom_ob employees;
    employees.InitList('S', "", "", ' ');
    try {
        const auto rows = benefits::LoadTicketRows(folder, 3, employees, -1, false);
        if (damaged || !rows.empty()) std::abort();
    } catch (const common::FileError& e) {
        if (!damaged || std::string(e.what()).find(file.string()) == std::string::npos) {
            std::abort();
        }
    }
    if (Read(file) != std::vector<std::uint8_t>(data, data + size)) std::abort();

    // A sound record decodes within its limits and encodes back byte for byte.
    for (std::size_t n = 0; !damaged && n + kSize <= size; n += kSize) {
        const auto record = benefits::DecodeOtherValuesRecord({data + n, kSize});
        const auto again = benefits::EncodeOtherValuesRecord(record);
        for (std::size_t i = 0; i < kSize; ++i) {
            if (again[i] != data[n + i]) std::abort();
        }
    }
    return 0;
}
