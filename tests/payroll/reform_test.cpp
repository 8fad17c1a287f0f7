/*
 * Tests payroll::ReformMonth, which builds a month's payroll file from the month before, and
 * ComputeReformNorm, which supplies the month's hours norm. A small company is put together in
 * memory, written to a temporary folder and indexed; a test then runs the re-forming and reads the
 * .DAT files back, so it checks what reached the disk as well as the returned counts. The central
 * rule is that a line ends at the position of its employee's slot, whatever order the lines had
 * before. ScriptedOperator supplies the answers to questions and records messages and questions
 * for the checks.
 */
#include "payroll/reform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_helpers.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;
namespace fs = std::filesystem;

// The surname is derived from the code, so a line made for an employee without a March line can be
// checked against the employee record: code 3 must give NUME3. A part_time of '2' means 4 hours a
// day, which halves the hours due under the month's norm.
NewEmployee Hire(int code, char part_time = '0') {
    NewEmployee s;
    s.code = code;
    s.surname = "NUME" + std::to_string(code);
    s.part_time_code = part_time;
    return s;
}

// Mixes figures that must survive the re-forming (base salary, bonuses, payment place) with
// figures that must be cleared or set anew (hours, norm, advance, gross, rest, premiums,
// deductions). The 150 hours and the norm of 184 differ from the 160 the tests ask for, so a value
// copied over by mistake shows up. April's own lines start from the same figures and are then
// changed.
payroll::PayrollLine March(const NewEmployee& s, std::int32_t place) {
    payroll::PayrollLine l = FixtureCompany::LineFor(s, place);
    l.base_salary = 1500;
    l.hours_worked = 150;
    l.norm_hours = 184;
    l.advance = 200;
    l.salary_percent = 1;
    l.gross = 1700;
    l.rest_to_pay = 1100;
    l.premiums = 90;
    l.deductions[3] = 40;
    l.bonus_percent_base[0] = 10;
    l.bonus_fixed[1] = 55;
    l.part_time_code = s.part_time_code;
    l.contract_code = '0';
    return l;
}

// April 2011 re-formed from March, in a company of
//   slot 0: code 1, full time, March line;       slot 1: code 2, 4 h a day, March line;
//   slot 2: deleted;                             slot 3: code 3, hired in April, no line;
//   slot 4: code 4, an April line already (first in the file), March line at place 7.
class ReformTest : public ::testing::Test {
  protected:
    // Has to be declared before company, whose initialiser calls temp.path(): members are built in
    // the order of declaration and destroyed in reverse.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    company::WorkContext ctx;
    ScriptedOperator op;
    common::CalendarDate april;

    // The order matters: the company is changed in memory first, Write then puts it on disk, and
    // BuildEmployeeIndex comes last because it works from the company folder.
    void SetUp() override {
        common::SetDate(april, 30, 4, 2011);
        fs::create_directories(temp.path() / "TP55" / "SAL2010");
        // The norm calculation looks for the legal holidays in ProgramFolder, which is set to this
        // folder below; deleting the copy is how a test provokes holidays_file_missing.
        fs::copy_file(fs::path(SALARII_SOURCE_DIR) / "data" / "sarb_leg.txt",
                      temp.path() / "TP55" / "SAL2010" / "sarb_leg.txt");
        ctx.ProgramFolder = temp.path() / "TP55" / "SAL2010";
        ctx.CompanyFolder = company.folder();
        ctx.WorkingDate = april;
        ctx.WorkingMonth = 4;
        ctx.WorkingYear = 2011;

        company.AddEmployee(Hire(1));
        company.AddEmployee(Hire(2, '2'));
        company.AddDeletedSlot();
        company.AddEmployee(Hire(3));
        company.AddEmployee(Hire(4));
        // Slot 2 is the deleted one and is left out. The April figures and states set here must be
        // reset for slot 0, whose line is carried from March, but must stay for slot 4, which has
        // an April line already.
        for (int slot : {0, 1, 3, 4}) {
            auto& h = company.income(slot).monthly_history;
            h.base_salary(3) = 1500;
            h.gross(4) = 999;  // a stale April figure
            h.advance(4) = 77;
            company.income(slot).salary_multiplier = 1.5;
            company.income(slot).payroll_state = '1';
            // The deductions are indexed from zero, so [3] is April, while the history accessors
            // above take the calendar month, 4 for April.
            company.employee(slot).monthly_deductions[3].values.fill(5);
        }
        // Code 1's dependants: a child born 15.03.1992 (19 years old), one born in 2010.
        auto& deps = company.employee(0).dependants;
        // The personal code starts with a digit that gives the century, followed by the birth date
        // as yymmdd: 1 920315 is 15.03.1992, and 5 100101 is 01.01.2010. Only the first child is
        // of age in April 2011, so only that relationship may change.
        deps[0].relationship = '2';
        deps[0].personal_code = "1920315123456";
        deps[1].relationship = '2';
        deps[1].personal_code = "5100101123456";

        // March's lines stand at file positions 0, 1 and 2 for slots 0, 1 and 4, so code 4's line
        // cannot be matched by position; it has to be found by employee code.
        company.AddLine(3, March(Hire(1), 2));
        company.AddLine(3, March(Hire(2, '2'), 2));
        company.AddLine(3, March(Hire(4), 7));
        // Payment place 3 and 120 hours set this line apart from March's, with place 7 and 150
        // hours, so the tests can tell which source a figure in the result came from.
        payroll::PayrollLine own = March(Hire(4), 3);
        own.hours_worked = 120;
        company.AddLine(4, own);                 // code 4's own April line
        company.AddLine(4, March(Hire(99), 1));  // nobody's
        company.Write();
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    }

