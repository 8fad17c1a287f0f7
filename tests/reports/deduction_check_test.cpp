#include "reports/deduction_check.h"

#include <gtest/gtest.h>

#include "common/paths.h"
#include "reports_fixture.h"

namespace {

namespace fs = std::filesystem;

// Four employees on lines of January and February 2011 (full time, 168 of 168
// hours, category 0, no dependants); the coefficients of 2011 (base deduction
// 250, CAS 10.5 %, unemployment 0.5 %, health 5.5 %, tax 16 %) and the rule
// date 30.07.2010, before which other income does not count for the deduction.
class DeductionCheckTest : public ReportsTest {
  protected:
    fs::path saved_root_;

    void SetUp() override {
        saved_root_ = common::InstallationRoot();
        common::SetInstallationRoot(temp.path());  // XX.LST goes to temp/DATEN
        Staff(1, 2, 1000, 1, 500);                 // meal tickets in January
        Staff(2, 1, 2000, 2, 300);                 // other income in February
        Staff(3, 1, 1500, 1, 1);                   // 1 is not more than 1: not listed
        Staff(4, 1, 1200, 1, 800, 0);              // no salary this month: not listed
        OpenAndRun(company, ctx, kYear, 1, 0);     // written and opened, not run
    }
    void TearDown() override { common::SetInstallationRoot(saved_root_); }

    void Staff(int code, std::int32_t place, double base, int month, double other,
               double salary_percent = 1) {
        const fixture::NewEmployee person = fixture::Hire(code);
        const int slot = company.AddEmployee(person);
        company.income(slot).monthly_history.other_income(month) = other;
        for (int m : {1, 2}) {
            payroll::PayrollLine line = fixture::FixtureCompany::LineFor(person, place);
            line.base_salary = base;
            line.hours_worked = 168;
            line.salary_percent = salary_percent;
            line.part_time_code = '0';
            company.AddLine(m, line);
        }
    }
    static common::CalendarDate Date(int day, int month) {
        common::CalendarDate d;
        common::SetDate(d, day, month, kYear);
        return d;
    }
};

TEST_F(DeductionCheckTest, BothRulesSideBySideByPlace) {
    const auto january = fixture::ReadBytes(payroll::PayrollFile(company.folder(), 1));
    // March and April have no payroll file: nothing, and no message.
    const reports::DeductionCheckOutput out =
        reports::WriteDeductionCheck(ctx, op, {Date(1, 1), Date(30, 4), "01.05.2011"});
    EXPECT_TRUE(op.messages.empty());
    EXPECT_EQ(out.file, temp.path() / "DATEN" / "XX.LST");
    ASSERT_EQ(out.employees.size(), 2u);
    ASSERT_EQ(out.month_totals.size(), 4u);

    // Place 1 (first in the list) first.
    const reports::DeductionCheckEmployee& second = out.employees[0];
    EXPECT_EQ(second.code, 2);
    EXPECT_FALSE(second.months[0].has_value());
    ASSERT_TRUE(second.months[1].has_value());
    // 2000 + 300 - 330 contributions = 1970. 2011: G = 2300, (1 - 0.65) x 250
    // = 87.5 -> 90, tax round(1880 x 0.16) = 301. 2010: G = 2000, 125 -> 130,
    // tax round(1840 x 0.16) = 294.
    const reports::DeductionCheckMonth& feb = *second.months[1];
    EXPECT_EQ(feb.taxable_income, 1880);
    EXPECT_EQ(feb.other_income, 300);
    EXPECT_EQ(feb.deduction, 90);
    EXPECT_EQ(feb.tax, 301);
    EXPECT_EQ(feb.previous_deduction, 130);
    EXPECT_EQ(feb.previous_tax, 294);

    // 1000 + 500 - 165 = 1335. 2011: G = 1500, 0.75 x 250 = 187.5 -> 190,
    // tax round(1145 x 0.16) = 183. 2010: G = 1000, 250, round(1085 x 0.16) = 174.
    const reports::DeductionCheckEmployee& first = out.employees[1];
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.payment_place, 2);
    ASSERT_TRUE(first.months[0].has_value());
    EXPECT_EQ(first.months[0]->DeductionDifference(), -60);
    EXPECT_EQ(first.months[0]->TaxDifference(), 9);

    EXPECT_EQ(out.total.DeductionDifference(), -100);
    EXPECT_EQ(out.total.TaxDifference(), 16);
    EXPECT_EQ(out.month_totals[0].tax, 183);

    const std::string text = ReadText(out.file);
    const std::string blank_month = std::string(58, ' ') + "|";
    EXPECT_NE(text.find("    1 NUME1 ION            |"
                        "    1145     500    190    183    250    174    -60      9|" +
                        blank_month + blank_month + blank_month + "    -60      9|"),
              std::string::npos);
    EXPECT_NE(text.find("Diferente calcul deducere personala in perioada    1 -    4"),
              std::string::npos);
    EXPECT_NE(text.find("Loc plata: 1 SEDIU"), std::string::npos);
    EXPECT_LT(text.find("Loc plata: 1 SEDIU"), text.find("Loc plata: 2 PUNCT LUCRU"));
    EXPECT_EQ(text.find("NUME3"), std::string::npos);
    EXPECT_EQ(text.find("NUME4"), std::string::npos);
    // The stored month stays as it was.
    EXPECT_EQ(fixture::ReadBytes(payroll::PayrollFile(company.folder(), 1)), january);
}

TEST_F(DeductionCheckTest, AMonthWithoutCoefficientsIsSkippedWithAMessage) {
    fs::remove(company.folder() / "IMPOZIT.DAT");
    const reports::DeductionCheckOutput out =
        reports::WriteDeductionCheck(ctx, op, {Date(1, 1), Date(31, 1), ""});
    EXPECT_TRUE(out.employees.empty());
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], "NU EXISTA COEFICIENTII LUNII 01.2011: LUNA NU SE LISTEAZA");
    EXPECT_TRUE(fs::exists(out.file));
}

TEST_F(DeductionCheckTest, AnEndMonthBeforeTheStartIsToldAndNothingWritten) {
    const reports::DeductionCheckOutput out =
        reports::WriteDeductionCheck(ctx, op, {Date(1, 3), Date(28, 2), ""});
    EXPECT_TRUE(out.file.empty());
    EXPECT_FALSE(fs::exists(temp.path() / "DATEN" / "XX.LST"));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0], reports::kDeductionCheckPeriodMessage);
}

}  // namespace
