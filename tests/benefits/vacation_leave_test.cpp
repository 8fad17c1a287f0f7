/*
 * Checks the arithmetic of vacation leave on hand-made figures, then the entry through which a
 * month's leave is edited. The entry is opened from an employee's records, and its setters keep
 * hours, pay and base in step: new hours or a new base give the pay, a typed pay gives the base.
 * SaveVacation is the step that takes the company folder, and the tests read the records again
 * after it to see what was stored. Messages collect in the operator, so tests that count them
 * clear the list first.
 */
#include "benefits/vacation_leave.h"

#include <gtest/gtest.h>

#include "benefits/leave_common.h"
#include "benefits/leave_month_fixture.h"
#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/all_or_nothing.h"
#include "support/fixture_company.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;

// Codes '0', blank and '9' all mean the full 8 hours, so a code without a shorter day of its own
// falls back to full time.
TEST(DailyHoursTest, EveryWorkNormCode) {
    const std::pair<char, int> cases[] = {{'1', 2}, {'2', 4}, {'3', 6}, {'4', 3}, {'5', 5},
                                          {'6', 7}, {'7', 1}, {'0', 8}, {' ', 8}, {'9', 8}};
    for (const auto& [code, hours] : cases) EXPECT_EQ(benefits::DailyHours(code), hours) << code;
}

// Pay is base x factor x hours / norm, rounded to a whole number: 3000 x 1.25 x 40 / 168 = 892.86,
// which gives 893.
TEST(VacationPayTest, FiguresOfPayAndBaseTypedBack) {
    struct Case {
        double base, factor, hours;
        int norm;
        double pay;
    } cases[] = {
        {3000, 1.25, 40, 168, 893},  // one '*' bonus of 25 %
        {3000, 1.00, 8, 168, 143},
        {2000, 1.10, 16, 84, 419},  // half norm
    };
    for (const Case& c : cases) {
        EXPECT_EQ(benefits::VacationPay(c.hours, c.factor, c.base, c.norm), c.pay);
    }
    // The same formula turned round: 893 x 168 / (40 x 1.25) = 3000.48, rounded to 3000.
    EXPECT_EQ(benefits::LeaveBaseFromPay(893, 40, 1.25, 168, 1500), 3000);
    // Without hours (or with no factor) the base salary stands.
    EXPECT_EQ(benefits::LeaveBaseFromPay(893, 0, 1.25, 168, 1500), 1500);
    // A factor this close to zero counts as none. Dividing by it would give a base of about 3.75
    // million.
    EXPECT_EQ(benefits::LeaveBaseFromPay(893, 40, 0.001, 168, 1500), 1500);
    // Here the fraction is kept, unlike in LeaveBaseFromPay above.
    EXPECT_DOUBLE_EQ(benefits::SavedLeaveBase(893, 40, 1.25, 168, 1500), 3000.48);
    EXPECT_EQ(benefits::SavedLeaveBase(0, 0, 1.25, 168, 1500), 1500);
}

TEST(BonusFactorTest, OnlyMarkedBonusesWithinTheCompanyCount) {
    company::CompanySettings s;
    // With a count of 2, positions 0 and 1 are looked at. Position 0 is marked and adds 25 %,
    // position 1 is not marked, and position 2 is marked but lies outside, so the factor is 1 + 25
    // / 100 = 1.25.
    s.bonus_count[company::kBonusGroupPercentBase] = 2;
    s.bonus_flag[company::kBonusGroupPercentBase] = {'*', ' ', '*'};
    payroll::PayrollLine line;
    line.bonus_percent_base = {25, 10, 40};  // the third is beyond the count
    EXPECT_DOUBLE_EQ(benefits::BonusFactor(line, s), 1.25);
}

// An employee with 21 yearly days and 3 left from last year, 16 hours taken
// in February and 8 in March.
class LeaveDaysTest : public ::testing::Test {
  protected:
    personnel::EmployeeIncomeRecord income;
    // Left empty unless a test fills it, in which case the work norm code passed to the call
    // applies to all months.
    benefits::MonthlyNormCodes codes;
    void SetUp() override {
        income.leave_and_seniority = personnel::PackLeaveAndSeniority({3, 21, 5});
        income.monthly_history.vacation_hours(2) = 16;
        income.monthly_history.vacation_hours(3) = 8;
    }
};

