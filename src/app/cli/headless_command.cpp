// salarii-cli headless: the batch main job over an installation. For every
// company of the register it computes the month and writes the results file.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "app/cli/print_lines.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "payroll/month_compute.h"
#include "shell/company_register.h"
#include "shell/work_context.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The company's working year (NOMEN.DAT line 2), 0 when unknown.
int CompanyYear(const fs::path& folder) {
    const fs::path nomen = common::FileIn(folder, "NOMEN.DAT");
    if (common::FileSizeOf(nomen) < 0) return 0;
    const auto lines = common::ReadLines(nomen);
    return lines.size() >= 2 ? common::TextToInt(lines[1]) : 0;
}

// The latest month that has its payroll file, 0 when none.
int LatestMonth(const fs::path& folder) {
    for (int m = 12; m >= 1; --m) {
        if (common::FileSizeOf(common::FileIn(folder, shell::MonthPayrollFileName(m))) >= 0) {
            return m;
        }
    }
    return 0;
}

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

int RunHeadless(const std::vector<std::string>& words) {
    const Args args(words, {"yes"});
    args.AllowOnly({"root", "date", "operator", "yes"});
    ApplyRootOption(args);
    const fs::path program_folder = common::CommonFolder();
    const shell::CompanyRegister reg =
        shell::ReadCompanyRegister(shell::CompanyRegisterFile(program_folder));
    if (reg.count == 0) {
        throw common::FileError(
            "NU EXISTA SOCIETATI IN " + shell::CompanyRegisterFile(program_folder).string(),
            program_folder);
    }

    int failures = 0;
    for (int i = 1; i <= reg.count; ++i) {
        const shell::CompanyEntry& entry = reg.entry(i);
        const auto folder = shell::CompanyHostFolder(entry);
        if (!folder || common::FileSizeOf(*folder) < 0) continue;

        common::CalendarDate date;
        if (auto text = args.Get("date")) {
            date = RequireDate(args);
        } else {
            const int month = LatestMonth(*folder);
            int year = CompanyYear(*folder);
            if (month == 0 || year == 0) continue;
            date = shell::LastDayOfMonth(month, year);
        }

        std::string name = entry.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        std::printf("%s (%s), luna %s:\n", name.c_str(), folder->string().c_str(),
                    common::FormatDate(date).c_str());
        std::vector<std::string> company_words = {"--company", folder->string()};
        if (auto op_code = args.Get("operator")) {
            company_words.insert(company_words.end(), {"--operator", *op_code});
        }
        const Args company_args(company_words, {});
        common::CliOperator op(args.Has("yes"));
        shell::WorkContext ctx;
        OpenCompany(ctx, op, company_args, date);

        const fs::path results = ctx.CompanyFile("REZ" + TwoDigits(date.month) + ".DAT");
        std::string bytes;
        double gross = 0, tax = 0, rest = 0;
        PrintComputedHeader(stdout);
        const auto stats =
            payroll::ComputeMonth(ctx, op, date, [&](const payroll::ComputedLine& c) {
                PrintComputedLine(stdout, c);
                const auto image = payroll::EncodePayrollResult(*c.result);
                bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
                gross += c.line->gross;
                tax += c.line->income_tax;
                rest += c.result->pay_cash + c.result->pay_card;
            });
        if (!stats) {
            ++failures;
            continue;
        }
        common::WriteFileAtomic(results, bytes);
        std::printf("  %zu salariati calculati; brut %s, impozit %s, rest de plata %s\n",
                    stats->computed, common::FormatAmount(0, 0, gross).c_str(),
                    common::FormatAmount(0, 0, tax).c_str(),
                    common::FormatAmount(0, 0, rest).c_str());
        std::printf("  statul lunii: %s\n  rezultatele: %s\n",
                    ctx.CompanyFile(shell::MonthPayrollFileName(date.month)).string().c_str(),
                    results.string().c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace cli
