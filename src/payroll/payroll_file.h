#pragma once
// The month's payroll file STATmm.DAT of a company folder: linking its lines to
// the employee and payment-place lists, reading one employee's month, and the
// two whole-file updates. Every function opens the files it needs and closes
// them before returning.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace payroll {

// The link of an employee or payment-place entry to the working month: line
// index (-1 none), payment place and category group. Lives in the entry's payload.
using MonthEntry = common::MonthLink;

struct MonthIndexResult {
    std::size_t lines = 0;   // lines in the file
    std::size_t linked = 0;  // employees active in the month linked to their line
    // Lines left in the file but not linked: an employee code that is not a
    // number or not in the list (deleted lines, code "-1", are not listed), and
    // employees hired after or gone before the month.
    std::vector<std::size_t> unknown_employee;
    std::vector<std::size_t> inactive;
    // Earlier lines of an employee who has another line later in the file:
    // the last one is linked.
    std::vector<std::size_t> repeated;
    std::size_t filled = 0;  // lines given the work norm / contract type and rewritten
};

// Links the lines of the month of `date` (file STATmm.DAT of the folder):
// every month link and mark of both lists is dropped first; then for each
// line whose employee is in `employees`: its payment place gets an entry in
// `payment_places` when missing (blank name) and, from the first line seen
// there, the line's CategoryGroup as mark and month-link group; an employee
// active in the month gets a link (line, payment place, group) and the mark
// '*' (of several lines, the last); a blank work norm or contract type of
// the line is filled from the employee's income record and the line
// rewritten. Afterwards the default norm of new lines is the norm_hours of the
// file's last line. `mode` ('S', 'A', 'B' or ' ') does not change the index.
// FileError when a file is missing or cannot be read, and for a damaged
// month, before anything is written and with no link left: a piece of a line
// at the end, a line outside its field limits (PayrollLineFault), lines with
// employee codes none of which is an employee of a non-empty list.
MonthIndexResult BuildMonthIndex(const std::filesystem::path& company_folder,
                                 const common::CalendarDate& date, common::lnom_ob& employees,
                                 common::lnom_ob& payment_places, char mode = ' ');

struct EmployeeMonth {
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    PayrollLine line;
    std::int32_t slot = -1;        // record number in VENIT.DAT / EVIDE.DAT, -1 none
    std::int32_t line_index = -1;  // record number in STATmm.DAT, -1: no line this month
};

// One employee's records for the month of `date`: first the defaults of a new
// slot for that code (working date `date`) and a fully cleared line; then, for
// a positive code in `employees`, the two records of its slot and, when it has
// a month link with a line, that line. An employee without a line gets the
// cleared line (nothing is written). FileError when the slot or the line found
// through the index holds another employee (a stale index).
EmployeeMonth ReadEmployeeMonth(const std::filesystem::path& company_folder,
                                const common::CalendarDate& date, const common::lnom_ob& employees,
                                std::int32_t code);

// The same with the records taken from elsewhere than a read of the files
// (an import that holds the month's files open): `read(file, size, n)` gives
// the bytes of record n (of `size` bytes) of `files.employees`, `files.incomes`
// or `files.lines`, valid until the next call (FileError when the file has no
// record n).
struct EmployeeMonthFiles {
    std::filesystem::path employees;  // VENIT.DAT
    std::filesystem::path incomes;    // EVIDE.DAT
    std::filesystem::path lines;      // the month's STATmm.DAT
};
using RecordReader = std::function<common::ConstBytes(const std::filesystem::path& file,
                                                      std::size_t size, std::size_t n)>;
EmployeeMonth ReadEmployeeMonth(const EmployeeMonthFiles& files, const RecordReader& read,
                                const common::CalendarDate& date, const common::lnom_ob& employees,
                                std::int32_t code);

// Writes `hours` as norm_hours of every line of month 1..12, in place, in file
// order; returns the number of lines. FileError when the file is missing.
std::size_t SetMonthNormHours(const std::filesystem::path& company_folder, int month,
                              std::int32_t hours);

// The same company's folder in the previous year's year folder: the year
// folder's name with its trailing digits replaced by year - 1 ("SAL" + year - 1
// when it ends in none), found whatever its case: .../SAL2011/ALFA ->
// .../SAL2010/ALFA.
std::filesystem::path PreviousYearCompanyFolder(const std::filesystem::path& company_folder,
                                                int year);

// Copies, for every line of the previous month, the advance (what 'A') or the
// 30 deductions (what 'R') into the employee's line of the month of `date`,
// when the employee has a month link to a line (the month index must be that
// of `date`). January reads STAT12.DAT of `previous_year_folder` (default:
// PreviousYearCompanyFolder). A missing previous file: "NU EXISTA STAT IN LUNA
// " + the two-digit month, false, nothing changed. A linked line holding
// another employee is left alone. std::invalid_argument for another `what`.
bool CopyFromPreviousMonth(const std::filesystem::path& company_folder,
                           const common::CalendarDate& date, char what,
                           const common::lnom_ob& employees, common::Operator& op,
                           const std::filesystem::path& previous_year_folder = {});

}  // namespace payroll
