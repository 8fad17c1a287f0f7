#pragma once
// The year's figures month by month, for the charts of the statistics window
// and of `salarii-cli statistics --chart`: gross, net pay, the employees'
// contributions, the employer's and the headcount, of the company or of one
// payment place.

#include <cstdint>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/month_totals.h"
#include "payroll/payroll_run.h"

namespace company {
struct WorkContext;
}

namespace reports {

struct MonthFigures {
    int month = 0;
    bool computed = false;  // the month has a payroll file
    payroll::MonthTotals totals;
    double employer_contributions = 0;  // as the centralizer computes them
    double headcount = 0;               // the average number of the statistics
};

// A month as a run left it in memory; place -1: the company.
MonthFigures FiguresOfMonth(const company::WorkContext& ctx, const payroll::PayrollMonth& month,
                            std::int32_t place);

// Months 1 .. date.month of the working year, each computed as the payroll
// run computes it (nothing is written). The context is left on the month of
// `date`. A month without its payroll file is there, not computed.
std::vector<MonthFigures> YearFigures(company::WorkContext& ctx, common::Operator& op,
                                      const common::CalendarDate& date, std::int32_t place);

}  // namespace reports
