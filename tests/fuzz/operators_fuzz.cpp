// CASIER.DAT is shared with the other programs of an installation: a sound
// file lists its operators and logs each one in, a damaged one (a piece of a
// record at the end, a code or level that is not a whole number within its
// limits) is refused naming the file before anybody logs in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/errors.h"
#include "company/operators.h"
#include "company/work_context.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzz::ScratchFolder("operators_fuzz");
    const fs::path file = company::OperatorsFile(folder);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    constexpr std::size_t kSize = company::OperatorRecord::kSize;
    std::vector<company::OperatorRecord> records;
    try {
        records = company::ReadOperatorRecords(file);
    } catch (const common::FileError& e) {
        if (std::string(e.what()).find(file.string()) == std::string::npos) std::abort();
        // Refused only for a damage it names.
        if (size % kSize == 0 && std::string(e.what()).find("CAMPUL") == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    if (size % kSize != 0 || records.size() != size / kSize) std::abort();

    company::OperatorsNomenclature nomenclature(file);
    nomenclature.Reload();
    if (nomenclature.ListingLines().size() != 6 + nomenclature.list().size()) std::abort();
    company::WorkContext ctx;
    ctx.CompanyFolder = folder;
    for (const company::OperatorRecord& r : records) {
        if (r.Code() < -1) std::abort();
        if (r.Code() < 0) continue;
        // The first record of a code is the one found.
        if (!company::FindOperator(ctx, r.Code())) std::abort();
        if (ctx.CurrentOperator.Code() != r.Code()) std::abort();
        if (r.Encode().size() != kSize) std::abort();
    }
    return 0;
}
