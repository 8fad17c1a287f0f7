/*
 * Tests payroll::Timesheet, the editing of one employee's month. Open prepares the month, Load
 * brings in an employee by code, the setters change the loaded copy and mostly compute the line
 * again, and Save writes it back, while Drop gives it up. The tests compare the copy in memory
 * with the files on disk, because some actions, such as changing the norm or cancelling a listed
 * liquidation, are written without Save. The hours check against the part-time norm and its
 * warning are also tested by themselves.
 */
#include "payroll/timesheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_lists.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"

namespace {

using fixture::FixtureCompany;

// One employee with code 1 and a full March 2011: 168 hours worked out of a norm of 168 at a base
// salary of 2000, so the gross starts at 2000 and the effect of a change is easy to work out.
class TimesheetTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate date;
    int slot = 0;
    int line = 0;

    void SetUp() override {
        common::SetDate(date, 31, 3, 2011);
        fixture::NewEmployee person;
        slot = company.AddEmployee(person);
        payroll::PayrollLine l = FixtureCompany::LineFor(person, 1, 0);
        l.norm_hours = 168;
        l.base_salary = 2000;
        l.hours_worked = 168;
        l.salary_percent = 1;
        l.part_time_code = '0';
        l.contract_code = '0';
        line = company.AddLine(3, l);
    }

    // Employees and lines have to be added before this call, since it writes the company, then
    // builds the index from the folder and only then opens the timesheet. EXPECT_TRUE is used
    // because GoogleTest's ASSERT macros need a function returning void.
    payroll::Timesheet Open(bool liquidation = false) {
        company.Write();
        // The stream is a temporary, so it is closed at the end of this statement and the tax
        // table is complete on disk before the timesheet opens.
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
        payroll::Timesheet t(ctx, op, date, liquidation);
        EXPECT_TRUE(t.Open());
        return t;
    }
    // Reads from disk on each call, so it shows saved lines and not the copy being edited.
    std::vector<payroll::PayrollLine> Lines() const {
        return fixture::ReadLines(payroll::PayrollFile(company.folder(), 3));
    }
    // Joins the employee, income and March payroll files into one run of bytes, so a single
    // comparison shows whether anything at all was written.
    std::vector<std::uint8_t> Files() const {
        auto bytes = fixture::ReadBytes(company.folder() / "VENIT.DAT");
        const auto evide = fixture::ReadBytes(company.folder() / "EVIDE.DAT");
        const auto stat = fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3));
        bytes.insert(bytes.end(), evide.begin(), evide.end());
        bytes.insert(bytes.end(), stat.begin(), stat.end());
        return bytes;
    }
};

TEST_F(TimesheetTest, EachFieldShowsItsEffectAndOnlySaveWrites) {
    payroll::Timesheet t = Open();
    const auto before = Files();
    ASSERT_TRUE(t.Load(1));
    EXPECT_EQ(t.result().gross, 2000);
    // A field written directly has no effect on the totals until Recalculate; the setters used
    // below need no such call.
    t.month().line.premiums = 500;
    t.Recalculate();
    EXPECT_EQ(t.month().line.gross, 2500);
    t.SetCalcType(5);  // an unknown type is the normal one
    EXPECT_EQ(t.month().line.calc_type, 0);
    t.SetDeductionType(payroll::kDeductionItems[2]);  // 30: technical unemployment, whole month
    EXPECT_EQ(t.month().line.deduction_type, 30);
    EXPECT_EQ(payroll::DeductionItem(t.month().line.deduction_type), 2);
    EXPECT_EQ(t.month().line.gross, 0);
    t.Drop();
    EXPECT_EQ(Files(), before);

    // Loading again starts from the stored line, so the dropped changes are gone: 2000 + 500 gives
    // 2500, with the normal calculation type and no deduction type left over.
    ASSERT_TRUE(t.Load(1));
    t.month().line.premiums = 500;
    t.Recalculate();
    ASSERT_TRUE(t.Save());
    EXPECT_EQ(Lines().at(static_cast<std::size_t>(line)).gross, 2500);
}

