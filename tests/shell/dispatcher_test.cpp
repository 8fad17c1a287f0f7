/*
 * Checks which modules the shell may start and how the working date and month are typed in.
 * CheckModule() returns a gate, and the tests compare that gate together with the messages left
 * for the operator, since some refusals speak and others are silent. The module table and the
 * board's controls are checked against each other, so that a control cannot lead to a pair without
 * a module. The last tests cover the working fields, where a refused text must leave the date, the
 * month and the year as they were.
 */
#include "shell/dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/calendar_date.h"
#include "common/journal.h"
#include "common/paths.h"
#include "company/work_context.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using shell::ModuleGate;

namespace {

class DispatcherTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        folder_ = temp_.path();
        ctx_.CompanyFolder = folder_;
        // The date and the month number are separate fields and must agree; the payroll file made
        // below carries the same month, 07.
        common::SetDate(ctx_.WorkingDate, 31, 7, 2011);
        ctx_.WorkingMonth = 7;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One byte is enough, as these checks need the month's file to be there and do not read a line
    // from it. The temporary stream closes the file at the end of the statement.
    void AddMonthPayroll() { std::ofstream(folder_ / "STAT07.DAT").put('\0'); }
    void AddEmployee() { ctx_.EmployeeList.AddEntry(1, 0, "C", "POPESCU ION", ' ', ' '); }

    fs::path folder_;
    company::WorkContext ctx_;
    ScriptedOperator op_;
};

TEST_F(DispatcherTest, PayrollCheckComesBeforeTheEmployeeCheck) {
    // Empty list and no STAT07.DAT: only the payroll message.
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 1, 4), ModuleGate::kNoMonthPayroll);
    EXPECT_EQ(op_.messages, (std::vector<std::string>{"Reformati statul din contextul anterior"}));

    // With the payroll file in place and the list still empty, the same call gets one step further
    // and stops at the employees.
    AddMonthPayroll();
    op_.messages.clear();
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 1, 4), ModuleGate::kNoEmployees);
    EXPECT_EQ(op_.messages, (std::vector<std::string>{"NU ATI INTRODUS EVIDENTA"}));

    AddEmployee();
    op_.messages.clear();
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 1, 4), ModuleGate::kOpen);
    EXPECT_TRUE(op_.messages.empty());
}

TEST_F(DispatcherTest, EachGroupChecksWhatItNeeds) {
    // Without payroll file and without employees.
    struct Case {
        int group;
        int kind;
        ModuleGate gate;
    } cases[] = {
        {0, 1, ModuleGate::kOpen},           {7, 1, ModuleGate::kOpen},
        {7, 2, ModuleGate::kOpen},           {7, 3, ModuleGate::kOpen},
        {1, 8, ModuleGate::kNoMonthPayroll}, {2, 1, ModuleGate::kNoMonthPayroll},
        {4, 3, ModuleGate::kNoMonthPayroll}, {3, 1, ModuleGate::kNoEmployees},
        {5, 2, ModuleGate::kNoEmployees},    {6, 1, ModuleGate::kNoEmployees},
    };
    // Each pair meets the same state, so the gate shows which check its group makes first. Only
    // gates are compared; the messages pile up in op_ and are not looked at.
    for (const Case& c : cases) {
        EXPECT_EQ(shell::CheckModule(ctx_, op_, c.group, c.kind), c.gate)
            << c.group << "," << c.kind;
    }
}

