#pragma once
// The month's personal deduction units of an employee: his own (from his
// disability) and those of the persons in his care.

#include "personnel/employee_record.h"

namespace personnel {

// A dependant's relationship '5': a minor child at school or kindergarten for
// whom this parent takes the supplementary deduction (from 2023); he is in
// the employee's care like the others.
inline constexpr char kRelationshipSchoolChild = '5';
inline constexpr char kLastRelationship = kRelationshipSchoolChild;

// Units of a disability grade: '0' 0, '1' and '3' 0.5, '2' 1; any other
// value keeps `current`.
double DisabilityUnits(char grade, double current);

// Works out the units of first_month into that month's values (each
// dependant's month_units, own_units and dependant_units = the dependants'
// sum), then copies them into every month from first_month to last_month.
// A dependant without relationship ('0') gets disability '0' and 0 units; a
// relationship '1'..'5' adds 0.5 to the disability's units. Months are 1..12
// (std::out_of_range otherwise); a last month before the first copies nothing.
void ComputeDeductionUnits(EmployeeRecord& employee, int first_month, int last_month);

}  // namespace personnel