// Entitled are 3 + 21 = 24 days. At 8 hours a day, February's 16 hours are 2 days and March's 8
// are 1, so 24 - 2 - 1 = 21 are left. With the last argument false the hours are not divided.
TEST_F(LeaveDaysTest, InDaysAndInHours) {
    const auto days = benefits::ComputeLeaveDays(income, 3, 21, codes, 1, '0', true);
    EXPECT_EQ(days.entitled, 24);
    EXPECT_EQ(days.taken_before, 2);
    EXPECT_EQ(days.this_month, 1);
    EXPECT_EQ(days.left, 21);
    const auto hours = benefits::ComputeLeaveDays(income, 3, 21, codes, 1, '0', false);
    EXPECT_EQ(hours.taken_before, 16);
    EXPECT_EQ(hours.this_month, 8);
}

TEST_F(LeaveDaysTest, EachMonthDividesByItsOwnWorkNorm) {
    // The outer key is the employee's number and the inner index the month counted from 0, so
    // [1][1] is February. A blank stands for a month without a payroll line.
    codes[1].fill(' ');
    codes[1][1] = '2';  // February at 4 hours a day
    const auto days = benefits::ComputeLeaveDays(income, 3, 21, codes, 1, '0', true);
    // 16 hours / 4 a day = 4 days, which leaves 24 - 4 - 1 = 19.
    EXPECT_EQ(days.taken_before, 4);
    EXPECT_EQ(days.this_month, 1);  // March has no line: the current code
    EXPECT_EQ(days.left, 19);
}

TEST_F(LeaveDaysTest, NoYearlyDaysTakeTheDefault) {
    // A zero here also removes the 3 days carried over, so the entitlement is the default of 18
    // alone.
    income.leave_and_seniority = 0;
    EXPECT_EQ(benefits::ComputeLeaveDays(income, 3, 18, codes, 1, '0', true).entitled, 18);
}

// The working month itself does not count: with month 2 as the working month, the bonus paid in
// month 2 is passed over and the answer is 0 for none.
TEST(VacationBonusMonthTest, OnlyEarlierMonthsOfTheYear) {
    personnel::MonthlyHistory h;
    h.vacation_bonus(2) = 300;
    h.vacation_bonus(5) = 200;  // the working month itself
    h.vacation_bonus(9) = 100;  // later: last year's column
    EXPECT_EQ(benefits::LastVacationBonusMonth(h, 5), 2);
    EXPECT_EQ(benefits::LastVacationBonusMonth(h, 2), 0);
}

// One employee with a '*' bonus of 25 % and 128 hours worked.
class VacationEntryTest : public LeaveMonthTest {
  protected:
    void SetUp() override {
        settings.bonus_count[company::kBonusGroupPercentBase] = 1;
        settings.bonus_flag[company::kBonusGroupPercentBase][0] = '*';
        AddEmployeeWithLine(NewEmployee{}, 3000);
        company.line(kMonth, 0).bonus_percent_base[0] = 25;
        company.line(kMonth, 0).hours_worked = 128;
        Index();
    }
    // Takes the records anew on each call, so opening again after a save shows what was stored.
    benefits::VacationEntry Open() {
        auto e = benefits::OpenVacationEntry(Records(1), kMonth, settings, op);
        EXPECT_TRUE(e.has_value());
        return *e;
    }
};

TEST_F(VacationEntryTest, ASaveIsAllOrNothing) {
    // The whole path from opening to saving sits in the lambda, so each run of it starts from the
    // records as they are then.
    fixture::ExpectAllOrNothing(company.folder(), [&] {
        auto e = Open();
        ASSERT_TRUE(benefits::SetLeaveHours(e, 40, op));
        benefits::SaveVacation(e, company.folder(), Inputs(), date);
    });
}

TEST_F(VacationEntryTest, SavedLeaveGoesToTheHistoryAndTheLine) {
    auto e = Open();
    EXPECT_EQ(e.leave_base, 3000);  // no leave yet: the base salary
    ASSERT_TRUE(benefits::SetLeaveHours(e, 40, op));
    EXPECT_EQ(e.pay, 893);
    benefits::SetVacationBonus(e, 500);
    benefits::SaveVacation(e, company.folder(), Inputs(), date);

    const auto m = Records(1);
    EXPECT_EQ(m.income.monthly_history.vacation_hours(3), 40);
    EXPECT_EQ(m.income.monthly_history.vacation_pay(3), 893);
    EXPECT_EQ(m.income.monthly_history.vacation_bonus(3), 500);
    // The history keeps pay and bonus apart, while the line carries their sum: 893 + 500 = 1393.
    EXPECT_EQ(m.line.vacation_pay, 1393);
    EXPECT_EQ(m.line.salary_percent, 1);  // no timesheet yet: now part of the payroll
    // The gross saved is the one computed with the new vacation pay.
    EXPECT_EQ(m.line.gross, e.records.line.gross);
    // The 128 hours worked also count in the gross, so it must exceed the vacation money.
    EXPECT_GT(m.line.gross, 1393);

    // Reopened, the base is the one that produced the pay.
    const auto again = Open();
    EXPECT_EQ(again.hours, 40);
    // The base is worked back from the rounded pay, giving 3000.48 instead of 3000, hence the
    // tolerance.
    EXPECT_NEAR(again.leave_base, 3000, 0.5);
    EXPECT_EQ(again.bonus, 500);
}