// A closed month: the windows that change it open with the closing shown
// (for their lists); the others say nothing of it.
TEST_F(DispatcherTest, AClosedMonthIsToldByTheWindowsThatChangeIt) {
    AddMonthPayroll();
    AddEmployee();
    // Fatal on failure, because with an open month the first loop would report a missing message
    // for each pair and hide the real reason.
    ASSERT_TRUE(common::CloseMonth(folder_, 7, 2011));
    // The first element names the type and the others are converted to it. The gate stays open for
    // all of these pairs: the closing is told but does not stop the window from opening.
    for (const auto& [group, kind] :
         {std::pair{1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 12}, {0, 2}, {7, 1}}) {
        op_.messages.clear();
        EXPECT_EQ(shell::CheckModule(ctx_, op_, group, kind), ModuleGate::kOpen);
        ASSERT_EQ(op_.messages.size(), 1u) << group << "," << kind;
        // Only the start is compared, up to the word before the closing's own details.
        EXPECT_EQ(op_.messages[0].rfind("LUNA 07/2011 ESTE INCHISA DE ", 0), 0u) << op_.messages[0];
    }
    // The payroll window tells it itself; listings and company data not at all.
    for (const auto& [group, kind] : {std::pair{1, 4}, {1, 11}, {4, 1}, {7, 2}, {2, 2}}) {
        op_.messages.clear();
        EXPECT_EQ(shell::CheckModule(ctx_, op_, group, kind), ModuleGate::kOpen);
        EXPECT_TRUE(op_.messages.empty()) << group << "," << kind;
    }
}

TEST_F(DispatcherTest, OperatorsNomenclatureFollowsTheAccessRuleSilently) {
    // An employee is needed because group 3 would otherwise stop at the empty list. No payroll
    // file is made, since group 3 does not ask for one.
    AddEmployee();
    ctx_.OperatorsFilePresent = true;
    ctx_.RestrictOperatorEditing = true;
    ctx_.CurrentOperator.level = 20;
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 3, 2), ModuleGate::kDenied);
    EXPECT_TRUE(op_.messages.empty());
    // A denied module still counts as run for the steps that follow it, although its window does
    // not open.
    EXPECT_TRUE(shell::RunsAfterSteps(ModuleGate::kDenied));
    // Level 20 is refused and level 50 is let in; the exact limit between them is not fixed by
    // this test.
    ctx_.CurrentOperator.level = 50;
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 3, 2), ModuleGate::kOpen);
    // The rule belongs to 3,2 only.
    ctx_.CurrentOperator.level = 0;
    EXPECT_EQ(shell::CheckModule(ctx_, op_, 3, 1), ModuleGate::kOpen);
}

TEST(DispatcherTable, EveryControlStartsAKnownPairAndSettingsAreInPlace) {
    std::set<std::pair<int, int>> pairs;
    for (const auto& m : shell::ModuleTable()) {
        // insert() gives false in second when the pair is already there, so a group and kind
        // listed twice fails here with its numbers.
        EXPECT_TRUE(pairs.insert({m.group, m.kind}).second) << m.group << "," << m.kind;
        // CheckModule() does answer for group 6, as in the cases above, but the table has no
        // module for it and FindModule() gives null.
        EXPECT_NE(m.group, 6);
    }
    EXPECT_EQ(pairs.size(), 26u);
    for (const auto& c : shell::BoardControls()) {
        // Controls with these actions start a module, so each must have its pair in the table. The
        // pair of a control with another action is not looked up.
        if (c.action == shell::BoardAction::kOpenModule ||
            c.action == shell::BoardAction::kOpenCompanyData ||
            c.action == shell::BoardAction::kNewCompany) {
            EXPECT_NE(shell::FindModule(c.group, c.kind), nullptr) << c.caption;
        }
    }
    EXPECT_EQ(shell::FindModule(6, 1), nullptr);
    EXPECT_EQ(shell::FindModule(1, 9)->setting_text, "LICHIDARE");
    EXPECT_EQ(shell::FindModule(1, 13)->setting_text, "L");
    EXPECT_EQ(shell::FindModule(2, 1)->setting_text, " ");
    EXPECT_EQ(shell::FindModule(5, 3)->nomenclator_kind, 3);

    company::WorkContext ctx;
    // Addresses are compared: the result has to be the context's own list and not a copy, or
    // changes made through it would be lost.
    EXPECT_EQ(shell::NomenclatorList(ctx, 1), &ctx.CorList);
    EXPECT_EQ(shell::NomenclatorList(ctx, 2), &ctx.PaymentPlaceList);
    EXPECT_EQ(shell::NomenclatorList(ctx, 3), &ctx.HealthHouseList);
}

