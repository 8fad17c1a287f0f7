/*
 * Hands ComputeMonth a callback that prints a line and adds it to the totals as soon as it is
 * computed, so no list of lines is kept here.
 */
#include "app/cli/month_run.h"

#include <cstdio>

#include "app/cli/print_lines.h"

namespace cli {

std::optional<payroll::MonthComputeStats> ComputeAndWriteMonth(
    company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
    const std::optional<std::filesystem::path>& results_file, bool quiet, MonthRunTotals* totals,
    std::FILE* out) {
    bool header_printed = false;
    return payroll::ComputeMonth(
        ctx, op, date,
        [&](const payroll::ComputedLine& c) {
            if (!quiet) {
                // Waits for the first line, so a month that yields none prints no bare header.
                if (!header_printed) PrintComputedHeader(out);
                header_printed = true;
                PrintComputedLine(out, c);
            }
            // Added even when `quiet`, and never reset here: the caller passes totals that start
            // from zero.
            if (totals) {
                totals->gross += c.line->gross;
                totals->tax += c.line->income_tax;
                totals->rest += c.result->pay_cash + c.result->pay_card;
            }
        },
        results_file);
}

}  // namespace cli
