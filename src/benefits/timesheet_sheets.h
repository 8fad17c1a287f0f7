#pragma once
// The month's collective attendance sheet: one mark per day for every
// employee (hours of the working day, 'L' legal holiday, 'X' weekend, '0'
// outside the employment), proposed from the calendar and the employee's
// data, changed by hand, printed or exported as PONTAJE.LST.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/benefit_rows.h"
#include "common/nomenclature.h"
#include "common/report_file.h"
#include "payroll/calendar.h"
#include "personnel/employee_record.h"

namespace benefits {

inline constexpr std::string_view kSheetListingName = "PONTAJE.LST";

struct SheetRow : RowIdentity {
    std::string occupation_code;  // of the payroll line
    personnel::EmployeeDate hire;
    personnel::EmployeeDate leave;
    char part_time_code = '0';
    double salary_percent = 0;
    std::int32_t hours_worked = 0;
    std::int32_t norm_hours = 0;
    double vacation_hours = 0;  // history rows 2 and 3 of the month
    double sick_hours = 0;
    // 31 marks each: as proposed, and as the grid holds them.
    std::string proposed;
    std::string edited;
};

// The proposed marks of one employee (31 characters; days past the month's
// end stay blank): the calendar's 'L' and 'X', '0' before the hiring day and
// from the leaving day when they fall in the month, and, for a full month
// worked (hours within 1 of the norm of the work norm), the digit of the
// daily hours on every other day. The digit is blank when `completed` is not
// set or the line has no timesheet (salary percent within 0.01 of 0).
std::string ProposedMarks(const payroll::MonthCalendar& calendar, const SheetRow& row,
                          bool completed);

// A day cell as typed: its first character upper-cased (empty: a blank); a
// weekend or holiday keeps its letter. Day 1..31; a day past the month's end
// stays blank.
char EditedMark(const payroll::MonthCalendar& calendar, int day, std::string_view typed);

// The employees of the month at the place (list order); a line without a
// timesheet only with include_without_timesheet. Both mark strings are the
// proposed ones.
std::vector<SheetRow> LoadSheetRows(const std::filesystem::path& company_folder,
                                    const payroll::MonthCalendar& calendar,
                                    const common::lnom_ob& employees, std::int32_t place_filter,
                                    bool include_without_timesheet, bool completed);

struct SheetOptions {
    bool completed = true;     // PONTAJE COMPLETATE: the hour totals are printed
    bool page_break = true;    // Salt de pagina: a form feed after each place
    bool use_edited = false;   // SE LISTEAZA MODIFICARILE: the grid's marks
    bool export_tabs = false;  // EXPORTA PONTAJE: tabs between all fields, no rules
};

// Writes the sheet place by place (the order of `payment_places`); returns
// the number of employees written.
std::size_t WriteTimesheetSheet(const std::filesystem::path& listing,
                                const payroll::MonthCalendar& calendar,
                                const std::vector<SheetRow>& rows,
                                const common::lnom_ob& payment_places,
                                const common::ListingIdentity& company,
                                const SheetOptions& options);

}  // namespace benefits
