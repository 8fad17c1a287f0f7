/*
 * Turns disability grades and relationships into deduction units. One month is calculated in full
 * and the later months of the range receive its result, so they are not worked out from their own
 * earlier values.
 */
#include "personnel/deduction_units.h"

#include <stdexcept>

namespace personnel {

double DisabilityUnits(char grade, double current) {
    switch (grade) {
        case '0':
            return 0;
        case '1':
        case '3':
            return 0.5;
        case '2':
            return 1;
        default:
            // An unknown grade keeps the units already stored.
            return current;
    }
}

void ComputeDeductionUnits(EmployeeRecord& employee, int first_month, int last_month) {
    if (first_month < 1 || first_month > 12 || last_month > 12) {
        throw std::out_of_range("ComputeDeductionUnits: month outside 1..12");
    }
    const auto first = static_cast<std::size_t>(first_month - 1);
    MonthlyDeductionEntry& month = employee.monthly_deductions[first];
    month.own_units() = DisabilityUnits(employee.disability_grade, month.own_units());
    double sum = 0;
    for (DependantEntry& d : employee.dependants) {
        // Grade '2' with relationship '1' gives 1 + 0.5 = 1.5 units. A relationship outside
        // '0'..'5' leaves the disability's units alone.
        double units = DisabilityUnits(d.disability_grade, d.month_units[first]);
        if (d.relationship == '0') {
            d.disability_grade = '0';
            units = 0;
        } else if (d.relationship >= '1' && d.relationship <= kLastRelationship) {
            units += 0.5;
        }
        d.month_units[first] = units;
        sum += units;
    }
    month.dependant_units() = sum;
    // Starts after the calculated month; a smaller last_month skips the loop, but first_month has
    // still been calculated.
    for (int m = first_month + 1; m <= last_month; ++m) {
        const auto k = static_cast<std::size_t>(m - 1);
        for (DependantEntry& d : employee.dependants) d.month_units[k] = d.month_units[first];
        employee.monthly_deductions[k].own_units() = month.own_units();
        employee.monthly_deductions[k].dependant_units() = month.dependant_units();
    }
}

}  // namespace personnel