TEST(WorkingFields, MonthSetsTheMonthsLastDayAndOutOfRangeIsRefused) {
    company::WorkContext ctx;
    ScriptedOperator op;
    // The day is not the last of the month, and the year is a leap one. Typing 2 must move the day
    // to the end of February and keep the year, which gives 29.02.2012.
    common::SetDate(ctx.WorkingDate, 15, 3, 2012);
    ctx.WorkingMonth = 3;
    struct Case {
        const char* text;
        const char* date;
    } cases[] = {{"7", "31.07.2012"}, {"2", "29.02.2012"}, {" 11 ", "30.11.2012"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(shell::SetWorkingMonthFromText(ctx, op, c.text));
        EXPECT_EQ(shell::WorkingDateText(ctx), c.date);
    }
    // The same text in a common year: 2 now gives 28.02.2011.
    common::SetDate(ctx.WorkingDate, 1, 1, 2011);
    EXPECT_TRUE(shell::SetWorkingMonthFromText(ctx, op, "2"));
    EXPECT_EQ(shell::WorkingDateText(ctx), "28.02.2011");
    EXPECT_TRUE(op.messages.empty());

    for (const char* bad : {"13", "0", "-1", "abc"}) {
        EXPECT_FALSE(shell::SetWorkingMonthFromText(ctx, op, bad)) << bad;
        // The month and the date are still those of the last accepted text, 2, so a refused text
        // changes neither of them.
        EXPECT_EQ(ctx.WorkingMonth, 2);
        EXPECT_EQ(shell::WorkingDateText(ctx), "28.02.2011");
    }
    // Four refused texts, one message each.
    EXPECT_EQ(op.messages.size(), 4u);
    EXPECT_EQ(op.messages[0], "LUNA TREBUIE SA FIE INTRE 1 SI 12");
}

TEST(WorkingFields, DateTextSetsYearAndMonthAndAFunctionResetsToTheMonthEnd) {
    company::WorkContext ctx;
    ScriptedOperator op;
    // One-digit months and two-digit years are accepted: 15.3.10 is read as 15.03.2010, and the
    // month and year fields follow the date.
    EXPECT_TRUE(shell::SetWorkingDateFromText(ctx, op, "15.3.10"));
    EXPECT_EQ(shell::WorkingDateText(ctx), "15.03.2010");
    EXPECT_EQ(ctx.WorkingMonth, 3);
    EXPECT_EQ(ctx.WorkingYear, 2010);
    EXPECT_EQ(shell::WorkingMonthText(ctx), "3");

    // Only the day moves: 15.03.2010 becomes 31.03.2010, while the month and the year stay.
    shell::ResetWorkingDateToMonthEnd(ctx);
    EXPECT_EQ(shell::WorkingDateText(ctx), "31.03.2010");

    EXPECT_TRUE(shell::SetWorkingDateFromText(ctx, op, "10.02.2008"));
    shell::ResetWorkingDateToMonthEnd(ctx);
    EXPECT_EQ(shell::WorkingDateText(ctx), "29.02.2008");
    EXPECT_TRUE(op.messages.empty());
}

TEST(WorkingFields, ATextThatIsNotARealDateIsRefusedAndTheDateStays) {
    company::WorkContext ctx;
    ScriptedOperator op;
    // The starting date is a leap day, so a refused text that altered the year or the length of
    // February would be noticed.
    ASSERT_TRUE(shell::SetWorkingDateFromText(ctx, op, "29.02.2012"));
    for (const char* bad :
         {"", "abc", "00.00.0000", "32.13.2011", "31.04.2011", "0.3.2011", "29.02.2011", "15.03"}) {
        EXPECT_FALSE(shell::SetWorkingDateFromText(ctx, op, bad)) << bad;
        EXPECT_EQ(shell::WorkingDateText(ctx), "29.02.2012") << bad;
        EXPECT_EQ(ctx.WorkingMonth, 2);
        EXPECT_EQ(ctx.WorkingYear, 2012);
        // The table of month lengths is shared by the whole program, with February at index 1.
        // Trying 29.02.2011 needs the length for 2011, and the refusal must leave 29 in place for
        // the date that stays, which is in 2012.
        EXPECT_EQ(common::MonthLengths[1], 29) << bad;
    }
    EXPECT_EQ(op.messages.size(), 8u);
    EXPECT_EQ(op.messages[0], shell::kNotADateMessage);
}

}  // namespace
