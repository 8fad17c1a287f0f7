/*
 * Checks meal tickets from the record layout up to the payroll entry. Loading the rows creates the
 * month's ticket file, ComputeTickets fills it from the hours worked, ApplySeries numbers the
 * tickets, and EnterTicketsInPayroll carries their value into the other income of the employee's
 * history. The rows passed from call to call hold the counts, series and record numbers, while the
 * checks mostly read the files back by offset. Operator questions use up op.answers in the order
 * of the calls.
 */
#include "benefits/meal_tickets.h"

#include <gtest/gtest.h>

#include <functional>

#include "benefit_fixture.h"
#include "benefits/leave_common.h"
#include "benefits/other_values_record.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_transaction.h"
#include "common/record_file.h"
#include "support/all_or_nothing.h"

namespace {

using namespace benefits;
using namespace benefit_test;

// A record has 672 bytes: the code, a reserved stretch, ten first and ten last series numbers, ten
// counts and ten unit values. A text of up to 20 characters takes 21 bytes, so the second
// first-series number is at 111 + 21 = 132 and the tenth last one at 321 + 9 x 21 = 510. Reals
// take 6 bytes, so the tenth count is at 546 + 54 = 600.
TEST(OtherValuesRecord, EveryFieldAtItsOffset) {
    OtherValuesRecord r = NewOtherValuesRecord(7);
    // A value other than zero shows whether the reserved bytes survive both encoding and decoding.
    for (std::size_t i = 7; i < 111; ++i) r.raw[i] = 0xAB;  // reserved: kept
    r.series_first[0] = "1001";
    r.series_first[1] = "X";
    r.series_last[0] = "1021";
    r.series_last[9] = "Z9";
    r.counts[0] = 21;
    r.counts[9] = 3;
    r.unit_values[0] = 8.46;
    const auto bytes = EncodeOtherValuesRecord(r);
    ASSERT_EQ(bytes.size(), 672u);
    const common::ConstBytes b(bytes);
    EXPECT_EQ(common::GetTextStr(b, 0, 6), "7");
    EXPECT_EQ(b[7], 0xAB);
    EXPECT_EQ(b[110], 0xAB);
    EXPECT_EQ(common::GetTextStr(b, 111, 20), "1001");
    EXPECT_EQ(common::GetTextStr(b, 132, 20), "X");
    EXPECT_EQ(common::GetTextStr(b, 321, 20), "1021");
    EXPECT_EQ(common::GetTextStr(b, 321 + 189, 20), "Z9");
    EXPECT_EQ(common::GetReal6(b, 546), 21);
    EXPECT_EQ(common::GetReal6(b, 600), 3);
    EXPECT_NEAR(common::GetReal6(b, 606), 8.46, 1e-9);
    // The bytes between the texts and the counts, and those after the unit values, are written as
    // zero.
    for (std::size_t i = 531; i < 546; ++i) EXPECT_EQ(b[i], 0) << i;
    for (std::size_t i = 666; i < 672; ++i) EXPECT_EQ(b[i], 0) << i;

    const OtherValuesRecord back = DecodeOtherValuesRecord(b);
    EXPECT_EQ(back.series_last[9].str(), "Z9");
    // Encoding the decoded record gives the same bytes again, so reading and rewriting a record
    // loses nothing, the reserved bytes included.
    EXPECT_EQ(EncodeOtherValuesRecord(back), bytes);
    // One byte short of a record is refused, not read in part.
    EXPECT_THROW(DecodeOtherValuesRecord(common::ConstBytes(bytes).first(671)),
                 std::invalid_argument);
    EXPECT_EQ(OtherValuesFileName(3), "ALTE03.DAT");
}

TEST(TicketFigures, CountedFromDaysOrHours) {
    struct Case {
        std::int32_t hours;
        char norm;
        bool by_days;
        double tickets;
    };
    // By hours the count is hours / 8, rounded: 84 gives 10.5 and so 11, 170 gives 21.25 and so
    // 21. By days the divisor is the employee's own daily hours, so 84 at 4 hours a day gives 21.
    // Negative hours give no tickets.
    for (const Case& c : std::vector<Case>{{168, '0', false, 21},
                                           {168, '0', true, 21},
                                           {84, '2', true, 21},   // 4 h a day
                                           {84, '2', false, 11},  // 10.5 by hours
                                           {170, '0', false, 21},
                                           {-8, '0', false, 0}}) {
        TicketRow r;
        r.hours_worked = c.hours;
        r.daily_hours = DailyHours(c.norm);
        EXPECT_EQ(TicketsFor(r, c.by_days), c.tickets) << c.hours << " " << c.norm;
    }
    EXPECT_EQ(DailyHours('6'), 7);
    EXPECT_EQ(DailyHours(' '), 8);
    EXPECT_EQ(TicketValue(21, 8.46), 178);  // 177.66
}

// Lines are added in code order, so rows 0, 1 and 2 are employees 1, 2 and 3, and income slot n
// belongs to employee n + 1.
class TicketsTest : public BenefitTest {
  protected:
    void SetUp() override {
        for (int code = 1; code <= 4; ++code) company.AddEmployee(Hire(code));
        auto line = [&](int code, std::int32_t hours, double percent) {
            auto l = FixtureCompany::LineFor(Hire(code), 1);
            l.hours_worked = hours;
            // A percent of 0 marks a line without a timesheet, which Rows() leaves out by default.
            // Having no hours is a different case: employee 2 stays in the rows, with no tickets.
            l.salary_percent = percent;
            company.AddLine(3, l);
        };
        line(1, 168, 1);
        line(2, 0, 1);  // no hours: no tickets
        line(3, 160, 1);
        line(4, 100, 0);                                          // no timesheet
        company.income(1).monthly_history.other_income(3) = 500;  // typed in the timesheet
        company.Write();
        places.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
        Index();
    }
    // Loading has a side effect: it creates the month's ticket file when there is none.
    std::vector<TicketRow> Rows(bool only_with_timesheet = true) {
        return LoadTicketRows(company.folder(), 3, employees, kAllPaymentPlaces,
                              only_with_timesheet);
    }
    fs::path File() const { return OtherValuesFile(company.folder(), 3); }
    std::vector<std::uint8_t> Record(std::size_t n) { return RecordBytes(File(), 672, n); }
};

TEST_F(TicketsTest, OpeningCreatesTheFileAndListsTheRows) {
    // The size is -1 while the file does not exist and 0 once loading has created it empty.
    EXPECT_EQ(common::FileSizeOf(File()), -1);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(common::FileSizeOf(File()), 0);
    EXPECT_EQ(Rows(false).size(), 4u);
    // With no record to read a value from, the default applies.
    EXPECT_EQ(CurrentUnitValue(Rows()), kDefaultTicketValue);
}

TEST_F(TicketsTest, ComputedTicketsEnterTheOtherIncomeOfTheRowsWithTickets) {
    std::vector<TicketRow> rows = Rows();
    // The answers go to the refused computation, the accepted one, the entry and the cancelling.
    op.answers = {false, true, true, true};
    EXPECT_FALSE(ComputeTickets(company.folder(), 3, rows, false, 8.46, op));
    EXPECT_EQ(common::FileSizeOf(File()), 0);
    ASSERT_TRUE(ComputeTickets(company.folder(), 3, rows, false, 8.46, op));
    EXPECT_EQ(op.confirmations.back(), kComputeTicketsQuestion);
    // Each row gets a record, employee 2 with a count of 0 too, so record n belongs to rows[n].
    ASSERT_EQ(common::FileSizeOf(File()), 3 * 672);
    EXPECT_EQ(common::GetTextStr(Record(0), 0, 6), "1");
    EXPECT_EQ(RealAt(Record(0), 546), 21);
    EXPECT_NEAR(RealAt(Record(0), 606), 8.46, 1e-9);
    EXPECT_EQ(RealAt(Record(2), 546), 20);
    EXPECT_EQ(TicketTotal(rows, 8.46), 178 + 169);  // 177.66 and 169.2, each rounded

    ASSERT_TRUE(EnterTicketsInPayroll(company.folder(), 3, rows, 8.46, op));
    // HistoryAt(10, 3) is 128 + 10 x 84 + 2 x 6 = 980, the other income of March.
    EXPECT_EQ(RealAt(Income(0), HistoryAt(10, 3)), 178);
    EXPECT_EQ(RealAt(Income(1), HistoryAt(10, 3)), 500);  // no tickets: untouched
    EXPECT_EQ(RealAt(Income(2), HistoryAt(10, 3)), 169);

    // Read again, the same values and the same total.
    const std::vector<TicketRow> again = Rows();
    // Rows read again are tied to their existing records, so a later change overwrites them
    // instead of appending.
    EXPECT_EQ(again[0].record, 0);
    EXPECT_EQ(TicketTotal(again, CurrentUnitValue(again)), 347);

    ASSERT_TRUE(CancelTicketsInPayroll(company.folder(), 3, rows, op));
    EXPECT_EQ(op.confirmations.back(), kCancelOtherIncomeQuestion);
    EXPECT_EQ(RealAt(Income(0), HistoryAt(10, 3)), 0);
    // Only rows with tickets are taken back. The 500 typed by hand for employee 2 stays, as it did
    // not come from tickets.
    EXPECT_EQ(RealAt(Income(1), HistoryAt(10, 3)), 500);
    // Cancelling keeps the three records in place but empties their count, unit value and series.
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(RealAt(Record(n), 546), 0);
        EXPECT_EQ(RealAt(Record(n), 606), 0);
        EXPECT_EQ(common::GetTextStr(Record(n), 111, 20), "");
    }
    EXPECT_EQ(op.messages.back(), kCancelledMessage);
}

