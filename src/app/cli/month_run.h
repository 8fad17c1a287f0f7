#pragma once
// The month computed for a command (compute, headless): each line printed as
// it is computed, the month and its results file written as one operation.

#include <cstdio>
#include <filesystem>
#include <optional>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "company/work_context.h"
#include "payroll/month_compute.h"

namespace cli {

struct MonthRunTotals {
    double gross = 0;
    double tax = 0;
    double rest = 0;  // cash and card
};

// ComputeMonth with the lines printed on `out` (unless `quiet`) and the result
// records written to `results_file` with the month. nullopt when the month
// cannot be opened (the reason went to the terminal).
std::optional<payroll::MonthComputeStats> ComputeAndWriteMonth(
    company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
    const std::optional<std::filesystem::path>& results_file, bool quiet,
    MonthRunTotals* totals = nullptr, std::FILE* out = stdout);

}  // namespace cli
