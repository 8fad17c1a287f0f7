#pragma once
// The card of an employee's personal deductions being edited: his disability
// and the persons in his care, each field typed through its setter with the
// field's rule, and the month's deduction units worked out from them. Works
// on a copy of the record; the personnel window writes it.

#include <string_view>

#include "personnel/employee_record.h"

namespace personnel {

class DeductionCard {
  public:
    // `working_month` is clamped to 1..12.
    DeductionCard(EmployeeRecord employee, int working_month);

    const EmployeeRecord& employee() const { return employee_; }
    int month() const { return month_; }
    const MonthlyDeductionEntry& MonthUnits() const;
    // The dependants' rows are 1..kDependantCount.
    static constexpr int kRows = static_cast<int>(EmployeeRecord::kDependantCount);

    // A dependant's field typed (stored bytes), on a row 1..kRows; a row
    // outside changes nothing. Names and the personal code upper case; the
    // relationship and the disability a digit, 0 when outside their range.
    void SetDependantSurname(int row, std::string_view typed);
    void SetDependantFirstName(int row, std::string_view typed);
    void SetDependantPersonalCode(int row, std::string_view typed);
    void SetDependantRelationship(int row, std::string_view typed);
    void SetDependantDisability(int row, std::string_view typed);
    // The employee's own disability grade, clamped to 0..3.
    void SetDisabilityGrade(int grade);

    // The units of the month worked out again and kept in every month from
    // January (`from_january`) or in the month alone.
    void ComputeUnits(bool from_january);
    // SALVARE PANA LA ZI: the month's units in every month before it too.
    void CopyUnitsToEarlierMonths();

  private:
    DependantEntry* Dependant(int row);

    EmployeeRecord employee_;
    int month_;
};

}  // namespace personnel