    // An empty optional means the re-forming was refused or cancelled; otherwise the result holds
    // the counts of lines.
    std::optional<payroll::ReformResult> Reform(int norm, payroll::ReformOptions options = {}) {
        return payroll::ReformMonth(ctx, op, april, norm, options);
    }
};

TEST_F(ReformTest, NormOfTheCalendarUntilTheMonthHasLines) {
    // SetUp has written April lines, and a month file with lines takes precedence over the
    // calendar, so it must go first.
    fs::remove(company.folder() / "STAT04.DAT");
    payroll::ReformNorm n = payroll::ComputeReformNorm(ctx, 4, 2011);
    // April 2011 has 21 weekdays; without Easter Monday that leaves 20 days of 8 hours, 160.
    EXPECT_EQ(n.norm_hours, 160);  // Easter Monday 25.04.2011 is a holiday
    EXPECT_EQ(n.days, 20);
    EXPECT_FALSE(n.month_file_exists);
    EXPECT_FALSE(n.holidays_file_missing);
    EXPECT_EQ(n.calendar.FreeDaysText(), "ZILE LIBERE 24,25,");
    // An empty file counts as none.
    fixture::WriteBytes(company.folder() / "STAT04.DAT", {});
    EXPECT_EQ(payroll::ComputeReformNorm(ctx, 4, 2011).norm_hours, 160);
    company.Write();
    n = payroll::ComputeReformNorm(ctx, 4, 2011);
    EXPECT_TRUE(n.month_file_exists);
    // Now the norm comes from the April lines, which carry 184, and the days follow from it: 184 /
    // 8 = 23.
    EXPECT_EQ(n.norm_hours, 184);
    EXPECT_EQ(n.days, 23);
    fs::remove(ctx.ProgramFolder / "sarb_leg.txt");
    // May is asked for because the company has no May lines, so the norm has to be worked out from
    // the calendar, which needs the holidays.
    EXPECT_TRUE(payroll::ComputeReformNorm(ctx, 5, 2011).holidays_file_missing);
}

