/*
 * Checks how advances on salaries are computed, stored, cancelled, copied and listed, working on
 * record files in a test company folder. The fixture writes three employees with March lines and
 * one line for February; a test then loads rows, passes them through an operation and reads the
 * files back at fixed offsets. Computing puts the new advances in the rows in memory, and
 * SaveAdvances must follow to bring them into the payroll lines and the history. A scripted
 * operator answers the questions in order and collects the messages, which lets the refusals be
 * tested too.
 */
#include "benefits/advances.h"

#include <gtest/gtest.h>

#include "benefit_fixture.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "support/all_or_nothing.h"

namespace {

using namespace benefits;
using namespace benefit_test;

// The percent shown is worked back from the rounded advance, so it can differ from the one typed:
// 30 percent of 2555 is 766.5, stored as 767, and 767 / 2555 gives 30.02. A base of 0 must give 0
// both ways, not a division by zero.
TEST(AdvanceFigures, PercentOfTheBaseRoundedToAWholeUnit) {
    struct Case {
        double percent, base, advance, shown_percent;
    };
    for (const Case& c : std::vector<Case>{{30, 2555, 767, 30.02},  // 766.5 rounds up
                                           {30, 1234, 370, 29.98},  // 370.2
                                           {50, 1001, 501, 50.05},
                                           {33.33, 1000, 333, 33.3},
                                           {30, 0, 0, 0}}) {
        const double a = AdvanceForPercent(c.percent, c.base);
        EXPECT_EQ(a, c.advance) << c.percent << " of " << c.base;
        EXPECT_NEAR(AdvancePercentOf(a, c.base), c.shown_percent, 0.005) << c.base;
    }
}

// Zero is judged with a tolerance on both arguments: a percent of 0.005 is still lifted to 1,
// while an advance of 0.004 counts as none. Comparing with exactly 0 would break the second and
// the last check.
TEST(AdvanceFigures, OnlyAPercentOfZeroIsLiftedToOne) {
    EXPECT_EQ(SalaryPercentWithAdvance(0, 1000), 1);
    EXPECT_EQ(SalaryPercentWithAdvance(0.005, 1000), 1);
    EXPECT_EQ(SalaryPercentWithAdvance(0.5, 1000), 0.5);  // a real coefficient
    EXPECT_EQ(SalaryPercentWithAdvance(1, 1000), 1);
    EXPECT_EQ(SalaryPercentWithAdvance(0, 0.004), 0);  // no advance
}

// Employee codes 1 to 3 sit at positions 0 to 2 in the personnel file and in March's lines, so
// Line(1) and Income(1) belong to employee 2. Changing the order of the additions in SetUp would
// shift the positions used in the tests.
class AdvancesTest : public BenefitTest {
  protected:
    void SetUp() override {
        for (int code = 1; code <= 3; ++code) company.AddEmployee(Hire(code));
        // The account is kept in two fields, the first 20 characters and a tail; rows show them
        // joined. Employee 1 is the one with a card account, which the list tests rely on.
        company.employee(0).salary_card = "RO49AAAA1B3100759384";
        company.employee(0).salary_card_tail = "0000";
        auto line = [&](int code, int place, double base, double percent, double advance) {
            auto l = FixtureCompany::LineFor(Hire(code), place);
            l.base_salary = base;
            l.salary_percent = percent;
            l.advance = advance;
            company.AddLine(3, l);
        };
        line(1, 1, 2555, 1, 0);
        // Percent 0 and no advance: the line that an advance must lift to 1. Employee 3 below has
        // the real coefficient 0.5, which must never be lifted.
        line(2, 2, 3000, 0, 0);
        line(3, 2, 1500, 0.5, 200);
        // February holds a line for employee 2 alone, so copying the previous month has one line
        // to copy and two employees without a source.
        company.AddLine(2, [] {
            auto l = FixtureCompany::LineFor(Hire(2), 2);
            l.advance = 900;
            return l;
        }());
        company.Write();
        places.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
        places.AddEntry(2, -1, "", "PUNCT LUCRU", 'C', ' ');
        Index();
    }
    std::vector<AdvanceRow> Rows(std::int32_t place = kAllPaymentPlaces) {
        return LoadAdvanceRows(company.folder(), 3, employees, place);
    }
    // Loads the rows anew on each call, so the result reflects what is in the files now. A missing
    // code is reported with ADD_FAILURE because the ASSERT macros cannot be used in a function
    // that returns a value; the caller goes on with an empty row.
    AdvanceRow RowOf(int code) {
        for (const AdvanceRow& r : Rows()) {
            if (r.code == code) return r;
        }
        ADD_FAILURE() << "no row " << code;
        return {};
    }
};

TEST_F(AdvancesTest, RowsCarryTheLineAndTheCardAccount) {
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const AdvanceRow one = RowOf(1);
    EXPECT_EQ(one.base_salary, 2555);
    EXPECT_EQ(one.card, "RO49AAAA1B31007593840000");
    EXPECT_EQ(Rows(2).size(), 2u);
}

TEST_F(AdvancesTest, ATypedAdvanceIsStoredInTheLineAndTheHistoryAndLiftsAZeroPercent) {
    AdvanceRow two = RowOf(2);
    // One call must change three places: the advance and the percent in the payroll line, and the
    // advance for March in the income file's history.
    ASSERT_TRUE(StoreAdvanceValue(company.folder(), 3, two, AdvanceField::kAdvance, 999.6, op));
    const auto line = Line(1);
    EXPECT_EQ(RealAt(line, 96), 1000);  // advance, a whole unit
    EXPECT_EQ(RealAt(line, 402), 1);    // salary percent 0 -> 1
    EXPECT_EQ(RealAt(Income(1), HistoryAt(11, 3)), 1000);

    AdvanceRow three = RowOf(3);
    ASSERT_TRUE(StoreAdvanceValue(company.folder(), 3, three, AdvanceField::kAdvance, 400, op));
    EXPECT_EQ(RealAt(Line(2), 402), 0.5);  // kept

    // The base salary goes through the same store, but to its own offset in the line and to
    // history column 13, where the advance uses 11.
    ASSERT_TRUE(StoreAdvanceValue(company.folder(), 3, three, AdvanceField::kBaseSalary, 1800, op));
    EXPECT_EQ(RealAt(Line(2), 90), 1800);
    EXPECT_EQ(RealAt(Income(2), HistoryAt(13, 3)), 1800);
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(AdvancesTest, ANegativeAdvanceIsRefusedAndNothingChanges) {
    const auto before = fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3));
    const auto income = fixture::ReadBytes(personnel::IncomeFile(company.folder()));
    AdvanceRow one = RowOf(1);
    EXPECT_FALSE(StoreAdvanceValue(company.folder(), 3, one, AdvanceField::kAdvance, -5, op));
    std::vector<AdvanceRow> rows = Rows();
    EXPECT_FALSE(ComputeAdvancesByAmount(company.folder(), 3, rows, -100, op));
    EXPECT_FALSE(ComputeAdvancesByPercent(company.folder(), 3, rows, -10, op));
    // The typed value, the amount and the percent are each refused with the same message, hence
    // three copies. The rows in memory must stay as loaded as well, not just the two files.
    EXPECT_EQ(op.messages, std::vector<std::string>(3, std::string(kNegativeAdvanceMessage)));
    EXPECT_EQ(rows[0].advance, 0);
    EXPECT_EQ(fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3)), before);
    EXPECT_EQ(fixture::ReadBytes(personnel::IncomeFile(company.folder())), income);
}

