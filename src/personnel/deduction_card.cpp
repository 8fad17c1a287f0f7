/*
 * Holds one employee's record while his deductions are edited. The setters turn typed text into
 * stored fields, and the unit calculation is left to ComputeDeductionUnits, which reads those
 * fields. Setters do not recalculate, so ComputeUnits has to run after them for the units to
 * follow.
 */
#include "personnel/deduction_card.h"

#include <algorithm>
#include <string>

#include "common/encoding.h"
#include "common/numeric.h"
#include "personnel/deduction_units.h"

namespace personnel {

namespace {

// A digit typed: outside 0..max it becomes 0.
char DigitIn(std::string_view typed, int max) {
    // With a maximum of 3, "2" gives '2' while "7" and "-1" give '0'.
    const std::int32_t n = common::TextToInt(typed);
    return static_cast<char>('0' + (n >= 0 && n <= max ? n : 0));
}

std::string Upper(std::string_view typed) {
    return common::UpperStored(typed);
}

}  // namespace

// The clamp keeps month_ - 1 a valid index 0..11 for every method below.
DeductionCard::DeductionCard(EmployeeRecord employee, int working_month)
    : employee_(std::move(employee)), month_(std::clamp(working_month, 1, 12)) {}

const MonthlyDeductionEntry& DeductionCard::MonthUnits() const {
    return employee_.monthly_deductions[static_cast<std::size_t>(month_ - 1)];
}

DependantEntry* DeductionCard::Dependant(int row) {
    // Null for a row outside the card is what lets each setter ignore it.
    if (row < 1 || row > kRows) return nullptr;
    return &employee_.dependants[static_cast<std::size_t>(row - 1)];
}

void DeductionCard::SetDependantSurname(int row, std::string_view typed) {
    if (DependantEntry* d = Dependant(row)) d->surname = Upper(typed);
}

void DeductionCard::SetDependantFirstName(int row, std::string_view typed) {
    if (DependantEntry* d = Dependant(row)) d->first_name = Upper(typed);
}

void DeductionCard::SetDependantPersonalCode(int row, std::string_view typed) {
    if (DependantEntry* d = Dependant(row)) d->personal_code = Upper(typed);
}

void DeductionCard::SetDependantRelationship(int row, std::string_view typed) {
    if (DependantEntry* d = Dependant(row))
        d->relationship = DigitIn(typed, kLastRelationship - '0');
}

void DeductionCard::SetDependantDisability(int row, std::string_view typed) {
    if (DependantEntry* d = Dependant(row)) d->disability_grade = DigitIn(typed, 3);
}

void DeductionCard::SetDisabilityGrade(int grade) {
    employee_.disability_grade = static_cast<char>('0' + std::clamp(grade, 0, 3));
}

void DeductionCard::ComputeUnits(bool from_january) {
    // For working month 5 the range is 1..5 from January, or 5..5 for the month alone.
    ComputeDeductionUnits(employee_, from_january ? 1 : month_, month_);
}

void DeductionCard::CopyUnitsToEarlierMonths() {
    const MonthlyDeductionEntry& m = MonthUnits();
    // The loop starts below the working month, so the entry m refers to is never overwritten; in
    // January it copies nothing.
    for (int k = month_ - 1; k >= 1; --k) {
        auto& earlier = employee_.monthly_deductions[static_cast<std::size_t>(k - 1)];
        earlier.own_units() = m.own_units();
        earlier.dependant_units() = m.dependant_units();
    }
}

}  // namespace personnel
