// salarii-cli headless: the batch main job over an installation. For every
// company of the register it computes the month and writes the results file.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "app/cli/month_run.h"
#include "app/cli/print_lines.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/company_register.h"
#include "company/work_context.h"
#include "payroll/month_compute.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The latest month that has its payroll file, 0 when none.
int LatestMonth(const fs::path& folder) {
    for (int m = 12; m >= 1; --m) {
        if (common::FileSizeOf(common::FileIn(folder, payroll::PayrollFileName(m))) >= 0) {
            return m;
        }
    }
    return 0;
}

// One company's month computed and its results written; false when its
// month cannot be opened (the reason went to the terminal).
bool ComputeCompany(const fs::path& folder, const common::CalendarDate& date, const Args& args) {
    std::vector<std::string> company_words = {"--company", folder.string()};
    if (auto op_code = args.Get("operator")) {
        company_words.insert(company_words.end(), {"--operator", *op_code});
    }
    const Args company_args(company_words, {}, {"company", "operator"});
    common::CliOperator op(args.Has("yes"));
    const fs::path results = common::FileIn(folder, "REZ" + common::TwoDigits(date.month) + ".DAT");
    if (!payroll::CheckMonthComputeTargets(folder, common::CommonFolder(), date, results, op)) {
        return false;
    }
    company::WorkContext ctx;
    OpenCompany(ctx, op, company_args, date);

    MonthRunTotals totals;
    const auto stats = ComputeAndWriteMonth(ctx, op, date, results, false, &totals);
    if (!stats) return false;
    const double gross = totals.gross, tax = totals.tax, rest = totals.rest;
    std::printf("  %zu salariati calculati; brut %s, impozit %s, rest de plata %s\n",
                stats->computed, common::FormatAmount(gross, 0, 0).c_str(),
                common::FormatAmount(tax, 0, 0).c_str(), common::FormatAmount(rest, 0, 0).c_str());
    PrintLeftOutLines(stdout, *stats, "  ");
    std::printf("  statul lunii: %s\n  rezultatele: %s\n",
                ctx.CompanyFile(payroll::PayrollFileName(date.month)).string().c_str(),
                results.string().c_str());
    return true;
}

}  // namespace

int RunHeadless(const std::vector<std::string>& words) {
    const Args args(words, {"yes"}, {"root", "date", "operator", "yes"});
    ApplyRootOption(args);
    const std::optional<common::CalendarDate> fixed_date = args.GetDate("date");
    const fs::path program_folder = common::CommonFolder();
    const company::CompanyRegister reg =
        company::ReadCompanyRegister(company::CompanyRegisterFile(program_folder));
    if (reg.count == 0) {
        throw common::FileError(
            "NU EXISTA SOCIETATI IN " + company::CompanyRegisterFile(program_folder).string(),
            program_folder);
    }

    // One company that cannot be computed (a locked or damaged file, a refused
    // login) is reported and the batch goes on with the others.
    int failures = 0;
    for (int i = 1; i <= reg.count; ++i) {
        const company::CompanyEntry& entry = reg.entry(i);
        std::string name = entry.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const auto folder = company::CompanyHostFolder(entry);
        if (!folder || common::FileSizeOf(*folder) < 0) {
            std::fprintf(stderr, "salarii-cli headless: %s: directorul %s nu exista\n",
                         name.c_str(), folder ? folder->string().c_str() : entry.path.c_str());
            ++failures;
            continue;
        }

        common::CalendarDate date;
        const int year = company::ReadWorkingYear(*folder);
        if (fixed_date) {
            date = *fixed_date;
            if (year != 0 && year != date.year) {
                std::printf("%s (%s): anul de lucru %d, nu se calculeaza\n", name.c_str(),
                            folder->string().c_str(), year);
                continue;
            }
        } else {
            const int month = LatestMonth(*folder);
            if (month == 0 || year == 0) {
                std::printf("%s (%s): nicio luna de calculat\n", name.c_str(),
                            folder->string().c_str());
                continue;
            }
            date = company::LastDayOfMonth(month, year);
        }

        std::printf("%s (%s), luna %s:\n", name.c_str(), folder->string().c_str(),
                    common::FormatDate(date).c_str());
        std::fflush(stdout);
        try {
            if (!ComputeCompany(*folder, date, args)) ++failures;
        } catch (const std::exception& e) {
            std::fflush(stdout);
            std::fprintf(stderr, "salarii-cli headless: %s: %s\n", name.c_str(),
                         *e.what() ? e.what() : "lucrul s-a oprit");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace cli
