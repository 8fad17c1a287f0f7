#pragma once
// The working month of the context: its coefficients and every employee linked
// to its line of STATmm.DAT.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "company/work_context.h"

namespace common {
class Operator;
}

namespace payroll {

// Whether the month of `date` has its payroll file; else "Reformati statul din
// contextul anterior".
bool CheckMonthPayroll(const company::WorkContext& ctx, common::Operator& op,
                       const common::CalendarDate& date);

// Prepares the month of `date`: marks and month links cleared, the month's
// coefficients into ctx.TaxTable, every employee linked to its line of
// STATmm.DAT. mode: 'S' payroll listings, 'A' or 'B' the other windows. False,
// with kNoMonthPayrollMessage, when STATmm.DAT is missing. A month whose last
// run was interrupted is said so (common::InterruptedRunMessage), and opens.
bool OpenMonth(company::WorkContext& ctx, common::Operator& op, char mode,
               const common::CalendarDate& date);

inline constexpr std::string_view kNoMonthPayrollMessage =
    "Reformati statul din contextul anterior";
// kNoMonthPayrollMessage naming the missing file (the command line).
std::string NoMonthPayrollMessage(const std::filesystem::path& month_file);

}  // namespace payroll