TEST_F(TimesheetTest, EveryFieldSetterStoresItsValueAndComputesTheLineAgain) {
    payroll::Timesheet t = Open();
    ASSERT_TRUE(t.Load(1));
    using T = payroll::Timesheet;
    // These references are held across the second Load below, so the test relies on month() giving
    // the same object for the whole life of t.
    const auto& line = t.month().line;
    const auto& history = t.month().income.monthly_history;
    struct Case {
        // The table takes only setters that return nothing and accept a double.
        // SetTechUnemploymentHours returns a bool and is called separately.
        void (T::*set)(double);
        double typed;
        // Reads the field when it is called, after the setter has run, so it gives the new value
        // and not the one from when the table was built.
        std::function<double()> stored;
        double kept;
        double gross;  // after the setter, as the line is computed again (0: not checked)
    };
    // The rows work on one loaded line, so their order matters and the gross builds up: 2100, +
    // 300 = 2400, - 100 = 2300, + 50 = 2350, + 40 = 2390. Moving or adding a row changes the
    // figures expected after it.
    const Case cases[] = {
        {&T::SetBaseSalary, 2100, [&] { return line.base_salary; }, 2100, 2100},
        {&T::SetPremiums, 300, [&] { return line.premiums; }, 300, 2400},
        {&T::SetAdjustments, -100, [&] { return line.adjustments; }, -100, 2300},
        {&T::SetVacationPay, 50, [&] { return line.vacation_pay; }, 50, 2350},
        {&T::SetSickPay, 40, [&] { return line.sick_pay; }, 40, 2390},
        {&T::SetSickPayFund, 10, [&] { return line.sick_pay_fund; }, 10, 0},
        {&T::SetPremiumsPaid, 20, [&] { return line.premiums_paid; }, 20, 0},
        {&T::SetVacationPaid, 30, [&] { return line.vacation_paid; }, 30, 0},
        {&T::SetSickPaid, 15, [&] { return line.sick_paid; }, 15, 0},
        {&T::SetAdvance, 500, [&] { return line.advance; }, 500, 0},
        {&T::SetOtherIncome, 70, [&] { return history.other_income(3); }, 70, 0},
        // Hours of leave are whole hours.
        {&T::SetVacationHours, 8.9, [&] { return history.vacation_hours(3); }, 8, 0},
        {&T::SetSickHours, 4.5, [&] { return history.sick_hours(3); }, 4, 0},
        {&T::SetSickHoursFund, 2.5, [&] { return history.sick_hours_fund(3); }, 2.5, 0},
        {&T::SetDeductionType, 31.7, [&] { return line.deduction_type; }, 31, 0},
    };
    for (const Case& c : cases) {
        (t.*c.set)(c.typed);
        EXPECT_EQ(c.stored(), c.kept) << c.typed;
        if (c.gross != 0) {
            EXPECT_EQ(line.gross, c.gross) << c.typed;
        }
    }

    // Drops what the table has typed, including deduction type 31, before the case that depends on
    // type 32.
    ASSERT_TRUE(t.Load(1));
    t.SetDeductionType(32);  // partial technical unemployment: its hours are kept
    EXPECT_TRUE(t.SetTechUnemploymentHours(3.9));
    EXPECT_EQ(line.tech_unemployment_hours, 3);  // whole hours

    // SP.ORE: a column past the bonuses is ignored; the grid's hours are
    // taken at SALVARE without computing the line again.
    t.SetBonusHours(0, 8.5);
    EXPECT_EQ(line.bonus_hours[0], 8.5);
    t.SetBonusHours(payroll::PayrollLine::kBonusCount, 9);
    const double gross = line.gross;
    t.TakeShownBonusHours({8.25, 2});
    EXPECT_EQ(line.bonus_hours[0], 8.25);
    EXPECT_EQ(line.bonus_hours[1], 2);
    EXPECT_EQ(line.gross, gross);
}

