// salarii-cli register and statistics: the employee register and the
// statistical listings, over the same core functions as their windows.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/cli_operator.h"
#include "company/work_context.h"
#include "fiscal/fiscal_sheets.h"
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

int RunFiscalSheets(const std::vector<std::string>& words) {
    const Args args(words, {"taxable-gross"},
                    {"company", "year", "to-month", "mode", "employee", "place", "copy-to",
                     "taxable-gross", "operator", "root"});
    ApplyRootOption(args);
    const int year = args.GetInt("year", 0);
    if (year <= 0) throw UsageError("--year YYYY lipseste");
    common::CliOperator op(false);
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, company::LastDayOfMonth(12, year));
    fiscal::FiscalSheetRequest request;
    request.year = year;
    request.to_month = args.GetInt("to-month", 12);
    const std::string mode = args.Get("mode").value_or("sheets");
    if (mode == "sheets") request.mode = fiscal::SheetMode::kSheets;
    else if (mode == "bordereau") request.mode = fiscal::SheetMode::kBordereau;
    else if (mode == "taxes") request.mode = fiscal::SheetMode::kTaxes;
    else if (mode == "export") request.mode = fiscal::SheetMode::kExport;
    else throw UsageError("--mode sheets|bordereau|taxes|export");
    request.employee = args.GetInt("employee", -1);
    request.place = args.GetInt("place", -1);
    request.taxable_gross = args.Has("taxable-gross");
    if (const auto to = args.Get("copy-to")) request.copy_folder = *to;
    const fiscal::YearLinks links = fiscal::IndexYearMonths(ctx, request.to_month);
    const fiscal::FiscalSheetOutput out = fiscal::WriteYearFile(ctx, op, request, links);
    if (!out.written) return 1;
    std::printf("%s\n", out.file.string().c_str());
    if (!out.copy.empty()) std::printf("%s\n", out.copy.string().c_str());
    std::printf("%d salariati\n", out.employees);
    return out.copy.empty() && !request.copy_folder.empty() ? 1 : 0;
}

}  // namespace cli