TEST_F(ReformTest, AprilFromMarchCarriesClearsAndPlacesEveryLineAtItsSlot) {
    payroll::ReformOptions options;
    // Affects the line that is kept: code 4 entered April with place 3 and must leave with March's
    // 7, while its hours stay.
    options.take_payment_places = true;
    const auto r = Reform(160, options);
    ASSERT_TRUE(r) << (op.messages.empty() ? "" : op.messages.back());
    // Five lines for five slots: codes 1 and 2 are carried, code 3 is added, code 4 is kept, and
    // the deleted slot takes an empty line. Code 99 belongs to no employee and is dropped.
    EXPECT_EQ(r->lines, 5u);
    EXPECT_EQ(r->kept, 1u);
    EXPECT_EQ(r->carried, 2u);
    EXPECT_EQ(r->added, 1u);
    EXPECT_EQ(r->updated, 1u);
    EXPECT_EQ(r->dropped, 1u);
    EXPECT_EQ(r->dependants_of_age, 1u);

    const auto lines = fixture::ReadLines(company.folder() / "STAT04.DAT");
    ASSERT_EQ(lines.size(), 5u);
    // The exact size shows that the file holds nothing but the lines, without a header or
    // leftovers from the earlier file.
    EXPECT_EQ(fs::file_size(company.folder() / "STAT04.DAT"), 5 * payroll::kPayrollLineSize);
    const auto& one = lines[0];
    EXPECT_EQ(one.employee_code.str(), "1");
    // A carried line starts with the hours due under the new norm, not with March's 150.
    EXPECT_EQ(one.hours_worked, 160);
    EXPECT_EQ(one.norm_hours, 160);
    EXPECT_EQ(one.advance, 0);
    EXPECT_EQ(one.salary_percent, 0);
    EXPECT_EQ(one.gross, 0);
    EXPECT_EQ(one.rest_to_pay, 0);
    EXPECT_EQ(one.premiums, 0);
    EXPECT_EQ(one.deductions[3], 0);
    EXPECT_EQ(one.base_salary, 1500);
    EXPECT_EQ(one.payment_place, 2);
    EXPECT_EQ(one.bonus_percent_base[0], 10);
    EXPECT_EQ(one.bonus_fixed[1], 55);
    EXPECT_EQ(lines[1].employee_code.str(), "2");
    EXPECT_EQ(lines[1].hours_worked, 80);         // 4 hours a day of 160
    EXPECT_EQ(lines[2].employee_code.str(), "");  // the deleted slot's gap
    EXPECT_EQ(lines[3].employee_code.str(), "3");
    EXPECT_EQ(lines[3].surname.str(), "NUME3");
    EXPECT_EQ(lines[3].hours_worked, 160);
    EXPECT_EQ(lines[3].part_time_code, '0');
    // Code 4 kept its own line (hours as entered), with March's payment place.
    EXPECT_EQ(lines[4].employee_code.str(), "4");
    EXPECT_EQ(lines[4].hours_worked, 120);
    EXPECT_EQ(lines[4].payment_place, 7);
    EXPECT_EQ(lines[4].norm_hours, 160);
    for (const auto& l : lines) EXPECT_NE(l.employee_code.str(), "99");

    // The employee and income records are read back from disk, since the re-forming changes them
    // along with the payroll file.
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::ReadEmployeeSlot(company.folder(), 0, e, i);
    EXPECT_EQ(i.monthly_history.gross(4), 0);
    EXPECT_EQ(i.monthly_history.advance(4), 0);
    // March's history and March's line both hold 1500, so this check does not tell which of the
    // two the figure is taken from.
    EXPECT_EQ(i.monthly_history.base_salary(4), 1500);
    EXPECT_EQ(i.salary_multiplier, 1);
    EXPECT_EQ(i.payroll_state, '0');
    EXPECT_EQ(e.monthly_deductions[3].values[0], 0);
    EXPECT_EQ(e.monthly_deductions[3].values[4], 0);
    EXPECT_EQ(e.dependants[0].relationship, '3');
    EXPECT_EQ(e.dependants[1].relationship, '2');  // born in 2010, not in 1910
    EXPECT_GT(e.dependants[1].month_units[11], 0);
    // Code 4 already had its line: its records for April are left as they were.
    personnel::ReadEmployeeSlot(company.folder(), 4, e, i);
    EXPECT_EQ(i.monthly_history.gross(4), 999);
    EXPECT_EQ(i.payroll_state, '1');

    // The month index follows the new places.
    ASSERT_EQ(ctx.EmployeeList.size(), 4u);
    for (const auto& entry : ctx.EmployeeList) {
        ASSERT_TRUE(entry.payload);
        EXPECT_EQ(entry.payload->line_index, entry.value) << entry.code();
    }

    // Again: every line is there and is kept as it is.
    const auto before = fixture::ReadBytes(company.folder() / "STAT04.DAT");
    const auto again = Reform(160);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kept, 4u);
    EXPECT_EQ(again->carried + again->added, 0u);
    EXPECT_EQ(fixture::ReadBytes(company.folder() / "STAT04.DAT"), before);
}

