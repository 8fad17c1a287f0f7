#pragma once
// The salary calculation: one payroll line of a month, with the employee's two
// records, gives the month's pay (gross, contributions, personal deduction,
// taxable income, tax, net and rest to pay). No state between calls, no file,
// no allocation.

#include "common/calendar_date.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "personnel/employee_record.h"

namespace payroll {

// What the calculation reads besides the line and the employee: the month's
// coefficients, the company's bonus and deduction lists, and the date from
// which other taxable income counts for the personal deduction (RuleCutoffDate).
struct EngineInputs {
    const company::TaxTable& tax;
    const company::CompanySettings& company;
    common::CalendarDate rule_cutoff_date;
};

// Values of PayrollLine::calc_type.
inline constexpr int kCalcNormal = 0;
inline constexpr int kCalcReverseOnAdjustments = 1;
inline constexpr int kCalcFromGross = 2;
inline constexpr int kCalcReverseOnBaseSalary = 3;

// Values of PayrollLine::deduction_type (truncated to an integer).
inline constexpr int kDeductionNone = 0;
inline constexpr int kDeductionOrdinary = 15;
inline constexpr int kTechUnemploymentWholeMonth = 30;
inline constexpr int kTechUnemploymentFromWorked = 31;
inline constexpr int kTechUnemploymentPartial = 32;

// Values of PayrollLine::insured_code (truncated to an integer), named for what
// they change in the contributions.
inline constexpr int kInsuredOrdinary = 0;
// The fund's medical-leave pay is not taxed; nothing worked or on leave: no
// unemployment contribution.
inline constexpr int kInsuredFundSickLeave = 1;
// Medical leave kept apart: no pension base for it, shown in the code-2 fields.
inline constexpr int kInsuredSickLeaveApart = 2;
// No unemployment contribution, the fund's medical-leave pay is not taxed and
// health is owed on the whole gross.
inline constexpr int kInsuredWithoutUnemployment = 3;

// A person's pension base is at most this many average wages (in the months
// the cap holds); the employer's totals apply it per full-time norm of hours.
inline constexpr double kPensionCapAverageWages = 5;

// A reverse calculation stops when the rest to pay is within the tolerance of
// the wanted one, or after this many passes.
inline constexpr int kMaxPasses = 10000;
inline constexpr double kConvergenceTolerance = 0.1;

struct EngineOutcome {
    // The line's norm (norm_hours, or its part-time norm) is not positive: the
    // pay for hours (base pay, bonuses on the base and on hours, technical
    // unemployment pay, the medical-leave pension addition) was taken as 0.
    // The caller should tell the operator.
    bool zero_norm = false;
    int passes = 0;
    // False when a reverse calculation stopped without reaching the wanted rest
    // to pay; the line then holds the rest to pay of the last pass.
    bool converged = true;
};

// One pass over the line, in its sections: base pay and bonuses, leave pay and
// gross, technical unemployment, then the pension, unemployment and health
// contributions. Returns true when the
// norm was not positive (see EngineOutcome::zero_norm). The month of
// `month_date` must be 1..12 (std::out_of_range otherwise).
bool ComputePass(const EngineInputs& in, const common::CalendarDate& month_date,
                 const personnel::EmployeeRecord& employee,
                 const personnel::EmployeeIncomeRecord& income, PayrollResult& result,
                 PayrollLine& line);

// The whole calculation of a line: passes until done (one for the normal types,
// until the rest to pay matches for the reverse types 1 and 3), then the tax,
// the net, the rest to pay, cash or card. Writes the line's outputs (gross, tax,
// contributions, pension base, technical unemployment, rest to pay for types 0
// and 2, adjustments for 1 and 2, base salary for 3, deduction slot 29 for
// category 9) and fills the result; result fields it does not compute keep what
// the caller put there. The caller decides whether to write the line back.
EngineOutcome ComputePayrollLine(const EngineInputs& in, const common::CalendarDate& month_date,
                                 const personnel::EmployeeRecord& employee,
                                 const personnel::EmployeeIncomeRecord& income,
                                 PayrollResult& result, PayrollLine& line);

// The norm of a work-norm code without truncation: norm * k / 8 with k = 2, 4,
// 6, 3, 5, 7, 1 for '1'..'7', the norm itself for any other code.
double PartTimeNormExact(std::int32_t norm_hours, char part_time_code);

}  // namespace payroll