// The computation passes each line through the store without a new value: a
// line whose stored advance is not 0 is paid; saving leaves the percent alone.
TEST_F(AdvancesTest,
       ComputingAppliesThePaidAdvanceRuleToTheStoredAdvanceAndSavingLeavesThePercent) {
    const auto before = fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3));
    std::vector<AdvanceRow> rows = Rows();
    // The results are 30 percent of 2555, 3000 and 1500: 767 after rounding, 900 and 450. They
    // exist only in the rows until SaveAdvances is called.
    ASSERT_TRUE(ComputeAdvancesByPercent(company.folder(), 3, rows, 30, op));
    EXPECT_EQ(rows[0].advance, 767);
    EXPECT_EQ(rows[1].advance, 900);
    EXPECT_EQ(rows[2].advance, 450);
    // No line had an advance with percent 0: nothing to write.
    EXPECT_EQ(fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3)), before);

    // Answers are used in order: the first save is declined and must leave the file alone, the
    // second is accepted with the same rows.
    op.answers = {false, true};
    EXPECT_FALSE(SaveAdvances(company.folder(), 3, rows, op));
    EXPECT_EQ(op.confirmations.back(), kSaveAdvancesQuestion);
    EXPECT_EQ(fixture::ReadBytes(payroll::PayrollFile(company.folder(), 3)), before);

    ASSERT_TRUE(SaveAdvances(company.folder(), 3, rows, op));
    EXPECT_EQ(RealAt(Line(0), 96), 767);
    EXPECT_EQ(RealAt(Line(1), 96), 900);
    EXPECT_EQ(RealAt(Line(1), 402), 0);  // no timesheet: still out of the payroll
    EXPECT_EQ(RealAt(Line(2), 402), 0.5);
    EXPECT_EQ(RealAt(Income(1), HistoryAt(11, 3)), 900);

    // Employee 2 now holds an advance: the next computation lifts his percent.
    rows = Rows();
    // The percent rule looks at the advance already stored, 900 for employee 2, not at the new
    // 250. This is why his percent is lifted now and was not at the first computation, and why the
    // percent reaches the file before the new advance does.
    ASSERT_TRUE(ComputeAdvancesByAmount(company.folder(), 3, rows, 250.4, op));
    EXPECT_EQ(rows[2].advance, 250);
    EXPECT_EQ(rows[1].salary_percent, 1);
    EXPECT_EQ(RealAt(Line(1), 402), 1);
    EXPECT_EQ(RealAt(Line(1), 96), 900);  // the advance itself waits for saving
    EXPECT_EQ(RealAt(Line(2), 402), 0.5);
}

