// salarii-cli reform: the month's payroll file formed from the previous month,
// as the "REFORMARE STAT DIN STAT ANTERIOR" window forms it.

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/journal.h"
#include "company/work_context.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "payroll/reform.h"

namespace cli {

// Forms the month with ReformMonth and, on request, adds the previous month's deductions in a
// second step. The closed month is refused before either of them writes.
int RunReform(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "advances", "deductions", "payment-places", "bonuses"},
                    {"company", "date", "norm", "advances", "deductions", "payment-places",
                     "bonuses", "operator", "root", "yes"});
    ApplyRootOption(args);
    const common::CalendarDate date = RequireDate(args);
    common::CliOperator op(args.Has("yes"));
    company::WorkContext ctx;
    OpenCompany(ctx, op, args, date);
    // Re-forming writes the month's payroll file: not into a closed month.
    common::RefuseClosedMonth(ctx.CompanyFolder, date.month);

    // Computed even when --norm is given, because the summary at the end takes its text on free
    // days from here. A missing holidays file is a warning on stderr, and the work goes on.
    const payroll::ReformNorm norm = payroll::ComputeReformNorm(ctx, date.month, date.year);
    if (norm.holidays_file_missing) {
        std::fprintf(stderr, "salarii-cli reform: %s: norma fara sarbatori legale\n",
                     std::string(payroll::kNoHolidaysFileMessage).c_str());
    }
    // --norm wins over the computed hours, which serve as the default.
    const int hours = args.GetInt("norm", norm.norm_hours);
    payroll::ReformOptions options;
    options.keep_advances = args.Has("advances");
    options.take_payment_places = args.Has("payment-places");
    options.take_bonuses = args.Has("bonuses");
    const auto result = payroll::ReformMonth(ctx, op, date, hours, options);
    if (!result) return 1;
    // --deductions: the previous month's deductions into the new lines, as the
    // deductions window takes them over.
    if (args.Has("deductions") && !result->created_empty_files &&
        !payroll::CopyFromPreviousMonth(ctx.CompanyFolder, date, 'R', ctx.EmployeeList, op)) {
        return 1;
    }
    const std::string file = ctx.CompanyFile(payroll::PayrollFileName(date.month)).string();
    // Nothing was carried over in this case, so the file names are printed instead of the counts.
    if (result->created_empty_files) {
        std::printf("fisiere goale create: VENIT.DAT, EVIDE.DAT, %s\n", file.c_str());
        return 0;
    }
    std::printf(
        "%s: %zu linii (%zu pastrate, %zu preluate din luna anterioara, %zu noi, %zu "
        "actualizate), norma %d ore, %s\n",
        file.c_str(), result->lines, result->kept, result->carried, result->added, result->updated,
        hours, norm.calendar.FreeDaysText().c_str());
    // This count and the next are printed when they are not zero, to keep the usual output to one
    // line.
    if (result->dependants_of_age) {
        std::printf("%zu copii au implinit 18 ani\n", result->dependants_of_age);
    }
    if (result->dropped) {
        std::printf("%zu linii ale unor marci care nu mai exista nu s-au pastrat\n",
                    result->dropped);
    }
    if (args.Has("deductions")) std::printf("retinerile lunii anterioare preluate\n");
    return 0;
}

}  // namespace cli
