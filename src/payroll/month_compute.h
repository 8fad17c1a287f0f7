#pragma once
// Computing a whole month: every line of STATmm.DAT that the month index links
// to an employee is computed as the timesheet computes it when a field is left,
// and written back at its record number.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A linked line the payroll run leaves out (salary percent 0: no timesheet
// yet), so the computation leaves it as it is.
struct LeftOutLine {
    std::int32_t line_index = 0;
    std::int32_t employee_code = 0;
    std::string name;  // surname and first name of the line
};

struct MonthComputeStats {
    std::size_t lines_in_file = 0;
    std::size_t computed = 0;
    std::vector<LeftOutLine> left_out;  // file order
    std::size_t zero_norm = 0;          // lines whose norm was not positive (pay for hours 0)
    std::size_t not_converged = 0;      // reverse types that stopped at the pass limit
};

using ComputedLineSink = std::function<void(const ComputedLine&)>;

// Opens the month of `date` (OpenMonth, mode 'S'), then computes every linked
// line once, in file order, and writes the month back; `sink` sees each line
// as it is computed. As in the payroll run, a line with salary percent 0 is
// not computed: it stays as it is and is named in `left_out`. With `results_file`, each computed
// line's result record (716 bytes, file order) is written there in the same operation. nullopt when
// the month cannot be opened (the operator was told why).
//
// STATmm.DAT is held under an exclusive lock from the read to the write-back,
// which replaces the whole file (and the results file) through staged files
// under a "CALCUL" marker of the month: a kill at any moment leaves each file
// old or new, and an interrupted run is reported by the next OpenMonth.
// Nothing is written unless every check passes and every line was computed:
// a results file that is a company data file or cannot be written, damaged
// inputs (CheckMonthInputs), a link whose line or slot is no longer in the
// files or holds another employee, or a value the file format cannot hold
// (Real6RangeError) stop the run with a FileError naming the file.
// The checks of ComputeMonth that need only the folders, for a caller to run
// before the company is opened: the month's payroll file is there (else false,
// the operator told NoMonthPayrollMessage), the results file is no data file
// of the company or the installation and every target can be written, the
// coefficients the month will load are whole (CheckTaxTableInputs). FileError
// naming the file otherwise. Nothing is written.
bool CheckMonthComputeTargets(const std::filesystem::path& company_folder,
                              const std::filesystem::path& common_folder,
                              const common::CalendarDate& date,
                              const std::optional<std::filesystem::path>& results_file,
                              common::Operator& op);

std::optional<MonthComputeStats> ComputeMonth(
    company::WorkContext& ctx, common::Operator& op, const common::CalendarDate& date,
    const ComputedLineSink& sink,
    const std::optional<std::filesystem::path>& results_file = std::nullopt);

}  // namespace payroll