TEST_F(TimesheetTest, HoursAndPercentageChecks) {
    payroll::Timesheet t = Open();
    ASSERT_TRUE(t.Load(1));
    // 200 hours are over the norm of 168: the entry is refused with a message and the hours become
    // 0 rather than going back to the earlier 168.
    EXPECT_FALSE(t.SetHoursWorked(200));
    EXPECT_EQ(t.month().line.hours_worked, 0);
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages.back(), payroll::kOverNormMessage);
    EXPECT_TRUE(t.SetHoursWorked(160));

    // Changed after Open, yet it takes effect, so the timesheet consults this same context and not
    // a copy made when it was opened.
    ctx.AllowSalaryPercent = 0;
    EXPECT_EQ(t.SetSalaryPercent(1.5), 1);
    EXPECT_EQ(op.messages.back(), payroll::kNoPercentMessage);
    ctx.AllowSalaryPercent = 1;
    op.answers = {false};
    // With percentages allowed, a change still has to be confirmed: a refusal gives back the
    // percentage in force, 1, and only agreement lets 0.5 through.
    EXPECT_EQ(t.SetSalaryPercent(0.5), 1);
    op.answers = {true};
    EXPECT_EQ(t.SetSalaryPercent(0.5), 0.5);
}

// Worked, leave and sick hours are added up and compared with the norm scaled to the working day.
// Reaching it exactly is allowed, as in 144 + 32 + 8 = 184. At 4 hours a day the norm is 184 / 2 =
// 92, so 88 + 8 = 96 is over although it is far below 184.
TEST(HoursOfMonth, WorkedLeaveAndSickHoursAgainstThePartTimeNorm) {
    struct Case {
        std::int32_t worked;
        double vacation, sick;
        char part_time;
        const char* warning;  // "" within the norm
    } cases[] = {
        {184, 0, 0, '0', ""},
        {144, 32, 8, '0', ""},  // exactly the norm
        {184, 40, 0, '0',
         "Atentie, ati depasit nr. ore etalon: ore lucrate 184 + ore CO 40 + ore CM 0 = 224, "
         "norma 184 (pontajul se salveaza)"},
        {92, 0, 0, '2', ""},  // 4 hours a day: norm 92
        {88, 0, 8, '2',
         "Atentie, ati depasit nr. ore etalon: ore lucrate 88 + ore CO 0 + ore CM 8 = 96, "
         "norma 92 (pontajul se salveaza)"},
    };
    for (const Case& c : cases) {
        payroll::PayrollLine line;
        line.norm_hours = 184;
        line.hours_worked = c.worked;
        line.part_time_code = c.part_time;
        const payroll::MonthHours h = payroll::HoursOfMonth(line, c.vacation, c.sick);
        // The flag is expected exactly when the row has a warning text, so the two results are
        // held to agree.
        EXPECT_EQ(h.over_norm(), *c.warning != 0) << c.worked << " " << c.vacation;
        EXPECT_EQ(payroll::OverNormSaveWarning(h), c.warning);
    }
}

// Leave typed on top of the whole norm: saved as typed, and the payroll
// run's error list says so.
TEST_F(TimesheetTest, HoursOverTheNormAreSavedAndNamedInTheErrorList) {
    payroll::Timesheet t = Open();
    ASSERT_TRUE(t.Load(1));
    // Goes straight into the history, giving 168 + 40 = 208 hours against 168. Unlike too many
    // worked hours typed through SetHoursWorked, this excess is only reported and does not stop
    // Save.
    t.month().income.monthly_history.vacation_hours(3) = 40;
    t.Recalculate();
    EXPECT_TRUE(t.Hours().over_norm());
    EXPECT_EQ(t.Hours().total(), 208);
    ASSERT_TRUE(t.Save());
    EXPECT_EQ(Lines().at(0).hours_worked, 168);

    payroll::ListingOptions options;
    ASSERT_TRUE(payroll::RunPayrollLists(ctx, op, date, false, options));
    const std::string errors = fixture::ReadText(company.folder() / "MESAJE.LST");
    EXPECT_NE(errors.find(" *** Atentie, ati depasit nr. ore etalon"), std::string::npos) << errors;
}