// The 200 comes from March's line and must reach both the April line and the April history, where
// it replaces the stale 77.
TEST_F(ReformTest, AdvancesKeptWhenAsked) {
    payroll::ReformOptions options;
    options.keep_advances = true;
    ASSERT_TRUE(Reform(160, options));
    const auto lines = fixture::ReadLines(company.folder() / "STAT04.DAT");
    EXPECT_EQ(lines[0].advance, 200);
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::ReadEmployeeSlot(company.folder(), 0, e, i);
    EXPECT_EQ(i.monthly_history.advance(4), 200);
}

TEST_F(ReformTest, RefusalsLeaveEveryFileAsItWas) {
    // Reads the files afresh at each call. The order of the names matters further down, where
    // before[0] is taken as VENIT.DAT, the employee records.
    const auto snapshot = [&] {
        std::vector<std::vector<std::uint8_t>> files;
        for (const char* name : {"VENIT.DAT", "EVIDE.DAT", "STAT03.DAT", "STAT04.DAT"}) {
            files.push_back(fixture::ReadBytes(company.folder() / name));
        }
        return files;
    };
    const auto before = snapshot();
    // The last case asks for March, which fails because the company has no February lines; the
    // other rows are turned down for the month or the norm itself.
    struct Case {
        int day, month, norm;
        std::string_view message;
    } cases[] = {
        {31, 1, 160, payroll::kJanuaryMessage},         {30, 4, 0, payroll::kBadMonthNormMessage},
        {30, 4, -8, payroll::kBadMonthNormMessage},     {31, 13, 160, payroll::kBadMonthMessage},
        {31, 3, 160, payroll::kNoPreviousMonthMessage},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below demands exactly one message, not merely
        // the right one among several.
        op.messages.clear();
        common::CalendarDate d;
        // The fields are filled one by one, so that month 13 reaches ReformMonth as it stands.
        d.day = static_cast<std::uint16_t>(c.day);
        d.month = static_cast<std::uint16_t>(c.month);
        d.year = 2011;
        EXPECT_FALSE(payroll::ReformMonth(ctx, op, d, c.norm, {})) << c.month;
        EXPECT_EQ(op.messages, std::vector<std::string>{std::string(c.message)}) << c.month;
    }
    EXPECT_EQ(snapshot(), before);

    // No income records while there are employees: asked; Cancel leaves it all.
    fixture::WriteBytes(company.folder() / "EVIDE.DAT", {});
    op.answers.push_back(false);
    EXPECT_FALSE(Reform(160));
    EXPECT_EQ(op.confirmations.back(), payroll::kNoIncomeFileQuestion);
    EXPECT_EQ(fs::file_size(company.folder() / "EVIDE.DAT"), 0u);
    EXPECT_EQ(fixture::ReadBytes(company.folder() / "VENIT.DAT"), before[0]);
    // OK: one income record per employee record.
    op.answers.push_back(true);
    ASSERT_TRUE(Reform(160));
    // Five and not four: the deleted slot has an employee record too, and the two files must stay
    // aligned slot by slot.
    EXPECT_EQ(fs::file_size(company.folder() / "EVIDE.DAT"),
              5 * personnel::kEmployeeIncomeRecordSize);
}

