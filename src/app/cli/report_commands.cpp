// salarii-cli register and statistics: the employee register and the
// statistical listings, over the same core functions as their windows.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "company/work_context.h"
#include "reports/employee_register.h"
#include "reports/statistics.h"

namespace cli {

int RunRegister(const std::vector<std::string>& words) {
    const Args args(words, {"table", "page-per-card"},
                    {"company", "date", "operator", "root", "table", "page-per-card"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    reports::RegisterRequest request;
    request.table = args.Has("table");
    request.page_per_card = args.Has("page-per-card");
    const reports::RegisterOutput out = reports::WriteEmployeeRegister(ctx, op, request);
    if (out.files.empty()) return 1;
    for (const auto& f : out.files) std::printf("%s\n", f.string().c_str());
    std::printf("%d salariati\n", out.employees);
    return 0;
}

int RunStatistics(const std::vector<std::string>& words) {
    const Args args(words, {}, {"company", "date", "operator", "root", "place", "previous-year"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    reports::StatisticsRequest request;
    request.place = args.GetInt("place", -1);
    if (const auto folder = args.Get("previous-year")) request.previous_year_folder = *folder;
    const reports::ComparisonOutput comparison = reports::WriteComparison(ctx, request);
    std::printf("%s\n", comparison.file.string().c_str());
    const reports::StatisticsOutput statistics = reports::WriteStatistics(ctx, op, request);
    if (statistics.files.empty()) return 1;
    for (const auto& f : statistics.files) std::printf("%s\n", f.string().c_str());
    return 0;
}

}  // namespace cli
