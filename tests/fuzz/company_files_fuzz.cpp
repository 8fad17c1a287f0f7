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
#include "fuzz_support.h"
#include "shell/company_settings.h"
#include "shell/tax_table.h"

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

    const shell::CompanySettingsFile file = shell::ReadCompanySettingsFile(input);
    shell::CompanySettings settings;
    shell::ParseCompanySettings(file, settings);
    for (int g = 0; g < shell::kBonusGroups; ++g) {
        if (settings.bonusCount[g] < 0 || settings.bonusCount[g] > shell::kMaxBonusesUsed) {
            std::abort();
        }
    }
    if (settings.deductionCount < 0 || settings.deductionCount > shell::kMaxDeductionTypes) {
        std::abort();
    }
    if (settings.linesPerPage <= 0) std::abort();
    const fs::path rewritten = Folder() / "NOMENSAL.DAT";
    shell::WriteCompanySettingsFile(rewritten, file);
    if (!(shell::ReadCompanySettingsFile(rewritten) == file)) std::abort();

    // Saving a coefficients file twice gives the same file.
    const shell::TaxTableFile table = shell::ReadTaxTableFile(input);
    const auto once = shell::FormatTaxTableLines(table);
    if (shell::FormatTaxTableLines(shell::ParseTaxTableLines(once)) != once) std::abort();
    (void)shell::ApplyPeriodRules(table.values, 7, 2005);
    return 0;
}
