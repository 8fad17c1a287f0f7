// salarii-cli rollover: the company's folder of the next year, as the
// "PRELUARE DATE AN NOU" window makes it.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "company/work_context.h"
#include "payroll/year_rollover.h"

namespace cli {

int RunRollover(const std::vector<std::string>& words) {
    const Args args(words, {"yes"}, {"company", "year", "year-folder", "operator", "root", "yes"});
    ApplyRootOption(args);
    const int new_year = args.GetInt("year", 0);
    if (new_year < 1992 || new_year > 2091) {
        throw UsageError("--year: anul nou (AAAA) lipseste sau nu este valid");
    }
    // The working date of the windows at the end of the old year.
    common::CalendarDate date;
    common::SetDate(date, 31, 12, new_year - 1);
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);

    payroll::RolloverRequest request = payroll::DefaultRolloverRequest(ctx);
    if (auto folder = args.Get("year-folder")) request.new_year_folder = *folder;
    const auto result = payroll::RollOverToNewYear(ctx, request, op);
    if (!result) return 1;
    std::printf("%zu angajati preluati in %s\n", result->employees,
                result->new_folder.string().c_str());
    for (const auto& file : result->files) std::printf("  %s\n", file.string().c_str());
    if (result->december_closed) std::printf("luna 12/%d inchisa\n", new_year - 1);
    std::printf(result->registered ? "registrul de societati: intrarea %s adaugata\n"
                                   : "registrul de societati: %s neadaugata\n",
                payroll::NewCompanyFolderText(request).c_str());
    return 0;
}

}  // namespace cli
