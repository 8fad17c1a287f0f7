/*
 * Checks how deduction units are worked out for an employee and the dependants, and how a personal
 * code is tested against its last digit. ComputeDeductionUnits takes a first and a last month,
 * numbered from 1, and writes its results into the record. Values already in the record are input
 * too, because an unknown grade keeps them, so the tests prepare the record before the call.
 */
#include "personnel/deduction_units.h"

#include <gtest/gtest.h>

#include "personnel/personal_code.h"
#include "support/fixture_date.h"

namespace {

using personnel::EmployeeRecord;

EmployeeRecord Fresh() {
    EmployeeRecord e;
    personnel::InitEmployeeRecord(e, "7", fixture::Date(1, 1, 2011));
    return e;
}

TEST(DeductionUnitsTest, SpouseAndDisabledChild) {
    EmployeeRecord e = Fresh();
    e.disability_grade = '0';
    e.dependants[0].relationship = '1';
    e.dependants[0].disability_grade = '0';
    e.dependants[1].relationship = '2';
    e.dependants[1].disability_grade = '2';
    // No relationship: the disability goes and the units are 0.
    e.dependants[2].relationship = '0';
    e.dependants[2].disability_grade = '2';
    e.dependants[2].month_units[4] = 3;
    // The spouse gets 0 for grade '0' plus 0.5, the child 1 for grade '2' plus 0.5. The third
    // row's 3 is wiped, so the sum is 0.5 + 1.5 + 0 = 2.0.
    personnel::ComputeDeductionUnits(e, 5, 5);
    const auto& may = e.monthly_deductions[4];
    EXPECT_EQ(may.own_units(), 0);
    EXPECT_EQ(e.dependants[0].month_units[4], 0.5);
    EXPECT_EQ(e.dependants[1].month_units[4], 1.5);
    EXPECT_EQ(e.dependants[2].month_units[4], 0);
    EXPECT_EQ(e.dependants[2].disability_grade, '0');
    EXPECT_EQ(may.dependant_units(), 2.0);
    EXPECT_EQ(e.monthly_deductions[3].dependant_units(), 0);  // April untouched
}

TEST(DeductionUnitsTest, CopiedIntoTheMonthsAndUnknownGradesKeepTheValue) {
    EmployeeRecord e = Fresh();
    e.disability_grade = '1';
    e.dependants[0].relationship = '4';
    e.dependants[0].disability_grade = 'x';  // keeps the month's value, then + 0.5
    e.dependants[0].month_units[0] = 1;
    e.dependants[1].relationship = '7';  // adds nothing
    e.dependants[1].disability_grade = '3';
    personnel::ComputeDeductionUnits(e, 1, 5);
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(e.monthly_deductions[m].own_units(), 0.5) << m;
        // Dependant 0 has 1 + 0.5 and dependant 1 has 0.5 from grade '3' alone, together 2.0. The
        // test sets the 1 for January only, so the later months show January's result copied, not
        // computed anew.
        EXPECT_EQ(e.monthly_deductions[m].dependant_units(), 2.0) << m;
        EXPECT_EQ(e.dependants[0].month_units[m], 1.5) << m;
    }
    EXPECT_EQ(e.monthly_deductions[5].own_units(), 0);
    e.disability_grade = '9';
    e.monthly_deductions[0].own_units() = 0.75;
    personnel::ComputeDeductionUnits(e, 1, 1);
    EXPECT_EQ(e.monthly_deductions[0].own_units(), 0.75);
    EXPECT_THROW(personnel::ComputeDeductionUnits(e, 0, 3), std::out_of_range);
}

// Weights 2 7 9 1 4 6 3 5 8 2 7 9.
TEST(PersonalCodeTest, WeightedCheckDigit) {
    // 1*2 + 9*7 + 2*4 + 7*9 = 136, and 136 = 4 (mod 11).
    const std::string sum136 = "190020000007";
    for (char last = '0'; last <= '9'; ++last) {
        EXPECT_EQ(personnel::PersonalCodeValid(sum136 + last), last == '4') << last;
    }
    // 1*2 + 9*7 + 3*1 + 7*9 = 131, remainder 10: the check digit is 1.
    EXPECT_TRUE(personnel::PersonalCodeValid("1903000000071"));
    // Remainder 10 does not fit in one digit and counts as 1, so 0 is refused.
    EXPECT_FALSE(personnel::PersonalCodeValid("1903000000070"));
    // Anything but thirteen digits is wrong, whatever its digits say.
    for (const char* text :
         {"", "19002000000", "190020000007", "19002000000744", "19002000000A4", " 190020000007"}) {
        // The last two texts are thirteen characters long, so length alone does not decide.
        EXPECT_FALSE(personnel::PersonalCodeValid(text)) << text;
    }
}

}  // namespace
