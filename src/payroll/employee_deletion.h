#pragma once
// Deleting an employee reaches into the months: the employee files are
// personnel's, the month lines payroll's.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/calendar_date.h"
#include "common/nomenclature.h"

namespace common {
class Operator;
}

namespace payroll {

// Numbers of the lines of a payroll file whose employee code is `code`.
std::vector<std::size_t> EmployeeLineNumbers(const std::filesystem::path& payroll_file,
                                             std::int32_t code);

// Every line of the employee in STAT01..STAT12.DAT (missing months skipped)
// cleared in full with code "-1".
void ClearEmployeeMonthLines(const std::filesystem::path& company_folder, std::int32_t code);

// common::ClosedMonthError when a closed month holds a line of the employee.
void RefuseClosedMonthLinesOf(const std::filesystem::path& company_folder, std::int32_t code);

// personnel::DeleteEmployee with the employee's month lines cleared;
// common::ClosedMonthError, before any question, when a month holding a line
// of the employee is closed.
bool DeleteEmployee(const std::filesystem::path& company_folder, common::lnom_ob& list,
                    std::int32_t code, const common::CalendarDate& working_date,
                    common::Operator& op);

}  // namespace payroll