TEST_F(AdvancesTest, CancellingClearsTheAdvancesOfThePlace) {
    op.answers = {false, true};
    EXPECT_FALSE(CancelAdvances(company.folder(), 3, employees, 2, op));
    EXPECT_EQ(op.confirmations.back(), "Sigur doriti anulare avansuri la luna 3?");
    EXPECT_EQ(RealAt(Line(2), 96), 200);

    // Employee 1 is paid at place 1. Without an advance of his own, the last check could not tell
    // a cancellation limited to place 2 from one that clears all places.
    AdvanceRow one = RowOf(1);
    ASSERT_TRUE(StoreAdvanceValue(company.folder(), 3, one, AdvanceField::kAdvance, 500, op));
    ASSERT_TRUE(CancelAdvances(company.folder(), 3, employees, 2, op));
    EXPECT_EQ(RealAt(Line(2), 96), 0);
    EXPECT_EQ(RealAt(Line(0), 96), 500);  // another place
}

TEST_F(AdvancesTest, CopyingAsksAndUpdatesTheHistory) {
    op.answers = {false, true};
    EXPECT_FALSE(CopyPreviousAdvances(company.folder(), date, employees, op));
    EXPECT_EQ(op.confirmations.back(), kCopyAdvancesQuestion);
    EXPECT_EQ(RealAt(Line(2), 96), 200);

    ASSERT_TRUE(CopyPreviousAdvances(company.folder(), date, employees, op));
    // February's 900 replaces the 0 in employee 2's March line, and the history in the income file
    // must follow.
    EXPECT_EQ(RealAt(Line(1), 96), 900);
    EXPECT_EQ(RealAt(Income(1), HistoryAt(11, 3)), 900);
    EXPECT_EQ(RealAt(Line(2), 96), 200);  // 3 had no line in February: kept
}