TEST_F(TimesheetTest, RestTypedBackUnchangedStaysAndNormIsForEveryLine) {
    payroll::Timesheet t = Open();
    EXPECT_EQ(t.norm_hours(), 168);
    ASSERT_TRUE(t.Load(1));
    t.SetCalcType(1);
    const double rest = t.month().line.rest_to_pay;
    // Putting back the amount as shown must not disturb the stored rest, hence the exact
    // comparison of the two values.
    t.SetRestToPay(t.ShownRest());
    EXPECT_EQ(t.month().line.rest_to_pay, rest);

    EXPECT_FALSE(t.SetNormHours(0));
    EXPECT_EQ(op.messages.back(), payroll::kNormHoursMessage);
    EXPECT_EQ(Lines().at(0).norm_hours, 168);
    // The new norm reaches the file at once, without Save. The loaded copy has to take it as well,
    // or the Save below would write the old 168 back.
    ASSERT_TRUE(t.SetNormHours(176));
    EXPECT_EQ(Lines().at(0).norm_hours, 176);
    ASSERT_TRUE(t.Save());  // the loaded line keeps the new norm
    EXPECT_EQ(Lines().at(0).norm_hours, 176);
}

TEST_F(TimesheetTest, LeavingDateAndCancelledLiquidation) {
    payroll::Timesheet t = Open(true);
    ASSERT_TRUE(t.Load(1));
    EXPECT_EQ(t.LeaveDateText(), "");
    EXPECT_FALSE(t.SetLeaveDate(""));  // passing through changes nothing
    EXPECT_EQ(t.month().income.payroll_state, '0');
    // Only the day is taken from the typed date: 15.07.2010 becomes 15.03.2011, and the decision
    // date follows it.
    ASSERT_TRUE(t.SetLeaveDate("15.07.2010"));  // another year: the working month and year
    EXPECT_EQ(t.month().employee.leave_date, (personnel::EmployeeDate{15, 3, 2011}));
    EXPECT_EQ(t.month().income.payroll_state, payroll::kStateLeaving);
    EXPECT_EQ(t.month().income.termination_decision_date.str(), "15.03.2011");
    ASSERT_TRUE(t.Save());

    // Listed, then loaded again: the confirmation cancels the liquidation at once.
    EXPECT_EQ(payroll::CloseLiquidation(ctx), 1u);
    // Declining leaves the employee unloaded. The next assignment replaces the whole script, so no
    // answer left from this one can be used by the second Load.
    op.answers = {false, true};
    EXPECT_FALSE(t.Load(1));
    op.answers = {true};
    ASSERT_TRUE(t.Load(1));
    EXPECT_EQ(op.confirmations.back(), payroll::kListedLiquidationQuestion);
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    // Read from disk with no Save since the Load, which shows that the cancellation itself wrote
    // both the state and the leaving date.
    personnel::ReadEmployeeSlot(ctx.CompanyFolder, slot, employee, income);
    EXPECT_EQ(income.payroll_state, '0');
    EXPECT_EQ(employee.leave_date.year, personnel::kNoLeaveYear);
}

// The second employee is added before Open, so it is in the files and the index but has no March
// line. Load still succeeds; it is Save that refuses, and the files must stay the same to the
// byte.
TEST_F(TimesheetTest, AnEmployeeWithoutALineIsNeverWritten) {
    fixture::NewEmployee other;
    other.code = 2;
    other.surname = "IONESCU";
    company.AddEmployee(other);
    payroll::Timesheet t = Open();
    const auto before = Files();
    ASSERT_TRUE(t.Load(2));
    EXPECT_FALSE(t.Save());
    EXPECT_EQ(op.messages.back(), payroll::kNoLineMessage);
    EXPECT_EQ(Files(), before);
}

}  // namespace
