#pragma once
// What the personnel register needs of the month's payroll lines, which are
// payroll's: payroll::PayrollMonthLines implements it and the application
// hands it to the personnel windows.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "personnel/employee_record.h"

namespace personnel {

// The fields of an employee's line of the month that the personnel window
// shows and edits.
struct MonthLineFields {
    static constexpr std::size_t kBonusCount = 10;
    std::int32_t category = 0;
    std::int32_t payment_place = 0;
    double base_salary = 0;
    char part_time_code = ' ';
    char contract_code = ' ';
    std::array<double, kBonusCount> bonus_percent_base{};
    std::array<double, kBonusCount> bonus_percent_hours{};
    std::array<double, kBonusCount> bonus_fixed{};
};

// One employee's working copy: both records of the slot and the month's line.
struct EmployeeCopy {
    EmployeeRecord employee;
    EmployeeIncomeRecord income;
    MonthLineFields line;
    std::int32_t slot = -1;        // -1: not yet written
    std::int32_t line_index = -1;  // -1: no line this month
    // The line as read, to tell at saving whether another program changed it.
    std::vector<std::uint8_t> line_image;
};

class MonthLines {
  public:
    virtual ~MonthLines() = default;

    // Whether the month 1..12 has its payroll file.
    virtual bool MonthExists(const std::filesystem::path& folder, int month) const = 0;
    // Links the month's lines to the lists (marks and links dropped first).
    // FileError when a file is missing or cannot be read.
    virtual void IndexMonth(const std::filesystem::path& folder, const common::CalendarDate& date,
                            common::lnom_ob& employees, common::lnom_ob& places) = 0;
    // The employee's copy for the month of `date` (the defaults of a new slot
    // for a code not in the list).
    virtual EmployeeCopy Read(const std::filesystem::path& folder, const common::CalendarDate& date,
                              const common::lnom_ob& employees, std::int32_t code) = 0;
    // Writes the employee's line of `month`: the names, personal code and
    // `occupation` (the line's 6-character occupation code) from the record
    // and the fields; at line_index when it is 0 or more (FileError when that
    // line holds another employee), else appended as a new line. Returns the
    // line's number.
    virtual std::int32_t WriteLine(const std::filesystem::path& folder, int month,
                                   std::int32_t line_index, const EmployeeRecord& employee,
                                   const MonthLineFields& fields, std::string_view occupation) = 0;
    // Holding the company lock, before a save: ChangedElsewhereError naming
    // `subject` unless line `line_index` of `month` is stored as `read`; for
    // line_index -1 (a line to append), unless the month holds no line of
    // the employee `code`.
    virtual void CheckLine(const std::filesystem::path& folder, int month, std::int32_t line_index,
                           std::int32_t code, const std::vector<std::uint8_t>& read,
                           std::string_view subject) const = 0;
    // Line `line_index` of `month` as stored now (empty when it is not there).
    virtual std::vector<std::uint8_t> StoredLine(const std::filesystem::path& folder, int month,
                                                 std::int32_t line_index) const = 0;
    // Every line of the employee in each earlier month (month - 1 down to 1,
    // files missing skipped) gets the payment place, work norm, contract
    // type, category, base salary and the three bonus arrays. Returns the
    // lines rewritten.
    virtual int WriteEarlierMonths(const std::filesystem::path& folder, int month,
                                   std::int32_t code, const MonthLineFields& fields) = 0;
    // Every line of the employee in every month cleared (the employee deleted).
    virtual void ClearEmployeeLines(const std::filesystem::path& folder, std::int32_t code) = 0;
    // common::ClosedMonthError when a closed month holds a line of the employee.
    virtual void RefuseClosedMonthLines(const std::filesystem::path& folder,
                                        std::int32_t code) const = 0;
};

}  // namespace personnel