TEST_F(TicketsTest, SeriesAreNumberedAcrossEmployees) {
    std::vector<TicketRow> rows = Rows();
    op.answers = {true};
    ASSERT_TRUE(ComputeTickets(company.folder(), 3, rows, false, 8.46, op));
    // Returns the next free number: 1001 + 21 + 0 + 20 = 1042.
    EXPECT_EQ(ApplySeries(company.folder(), 3, rows, 1001), 1042);
    EXPECT_EQ(rows[0].series_first, "1001");
    EXPECT_EQ(rows[0].series_last, "1021");
    // No tickets: S to S - 1, and the counter does not move.
    EXPECT_EQ(rows[1].series_first, "1022");
    EXPECT_EQ(rows[1].series_last, "1021");
    EXPECT_EQ(rows[2].series_first, "1022");
    EXPECT_EQ(rows[2].series_last, "1041");
    EXPECT_EQ(common::GetTextStr(Record(2), 111, 20), "1022");
    EXPECT_EQ(common::GetTextStr(Record(2), 321, 20), "1041");
    EXPECT_EQ(common::GetTextStr(Record(1), 111, 20), "1022");
    EXPECT_EQ(common::GetTextStr(Record(1), 321, 20), "1021");
}

TEST_F(TicketsTest, TypedCountsAndSeries) {
    std::vector<TicketRow> rows = Rows();
    // A refused count must not even append a record, so the file stays empty.
    EXPECT_FALSE(
        StoreTicketField(company.folder(), 3, rows[1], TicketField::kCount, "-3", 8.46, op));
    EXPECT_EQ(op.messages.back(), kNegativeTicketsMessage);
    EXPECT_EQ(common::FileSizeOf(File()), 0);

    ASSERT_TRUE(StoreTicketField(company.folder(), 3, rows[1], TicketField::kCount, "5", 8.46, op));
    // The typed series is stored in capitals: a100 becomes A100.
    ASSERT_TRUE(StoreTicketField(company.folder(), 3, rows[1], TicketField::kSeriesFirst, "a100",
                                 8.46, op));
    // A record number is the place in the file, not in the rows: the file was empty, so the second
    // row gets record 0.
    EXPECT_EQ(rows[1].record, 0);  // appended for employee 2
    EXPECT_EQ(common::GetTextStr(Record(0), 0, 6), "2");
    EXPECT_EQ(common::GetTextStr(Record(0), 111, 20), "A100");
    EXPECT_EQ(RealAt(Record(0), 546), 5);

    // Back to no tickets: the series goes too.
    ASSERT_TRUE(StoreTicketField(company.folder(), 3, rows[1], TicketField::kCount, "0", 8.46, op));
    EXPECT_EQ(common::GetTextStr(Record(0), 111, 20), "");
    // The record itself stays when its tickets are gone.
    EXPECT_EQ(common::FileSizeOf(File()), 672);
}

