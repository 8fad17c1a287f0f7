// The company settings file and the coefficients files are text that other
// programs and people edit: any bytes must read into settings within their
// tables, and a rewrite must read back as what was read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/record_file.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    return fuzz::ScratchFolder("company_files_fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = Folder() / "INPUT.DAT";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    const company::CompanySettingsFile file = company::ReadCompanySettingsFile(input);
    company::CompanySettings settings;
    company::ParseCompanySettings(file, settings);
    for (int g = 0; g < company::kBonusGroups; ++g) {
        if (settings.bonus_count[g] < 0 || settings.bonus_count[g] > company::kMaxBonusesUsed) {
            std::abort();
        }
    }
    if (settings.deduction_count < 0 || settings.deduction_count > company::kMaxDeductionTypes) {
        std::abort();
    }
    if (settings.lines_per_page <= 0) std::abort();
    const fs::path rewritten = Folder() / "NOMENSAL.DAT";
    company::WriteCompanySettingsFile(rewritten, file);
    if (!(company::ReadCompanySettingsFile(rewritten) == file)) std::abort();

    // Saving a coefficients file twice gives the same file.
    const company::TaxTableFile table = company::ReadTaxTableFile(input);
    const auto once = company::FormatTaxTableLines(table);
    if (company::FormatTaxTableLines(company::ParseTaxTableLines(once)) != once) std::abort();
    (void)company::ApplyPeriodRules(table.values, 7, 2005);
    return 0;
}