TEST_F(AdvancesTest, TheCardAccountIsSplitOverItsTwoFields) {
    AdvanceRow two = RowOf(2);
    // The text has 30 characters and the two fields hold 20 + 8, so after conversion to capitals
    // the final 99 is dropped. The row in memory must show the stored 28 characters, not what was
    // typed.
    ASSERT_TRUE(StoreCardAccount(company.folder(), two, "ro12bank0000111122223333xyzw99"));
    const auto e = Employee(1);
    EXPECT_EQ(common::GetTextStr(e, 64, 20), "RO12BANK000011112222");
    EXPECT_EQ(common::GetTextStr(e, 127, 8), "3333XYZW");
    EXPECT_EQ(two.card, "RO12BANK0000111122223333XYZW");
}

TEST_F(AdvancesTest, ListsHoldThePaidAdvancesByPlaceWithTheirTotals) {
    AdvanceRow one = RowOf(1);
    AdvanceRow two = RowOf(2);
    StoreAdvanceValue(company.folder(), 3, one, AdvanceField::kAdvance, 767, op);
    StoreAdvanceValue(company.folder(), 3, two, AdvanceField::kAdvance, 900, op);
    const common::ListingIdentity id{"SC ALFA SRL", "J12/1/2001", "RO1"};

    // The total is 767 + 900 plus the 200 that employee 3 has from the fixture, which makes 1867
    // for three employees.
    AdvanceListTotals all = WriteAdvanceLists(company.folder(), date, employees, places, id, {});
    EXPECT_EQ(all.total, 1867);
    EXPECT_EQ(all.employees, 3u);
    const std::string list = common::ReadWholeFile(common::FileIn(company.folder(), "AVANS.LST"));
    EXPECT_NE(list.find("  STAT DE PLATA A AVANSURILOR  IN  LUNA Martie 2011"), std::string::npos);
    EXPECT_NE(list.find(" LOC PLATA 2 PUNCT LUCRU"), std::string::npos);
    EXPECT_NE(list.find("CONT CARD RO49AAAA1B31007593840000 Avans card"), std::string::npos);
    const std::string summary =
        common::ReadWholeFile(common::FileIn(company.folder(), "CENAV.LST"));
    EXPECT_NE(summary.find(" TOTAL GENERAL "), std::string::npos);
    EXPECT_NE(summary.find("1100"), std::string::npos);  // place 2: 900 + 200

    // Cash leaves out employee 1, who has a card account: 900 + 200 = 1100. That is the same sum
    // as place 2, because both employees without a card are paid there.
    EXPECT_EQ(WriteAdvanceLists(company.folder(), date, employees, places, id,
                                {AdvanceListKind::kCash, false})
                  .total,
              1100);
    EXPECT_EQ(WriteAdvanceLists(company.folder(), date, employees, places, id,
                                {AdvanceListKind::kCard, true})
                  .employees,
              0u);

    // Here the selection is the opposite one: only employee 1 has an account to transfer to, so
    // the total is his 767.
    AdvanceListTotals card = WriteAdvanceCardTransfers(company.folder(), date, employees, id, {});
    EXPECT_EQ(card.total, 767);
    const std::string stat = common::ReadWholeFile(common::FileIn(company.folder(), "STAT.LST"));
    EXPECT_NE(stat.find("STAT DE VIRAMENT DREPTURI BANESTI PE LUNA Martie 2011"),
              std::string::npos);
    EXPECT_NE(stat.find("TOTAL VIRAMENTE PE CARD"), std::string::npos);
    EXPECT_EQ(WriteAdvanceCardTransfers(company.folder(), date, employees, id,
                                        {AdvanceListKind::kAll, true})
                  .employees,
              0u);
}