TEST_F(TicketsTest, TheUnitValueGoesToEveryRecord) {
    std::vector<TicketRow> rows = Rows();
    op.answers = {true};
    ComputeTickets(company.folder(), 3, rows, true, 8.46, op);
    // A negative value is refused. The accepted one below is also written to the record of
    // employee 2, who has no tickets.
    EXPECT_FALSE(SetUnitValue(company.folder(), 3, rows, -1, op));
    ASSERT_TRUE(SetUnitValue(company.folder(), 3, rows, 9.5, op));
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(RealAt(Record(n), 606), 9.5);
    EXPECT_EQ(CurrentUnitValue(Rows()), 9.5);
}

TEST_F(TicketsTest, ListsOfTheRowsWithTickets) {
    std::vector<TicketRow> rows = Rows();
    op.answers = {true};
    ComputeTickets(company.folder(), 3, rows, false, 8.46, op);
    ApplySeries(company.folder(), 3, rows, 1001);
    const fs::path xx = company.folder() / "XX";
    const fs::path xls = company.folder() / "XX.XLS";
    const common::ListingIdentity id{"SC ALFA SRL", "J1", "RO1"};
    TicketListTotals pay =
        WriteTicketList(TicketList::kPayList, xx, xls, date, rows, places, id, 8.46);
    // Employee 2 has no tickets and is left out. The value is 178 + 169, each row rounded on its
    // own.
    EXPECT_EQ(pay.rows, 2u);
    EXPECT_EQ(pay.value, 347);
    const std::string text = common::ReadWholeFile(xx);
    EXPECT_NE(text.find("  STAT DE PLATA TICHETE   IN LUNA Martie 2011"), std::string::npos);
    EXPECT_NE(text.find("Loc de plata 1 SEDIU"), std::string::npos);
    EXPECT_NE(text.find("1022"), std::string::npos);
    EXPECT_NE(common::ReadWholeFile(xls).find("NUME1 PRENUME\t"), std::string::npos);

    TicketListTotals table =
        WriteTicketList(TicketList::kNominalTable, xx, xls, date, rows, places, id, 8.46);
    // 21 + 20 tickets.
    EXPECT_EQ(table.count, 41);
    EXPECT_NE(common::ReadWholeFile(xx).find("TOTAL TICHETE"), std::string::npos);
}

