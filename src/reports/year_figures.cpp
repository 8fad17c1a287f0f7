/*
 * Reruns the payroll of the year's months in memory and condenses each run into one row of
 * figures. YearFigures walks the months upwards and runs those that have a payroll file;
 * FiguresOfMonth takes a run's result, picks the employees of the payment place asked for and adds
 * up their totals, the employer's contributions and the headcount. The runs share one context, so
 * the month of the date comes last.
 */
#include "reports/year_figures.h"

#include "common/file_helpers.h"
#include "company/work_context.h"
#include "payroll/centralizer.h"
#include "payroll/payroll_line.h"
#include "reports/statistics.h"

namespace reports {

MonthFigures FiguresOfMonth(const company::WorkContext& ctx, const payroll::PayrollMonth& month,
                            std::int32_t place) {
    MonthFigures f;
    f.month = month.date.month;
    f.computed = true;
    std::vector<std::size_t> indexes;
    for (const payroll::RunPlace& p : month.places) {
        if (place >= 0 && p.code != place) continue;
        indexes.insert(indexes.end(), p.employees.begin(), p.employees.end());
    }
    // The same index list feeds the totals and the employer's contributions, so both start from
    // the same payment places.
    for (std::size_t i : indexes) {
        const payroll::RunEmployee& e = month.employees[i];
        if (e.kept) payroll::AddToTotals(f.totals, e.result);
    }
    const payroll::EmployerTotals t = payroll::ComputeEmployerTotals(ctx, month, indexes);
    f.employer_contributions = t.employer_pension + t.employer_health + t.employer_unemployment +
                               t.accident_fund + t.leave_fund + t.guarantee_fund +
                               t.labour_inspection;
    f.headcount = AverageEmployees(ctx.CompanyFolder, month.date.month, place,
                                   HeadcountKind::kStatistics, ReadHistories(ctx.CompanyFolder));
    return f;
}

std::vector<MonthFigures> YearFigures(company::WorkContext& ctx, common::Operator& op,
                                      const common::CalendarDate& date, std::int32_t place) {
    std::vector<MonthFigures> out;
    for (int m = 1; m <= date.month; ++m) {
        MonthFigures f;
        f.month = m;
        common::CalendarDate d;
        common::SetDate(d, 1, m, date.year);
        // A missing or empty file leaves the default row in place, so the result has one row per
        // month: a date in March gives three rows even when February has no file.
        if (common::FileSizeOf(payroll::PayrollFile(ctx.CompanyFolder, m)) > 0) {
            if (m == date.month) d = date;
            const std::optional<payroll::PayrollMonth> month =
                payroll::RunPayroll(ctx, op, d, false, false);
            if (month) f = FiguresOfMonth(ctx, *month, place);
        }
        out.push_back(f);
    }
    return out;
}

}  // namespace reports
