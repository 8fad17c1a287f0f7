// salarii-cli employees: the employee grid of the month as text.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/encoding.h"
#include "common/file_helpers.h"
#include "common/text_fit.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_grid.h"

namespace cli {

// Opens the company under a shared lock, indexes the month's payroll file when there is one, and
// only then has EmployeeGridRows build the rows to print. The two flags reach the grid through the
// query. A missing payroll file gives a message on stderr, and the exit status is still 0.
int RunEmployees(const std::vector<std::string>& words) {
    const Args args(words, {"all", "by-place"},
                    {"company", "date", "operator", "root", "all", "by-place"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(false);
    company::WorkContext ctx;
    // It writes nothing: another year's date shows what the files hold.
    OpenCompany(ctx, op, args, date, common::LockKind::kShared, OtherYear::kAllowed);

    personnel::EmployeeGridQuery query;
    query.year = date.year;
    query.month = date.month;
    query.include_unlinked = args.Has("all");
    query.by_place = args.Has("by-place");
    // A negative size means the file is missing; one of 0 bytes still counts as present and is
    // indexed.
    if (common::FileSizeOf(payroll::PayrollFile(ctx.CompanyFolder, date.month)) >= 0) {
        payroll::BuildMonthIndex(ctx.CompanyFolder, date, ctx.EmployeeList, ctx.PaymentPlaceList);
    } else {
        // As the windows: said, and the employees shown without their lines.
        std::fprintf(stderr, "salarii-cli employees: %s (%s lipseste)\n",
                     std::string(payroll::kNoMonthPayrollMessage).c_str(),
                     payroll::PayrollFileName(date.month).c_str());
    }
    // Takes the same two lists that BuildMonthIndex was given, so the indexing has to stay above
    // this call.
    const std::vector<personnel::EmployeeGridRow> rows = personnel::EmployeeGridRows(
        ctx.CompanyFolder, ctx.EmployeeList, ctx.PaymentPlaceList, query);
    std::printf("%5s %-6s %-30s %-5s %-5s\n", "NR.", "MARCA", "NUME SI PRENUME", "LP.", "CONC.");
    for (const personnel::EmployeeGridRow& r : rows) {
        // The name is fitted to 30 in the stored code page, one byte a letter, and converted
        // afterwards; in UTF-8 a letter with diacritics takes more than one byte and would upset
        // the width.
        std::printf("%s %s %s %s %s\n", r.number.c_str(), r.code_cell.c_str(),
                    common::StoredToUtf8(common::Fit(r.name, 30)).c_str(),
                    common::Fit(r.place_cell, 5).c_str(), r.leave_cell.c_str());
    }
    std::printf("%zu salariati in luna %02d.%d\n", rows.size(), date.month, date.year);
    return 0;
}

}  // namespace cli
