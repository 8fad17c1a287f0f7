/*
 * Checks the card on which one employee's dependants are entered, and the monthly deduction units
 * worked out from them. A test sets fields through the card and reads the results back through
 * card.employee(). The setters number rows from 1 and the record's arrays start at 0, so row 1 is
 * dependants[0]. ComputeUnits has to run after the setters and before CopyUnitsToEarlierMonths,
 * which spreads its result.
 */
#include "personnel/deduction_card.h"

#include <gtest/gtest.h>

#include "personnel/personal_code.h"
#include "support/fixture_date.h"

namespace {

using personnel::DeductionCard;

DeductionCard Card(int month) {
    personnel::EmployeeRecord e;
    personnel::InitEmployeeRecord(e, "7", fixture::Date(1, 1, 2011));
    return DeductionCard(e, month);
}

TEST(DeductionCardTest, EachDependantFieldTakesItsRule) {
    DeductionCard card = Card(5);
    card.SetDependantSurname(1, "popescu");
    card.SetDependantFirstName(1, "ana maria");
    card.SetDependantPersonalCode(1, "2850101123456");
    card.SetDependantRelationship(1, "2");
    card.SetDependantDisability(1, "2");
    card.SetDependantRelationship(2, "9");  // past the last relationship: none
    card.SetDependantDisability(2, "x");
    card.SetDependantSurname(0, "NOBODY");  // rows outside change nothing
    card.SetDependantSurname(DeductionCard::kRows + 1, "NOBODY");
    const auto& d = card.employee().dependants;
    EXPECT_EQ(d[0].surname.str(), "POPESCU");
    EXPECT_EQ(d[0].first_name.str(), "ANA MARIA");
    EXPECT_EQ(d[0].personal_code.str(), "2850101123456");
    EXPECT_EQ(d[0].relationship, '2');
    EXPECT_EQ(d[0].disability_grade, '2');
    EXPECT_EQ(d[1].relationship, '0');
    EXPECT_EQ(d[1].disability_grade, '0');
    EXPECT_EQ(d[DeductionCard::kRows - 1].surname.str(), "");

    // The grade is held between 0 and 3 and stored as a character, so 7 becomes '3' and -1 becomes
    // '0'.
    card.SetDisabilityGrade(7);
    EXPECT_EQ(card.employee().disability_grade, '3');
    card.SetDisabilityGrade(-1);
    EXPECT_EQ(card.employee().disability_grade, '0');
}

TEST(DeductionCardTest, UnitsOfTheMonthAloneFromJanuaryAndCopiedBack) {
    DeductionCard card = Card(13);  // clamped to December
    EXPECT_EQ(card.month(), 12);
    card.SetDependantRelationship(1, "1");
    card.ComputeUnits(false);
    EXPECT_EQ(card.MonthUnits().dependant_units(), 0.5);
    // With false only the card's own month is computed, so November, index 10, is still 0; true
    // fills the months from January too.
    EXPECT_EQ(card.employee().monthly_deductions[10].dependant_units(), 0);
    card.ComputeUnits(true);
    EXPECT_EQ(card.employee().monthly_deductions[0].dependant_units(), 0.5);

    DeductionCard may = Card(5);
    may.SetDependantRelationship(1, "1");
    may.ComputeUnits(false);
    may.CopyUnitsToEarlierMonths();
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(may.employee().monthly_deductions[m].dependant_units(), 0.5) << m;
    }
    // May is index 4: the copy goes back over indexes 0 to 3, and June, index 5, keeps its 0.
    EXPECT_EQ(may.employee().monthly_deductions[5].dependant_units(), 0);
}

}  // namespace