// Computed and entered as `tickets --compute --enter` does, in one
// transaction; and each change of many records on its own.
TEST_F(TicketsTest, EveryChangeOfSeveralRecordsIsAllOrNothing) {
    // Both helpers bring their own operator, so the answers do not depend on earlier cases. This
    // one also creates the ticket file, through Rows().
    const auto computed = [&] {
        ScriptedOperator o;
        o.answers = {true};
        std::vector<TicketRow> rows = Rows();
        EXPECT_TRUE(ComputeTickets(company.folder(), 3, rows, false, 8.46, o));
        return rows;
    };
    const auto entered = [&] {
        ScriptedOperator o;
        o.answers = {true};
        EXPECT_TRUE(EnterTicketsInPayroll(company.folder(), 3, computed(), 8.46, o));
    };
    struct Case {
        std::string name;
        std::function<void()> before;  // the month as the operation finds it
        std::function<void()> operation;
    };
    // Each case first brings the month to the state its operation needs. Rows() creates the empty
    // ticket file beforehand, so that creating it is not part of the change under test.
    const std::vector<Case> cases = {
        {"computed, numbered and entered", [&] { Rows(); },
         [&] {
             ScriptedOperator o;
             o.answers = {true, true};
             // The three steps write to the ticket file and the income file. The outer transaction
             // ties them together, so a stop before Commit must leave both as they were.
             common::FileTransaction tx(company.folder(), "TICHETE", 3, "TICHETELE LUNII 03/2011");
             std::vector<TicketRow> rows = Rows();
             ASSERT_TRUE(ComputeTickets(company.folder(), 3, rows, false, 8.46, o));
             ApplySeries(company.folder(), 3, rows, 1001);
             ASSERT_TRUE(EnterTicketsInPayroll(company.folder(), 3, rows, 8.46, o));
             tx.Commit();
         }},
        {"computed", [&] { Rows(); }, [&] { computed(); }},
        {"entered", [&] { computed(); },
         [&] {
             ScriptedOperator o;
             o.answers = {true};
             ASSERT_TRUE(EnterTicketsInPayroll(company.folder(), 3, Rows(), 8.46, o));
         }},
        {"numbered", [&] { computed(); },
         [&] {
             std::vector<TicketRow> rows = Rows();
             ApplySeries(company.folder(), 3, rows, 1);
         }},
        {"valued", [&] { computed(); },
         [&] {
             std::vector<TicketRow> rows = Rows();
             ASSERT_TRUE(SetUnitValue(company.folder(), 3, rows, 9.5, op));
         }},
        {"cancelled", entered,
         [&] {
             ScriptedOperator o;
             o.answers = {true};
             std::vector<TicketRow> rows = Rows();
             ASSERT_TRUE(CancelTicketsInPayroll(company.folder(), 3, rows, o));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the preparation and put back after the check, so that no case sees the
        // files of another.
        const fixture::FolderFiles fresh = fixture::ReadFolder(company.folder());
        c.before();
        fixture::ExpectAllOrNothing(company.folder(), c.operation);
        fixture::RestoreFolder(company.folder(), fresh);
    }
}

TEST_F(TicketsTest, EnteringStopsBeforeAnyChangeOnAnIncomeFileThatCannotBeWritten) {
    // Loaded before the snapshot, because loading creates the ticket file, which would otherwise
    // show up as a difference.
    std::vector<TicketRow> rows = Rows();
    const fixture::FolderFiles before = fixture::ReadFolder(company.folder());
    fs::permissions(personnel::IncomeFile(company.folder()),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Runs without privileges, since a privileged user could write the file in spite of its
    // permissions.
    const fixture::ChildRun run = fixture::RunUnprivileged(company.folder(), [&] {
        ScriptedOperator o;
        o.answers = {true, true};
        common::FileTransaction tx(company.folder(), "TICHETE", 3, "TICHETELE LUNII 03/2011");
        // The computation writes tickets before the entry in the same transaction, so the ticket
        // file has to end unchanged as well, not only EVIDE.DAT.
        ComputeTickets(company.folder(), 3, rows, false, 8.46, o);
        EnterTicketsInPayroll(company.folder(), 3, rows, 8.46, o);
        tx.Commit();
    });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.error.find("EVIDE.DAT: acces interzis"), std::string::npos) << run.error;
    EXPECT_EQ(fixture::Differences(fixture::ReadFolder(company.folder()), before), "");
}

}  // namespace