TEST_F(VacationEntryTest, TypedPayGivesTheBaseBack) {
    auto e = Open();
    benefits::SetLeaveHours(e, 40, op);
    benefits::SetVacationPay(e, 893);
    EXPECT_EQ(e.leave_base, 3000);
    benefits::SetLeaveBase(e, 2000);
    // 2000 x 1.25 x 40 / 168 = 595.2, rounded to 595.
    EXPECT_EQ(e.pay, 595);
}

// Negative hours return false and leave the entry unchanged. Too many hours merely bring a
// message: they are accepted and the call returns true.
TEST_F(VacationEntryTest, NegativeHoursRefusedOverbookedHoursWarned) {
    auto e = Open();
    EXPECT_FALSE(benefits::SetLeaveHours(e, -8, op));
    EXPECT_EQ(e.hours, 0);
    EXPECT_EQ(op.messages.back(), benefits::kNegativeHoursMessage);
    e.records.line.salary_percent = 1;
    op.messages.clear();
    EXPECT_TRUE(benefits::SetLeaveHours(e, 48, op));  // 128 worked + 48 > 168
    EXPECT_EQ(e.hours, 48);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], benefits::kOverbookedMessage);
}

TEST_F(VacationEntryTest, OverpaymentSeesTheNewVacationPay) {
    auto e = Open();
    e.records.line.hours_worked = 0;
    benefits::SetLeaveHours(e, 40, op);
    // Drops whatever setting the hours may have said, so the checks below see the messages about
    // the paid amount alone.
    op.messages.clear();
    // No hours worked: the gross is the new vacation pay of 893 alone (the
    // line as read has no gross yet).
    benefits::SetVacationPaid(e, 800, Inputs(), date, op);
    EXPECT_TRUE(op.messages.empty());
    benefits::SetVacationPaid(e, 1000, Inputs(), date, op);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], benefits::kOverpaidMessage);
}

// Code '7' is one hour a day, and the whole-number division brings the month's norm down to 0. The
// pay formula divides by that norm, so the entry is refused at opening.
TEST_F(VacationEntryTest, ZeroNormIsAMessageNotAnInfinitePay) {
    auto records = Records(1);
    records.line.part_time_code = '7';
    records.line.norm_hours = 7;  // 7 x 1 / 8 = 0
    EXPECT_FALSE(benefits::OpenVacationEntry(records, 3, settings, op).has_value());
    EXPECT_EQ(op.messages.back(), benefits::kZeroNormMessage);
}

TEST_F(VacationEntryTest, NormCodesOfEachMonthFromItsPayrollFile) {
    NewEmployee person;
    payroll::PayrollLine feb = FixtureCompany::LineFor(person, 1);
    feb.part_time_code = '2';
    company.AddLine(2, feb);  // January's file is missing: nothing from it
    // The lines must be in the files first, since the codes are read from the folder and not from
    // memory.
    company.Write();
    const auto codes = benefits::ReadMonthlyNormCodes(company.folder(), 3);
    ASSERT_EQ(codes.count(1), 1u);
    EXPECT_EQ(codes.at(1)[0], ' ');
    EXPECT_EQ(codes.at(1)[1], '2');
    // March has the line added in SetUp, with the full-time code.
    EXPECT_EQ(codes.at(1)[2], '0');
    EXPECT_EQ(benefits::LeaveDivisor(codes, 1, 2, '0', true), 4);
    // January's blank falls back to the code passed in, '0', which is 8 hours a day. In hours, as
    // below, the divisor is 1 whatever the month's code.
    EXPECT_EQ(benefits::LeaveDivisor(codes, 1, 1, '0', true), 8);
    EXPECT_EQ(benefits::LeaveDivisor(codes, 1, 2, '0', false), 1);
}

}  // namespace
