#pragma once
// Computing a whole month: every line of STATmm.DAT that the month index links
// to an employee is computed as the timesheet computes it when a field is left,
// and written back at its record number.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/engine.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"

namespace company {
struct WorkContext;
}

namespace payroll {

struct ComputedLine {
    std::int32_t line_index = 0;  // record number in STATmm.DAT
    std::int32_t slot = 0;        // record number in VENIT.DAT / EVIDE.DAT
    std::int32_t employee_code = 0;
    const PayrollLine* line = nullptr;      // as written back
    const PayrollResult* result = nullptr;  // result_key = the employee code
    EngineOutcome outcome;
};

struct MonthComputeStats {
    std::size_t lines_in_file = 0;
    std::size_t computed = 0;
    std::size_t zero_norm = 0;      // lines whose norm was not positive (pay for hours 0)
    std::size_t not_converged = 0;  // reverse types that stopped at the pass limit
};

using ComputedLineSink = std::function<void(const ComputedLine&)>;

// Opens the month of `date` (OpenMonth, mode 'S'), then computes every linked
// line once, in file order, and writes them back; `sink` sees each line as it
// is written. nullopt when the month cannot be opened (the operator was told
// why). STATmm.DAT is held under an exclusive lock from the read to the
// write-back. Nothing is written unless every line could be computed: a link
// whose line or slot is no longer in the files or holds another employee
// (changed since the index) is a FileError naming the file, and a value the
// file format cannot hold stops the run (Real6RangeError), the month as it was.
std::optional<MonthComputeStats> ComputeMonth(company::WorkContext& ctx, common::Operator& op,
                                              const common::CalendarDate& date,
                                              const ComputedLineSink& sink);

}  // namespace payroll