// Every change of many records: a kill at any step leaves every file old or
// new, a failure before the renames leaves every byte.
TEST_F(AdvancesTest, EveryChangeOfSeveralRecordsIsAllOrNothing) {
    // Gives each run of a change its own operator with unused answers. The changes can be run more
    // than once, and a shared operator would have spent its answers after the first run.
    const auto yes = [] {
        ScriptedOperator o;
        o.answers = {true, true};
        return o;
    };
    fixture::ExpectEachAllOrNothing(
        company.folder(),
        {
            {"computed and saved",
             [&] {
                 // The operator and the rows are made inside the lambda, so each run starts from
                 // the files as they are at that moment and not from rows left by an earlier run.
                 ScriptedOperator o = yes();
                 std::vector<AdvanceRow> rows = Rows();
                 ASSERT_TRUE(ComputeAdvancesByPercent(company.folder(), 3, rows, 40, o));
                 ASSERT_TRUE(SaveAdvances(company.folder(), 3, rows, o));
             }},
            {"typed",
             [&] {
                 ScriptedOperator o = yes();
                 AdvanceRow two = RowOf(2);
                 ASSERT_TRUE(
                     StoreAdvanceValue(company.folder(), 3, two, AdvanceField::kAdvance, 700, o));
             }},
            {"cancelled",
             [&] {
                 ScriptedOperator o = yes();
                 ASSERT_TRUE(CancelAdvances(company.folder(), 3, employees, kAllPaymentPlaces, o));
             }},
            {"copied",
             [&] {
                 ScriptedOperator o = yes();
                 ASSERT_TRUE(CopyPreviousAdvances(company.folder(), date, employees, o));
             }},
        });
}

TEST_F(AdvancesTest, SavingStopsBeforeAnyChangeOnARefusedRow) {
    const fixture::FolderFiles before = fixture::ReadFolder(company.folder());
    std::vector<AdvanceRow> rows = Rows();
    for (AdvanceRow& r : rows) r.advance = 100;
    op.answers = {true, true};

    // The refused row is the last one. Rows 0 and 1 carry a valid 100, so a save that wrote while
    // still checking would have changed their lines by the time it reached this one.
    rows[2].advance = -5;
    EXPECT_FALSE(SaveAdvances(company.folder(), 3, rows, op));
    EXPECT_EQ(op.messages.back(), kNegativeAdvanceMessage);
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company.folder()), before), "");

    // Another program moved the lines since they were read: line 1 now holds employee 3.
    rows[2].advance = 100;
    company.line(3, 1) = FixtureCompany::LineFor(Hire(3), 2);
    company.line(3, 2) = FixtureCompany::LineFor(Hire(2), 2);
    company.Write();
    // A new snapshot is needed because the swap itself changed the payroll file.
    const fixture::FolderFiles moved = fixture::ReadFolder(company.folder());
    try {
        // This refusal comes as a FileError and not as a false result, so reaching the next line
        // means that the save went through.
        SaveAdvances(company.folder(), 3, rows, op);
        ADD_FAILURE() << "saved over another employee's line";
    } catch (const common::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("STAT03.DAT NU ESTE A MARCII 2"), std::string::npos)
            << e.what();
    }
    // Line 0 not written either.
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company.folder()), moved), "");
}

TEST_F(AdvancesTest, AnIncomeFileThatCannotBeWrittenStopsSavingBeforeAnyChange) {
    const fixture::FolderFiles before = fixture::ReadFolder(company.folder());
    // Only the income file is made read-only; the payroll file can still be written. A save that
    // started with the payroll lines would therefore leave them changed, and the last check would
    // show it.
    fs::permissions(personnel::IncomeFile(company.folder()),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permission bits do not stop the root user, so the save runs in a child process without those
    // rights. Its rows and operator do not come back to the test, which judges the run by its exit
    // code, error text and the files.
    const fixture::ChildRun run = fixture::RunUnprivileged(company.folder(), [&] {
        ScriptedOperator o;
        o.answers = {true};
        std::vector<AdvanceRow> rows = Rows();
        ComputeAdvancesByPercent(company.folder(), 3, rows, 40, o);
        // The result is not checked here: the failed save ends the child, which is seen below as
        // exit code 1 and an error naming EVIDE.DAT.
        SaveAdvances(company.folder(), 3, rows, o);
    });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.error.find("EVIDE.DAT: acces interzis"), std::string::npos) << run.error;
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company.folder()), before), "");
}

}  // namespace
