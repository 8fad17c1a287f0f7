#pragma once
// What the month's computation reads is checked before anything is computed:
// damaged files (random bytes, a cut or overwritten record) stop the run with a
// message naming the file, the record and the field, instead of a payroll
// computed from garbage. The bounds are far above any real payroll: a salary
// of any size that a 2011 payroll can hold computes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/record_codec.h"
#include "common/record_limits.h"
#include "payroll/payroll_line.h"

namespace payroll {

// The bounds of the records are those of their field tables
// (common/record_limits.h); the amounts of the coefficients file are stored in
// old lei (10000 to one).
inline constexpr double kMaxTaxTableAmount = common::kMaxAmount * 10000;

// The coefficients file that the month will use (IMPmm.DAT, or the template
// IMPOZIT.DAT it will be copied from): its 11 lines each with their numbers,
// rates within 0..1, amounts within 0..kMaxTaxTableAmount, switches 0 or 1.
// FileError naming the file, the line and the value otherwise. A missing file
// is left to the loader, which says so.
void CheckTaxTableInputs(const std::filesystem::path& file);
// The same for the coefficients month `month` of the folder will load: its
// own IMPmm.DAT, or the template IMPOZIT.DAT it is about to be copied from.
void CheckMonthTaxTable(const std::filesystem::path& company_folder, int month);

// One linked employee: the line of STATmm.DAT and the employee's records of
// VENIT.DAT and EVIDE.DAT (parallel: the same code at the same record number,
// the code the month index linked). Every real of the three records within
// common::kMaxAmount, and the hours, percentages, factors and codes the
// computation uses within their own bounds: the limits of the records' field
// tables. FileError naming the file, the record, the
// employee and the field otherwise.
struct EmployeeInputs {
    std::int32_t code = 0;
    std::filesystem::path month_file;
    std::size_t line_index = 0;
    common::ConstBytes line;
    std::filesystem::path employee_file;
    std::filesystem::path income_file;
    std::size_t slot = 0;
    common::ConstBytes employee;
    common::ConstBytes income;
};
void CheckEmployeeInputs(const EmployeeInputs& inputs);

// The month's hours of a line: worked (the line), vacation and medical leave
// (the income record's history) beside the norm of its hours per day.
struct MonthHours {
    double worked = 0;
    double vacation = 0;
    double sick = 0;
    std::int32_t norm = 0;  // the part-time norm
    double total() const { return worked + vacation + sick; }
    bool over_norm() const { return total() > norm; }
};
MonthHours HoursOfMonth(const PayrollLine& line, double vacation_hours, double sick_hours);

// What the timesheet says when a line over its norm is saved (the save goes
// on: it is a warning); empty within the norm.
std::string OverNormSaveWarning(const MonthHours& hours);

}  // namespace payroll
