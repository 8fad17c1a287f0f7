/*
 * Implements the personnel module's month line interface on top of the payroll files, so that
 * personnel code can work with an employee's line through the base class alone. The folder is
 * passed to every call, and the class declares no fields of its own. What links the calls is the
 * line index, where a negative value stands for no line.
 */
#pragma once
// The personnel register's access to the month's payroll lines.

#include "personnel/month_lines.h"

namespace payroll {

class PayrollMonthLines : public personnel::MonthLines {
  public:
    bool MonthExists(const std::filesystem::path& folder, int month) const override;
    void IndexMonth(const std::filesystem::path& folder, const common::CalendarDate& date,
                    common::lnom_ob& employees, common::lnom_ob& places) override;
    // The copy's line_index and line_image are the values CheckLine later expects as line_index
    // and read.
    personnel::EmployeeCopy Read(const std::filesystem::path& folder,
                                 const common::CalendarDate& date, const common::lnom_ob& employees,
                                 std::int32_t code) override;
    // Does not compare the line with an earlier reading; that is CheckLine's part, so call it
    // first.
    std::int32_t WriteLine(const std::filesystem::path& folder, int month, std::int32_t line_index,
                           const personnel::EmployeeRecord& employee,
                           const personnel::MonthLineFields& fields,
                           std::string_view occupation) override;
    void CheckLine(const std::filesystem::path& folder, int month, std::int32_t line_index,
                   std::int32_t code, const std::vector<std::uint8_t>& read,
                   std::string_view subject) const override;
    std::vector<std::uint8_t> StoredLine(const std::filesystem::path& folder, int month,
                                         std::int32_t line_index) const override;
    int WriteEarlierMonths(const std::filesystem::path& folder, int month, std::int32_t code,
                           const personnel::MonthLineFields& fields) override;
    void ClearEmployeeLines(const std::filesystem::path& folder, std::int32_t code) override;
    void RefuseClosedMonthLines(const std::filesystem::path& folder,
                                std::int32_t code) const override;
};

}  // namespace payroll