// More slots than the files are read and written in at a time, with lines in
// no order: every line still ends at its employee's slot.
TEST(ReformManySlotsTest, LinesInAnyOrderEndAtTheirSlots) {
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    ScriptedOperator op;
    company::WorkContext ctx;
    ctx.CompanyFolder = company.folder();
    constexpr int kSlots = 700;
    for (int code = 1; code <= kSlots; ++code) {
        company.AddEmployee(Hire(code));
        // Codes run from 1 and slots from 0, so code c sits at slot c - 1. The 999 shows later
        // whose April records were reset.
        company.income(code - 1).monthly_history.gross(4) = 999;
    }
    // March from the last employee down, every third one missing; April's own
    // lines for the even codes, each code's line jumping about the file.
    for (int code = kSlots; code >= 1; --code) {
        if (code % 3 != 0) company.AddLine(3, March(Hire(code), code % 5));
    }
    // 97 and 350 share no factor, so k * 97 % 350 takes each value from 0 to 349 once and each
    // even code gets one line. The order starts 2, 196, 390, 584, 78.
    for (int k = 0; k < kSlots / 2; ++k) {
        const int code = 2 * (1 + (k * 97) % (kSlots / 2));
        // Place 9 cannot come from March, where code % 5 gives 0 to 4, so it marks the line as
        // April's own.
        payroll::PayrollLine own = March(Hire(code), 9);
        own.hours_worked = code % 150;
        company.AddLine(4, own);
    }
    company.Write();
    personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
    common::CalendarDate april;
    common::SetDate(april, 30, 4, 2011);
    ctx.WorkingDate = april;

    const auto r = payroll::ReformMonth(ctx, op, april, 160, {});
    ASSERT_TRUE(r) << (op.messages.empty() ? "" : op.messages.back());
    EXPECT_EQ(r->lines, std::size_t{kSlots});
    EXPECT_EQ(r->kept, std::size_t{kSlots / 2});
    const auto lines = fixture::ReadLines(company.folder() / "STAT04.DAT");
    ASSERT_EQ(lines.size(), std::size_t{kSlots});
    common::RecordFile incomes(personnel::IncomeFile(company.folder()),
                               personnel::kEmployeeIncomeRecordSize,
                               common::RecordFile::Mode::kRead);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = slot + 1;
        const payroll::PayrollLine& line = lines[static_cast<std::size_t>(slot)];
        ASSERT_EQ(line.employee_code.str(), std::to_string(code)) << slot;
        EXPECT_EQ(line.norm_hours, 160) << code;
        const auto income = personnel::DecodeEmployeeIncomeRecord(incomes.Read(slot));
        if (code % 2 == 0) {  // its own line, its records untouched
            EXPECT_EQ(line.hours_worked, code % 150) << code;
            EXPECT_EQ(line.payment_place, 9) << code;
            EXPECT_EQ(income.monthly_history.gross(4), 999) << code;
        } else {  // carried from March, or new
            EXPECT_EQ(line.hours_worked, 160) << code;
            // Code 7 was in March with place 7 % 5 = 2 and keeps it. Code 3 had no March line, so
            // its new line has place 0.
            EXPECT_EQ(line.payment_place, code % 3 != 0 ? code % 5 : 0) << code;
            EXPECT_EQ(income.monthly_history.gross(4), 0) << code;
        }
    }
}

// With no employee file at all, one confirmation is enough to start the company with empty files,
// even though there is no March file to carry from.
TEST(ReformEmptyCompanyTest, OnlyACompanyWithoutEmployeeFilesGetsEmptyFiles) {
    fixture::TempFolder temp;
    ScriptedOperator op;
    company::WorkContext ctx;
    ctx.CompanyFolder = temp.path();
    common::CalendarDate april;
    common::SetDate(april, 30, 4, 2011);
    op.answers = {true};
    const auto r = payroll::ReformMonth(ctx, op, april, 160, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->created_empty_files);
    EXPECT_EQ(op.confirmations,
              std::vector<std::string>{std::string(payroll::kNoRegisterQuestion)});
    for (const char* name : {"VENIT.DAT", "EVIDE.DAT", "STAT04.DAT"}) {
        EXPECT_EQ(common::FileSizeOf(temp.path() / name), 0) << name;
    }
    // Income records without employee records: refused, nothing emptied.
    fixture::WriteBytes(temp.path() / "EVIDE.DAT",
                        std::vector<std::uint8_t>(personnel::kEmployeeIncomeRecordSize, 1));
    op.messages.clear();
    EXPECT_FALSE(payroll::ReformMonth(ctx, op, april, 160, {}));
    EXPECT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(fs::file_size(temp.path() / "EVIDE.DAT"), personnel::kEmployeeIncomeRecordSize);
}

}  // namespace
