/*
 * Checks how a month's attendance sheet gets its one-character day marks, and how those marks
 * reach the printed and the tab-separated listing. The mark tests need nothing but a holiday list:
 * a calendar is built from it and the resulting marks are compared with it. The listing tests
 * share a small April 2011 company that the fixture writes to disk and then indexes. Each of them
 * loads rows from that folder, and those about the listing write it to a file and read the text
 * back.
 */
#include "benefits/timesheet_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "benefit_fixture.h"
#include "common/record_file.h"

namespace {

using namespace benefits;
using namespace benefit_test;

const fs::path kHolidays = fs::path(SALARII_SOURCE_DIR) / "data" / "sarb_leg.txt";

payroll::MonthCalendar Calendar(int month, int year) {
    return payroll::BuildMonthCalendar(month, year, payroll::ReadLegalHolidays(kHolidays));
}

// Sets the hours worked to the employee's own norm, which a completed month needs before its
// workdays are filled in. The cases change one thing at a time from here, so a different mark can
// be traced to that one change.
SheetRow FullMonth(std::int32_t norm, char part_time = '0') {
    SheetRow r;
    r.part_time_code = part_time;
    r.salary_percent = 1;
    r.norm_hours = norm;
    r.hours_worked = payroll::PartTimeNorm(norm, part_time);
    return r;
}

// Each expected string has 31 characters, with a blank past the month's end. A legal holiday wins
// over the weekend: Sunday 24 April 2011 is L, not X. Part-time code 2 turns the daily 8 into 4.
TEST(SheetMarks, TheShippedCalendarsOfDecemberAndApril2011) {
    struct Case {
        int month;
        SheetRow row;
        bool completed;
        std::string marks;
    };
    // The 10th is a Sunday: the workdays before it get 0 and the 8s start on Monday the 11th.
    SheetRow hired = FullMonth(160);
    hired.hire = {10, 4, 2011};
    // The 18th and 19th still get 8, but the leaving day itself is already 0.
    SheetRow left = FullMonth(160);
    left.leave = {20, 4, 2011};
    // 120 hours against a norm of 160 do not tell which days were missed, so the workdays stay
    // blank while X and L remain.
    SheetRow short_month = FullMonth(160);
    short_month.hours_worked = 120;
    // 0.004 is not zero, yet it must count as no timesheet, so a plain comparison with 0 would not
    // pass this case.
    SheetRow no_timesheet = FullMonth(160);
    no_timesheet.salary_percent = 0.004;
    // A leave date in April of the year before must not touch April 2011. Comparing day and month
    // alone would put 0 from the 20th on.
    SheetRow left_earlier_year = FullMonth(160);
    left_earlier_year.leave = {20, 4, 2010};
    for (const Case& c : std::vector<Case>{
             {12, FullMonth(160), true, "L8XX88888XX88888XX88888XLL8888X"},
             {4, FullMonth(160), true, "8XX88888XX88888XX88888XLL8888X "},  // no day 31
             {4, FullMonth(160, '2'), true, "4XX44444XX44444XX44444XLL4444X "},
             {4, hired, true, "0XX00000XX88888XX88888XLL8888X "},
             {4, left, true, "8XX88888XX88888XX88000XLL0000X "},
             {4, left_earlier_year, true, "8XX88888XX88888XX88888XLL8888X "},
             {4, short_month, true, " XX     XX     XX     XLL    X "},
             {4, FullMonth(160), false, " XX     XX     XX     XLL    X "},
             {4, no_timesheet, true, " XX     XX     XX     XLL    X "},
         }) {
        const payroll::MonthCalendar cal = Calendar(c.month, 2011);
        EXPECT_EQ(ProposedMarks(cal, c.row, c.completed), c.marks) << c.month << " " << c.marks;
    }
}

// A holiday line starts with day and month. 3104 names a day April does not have, 1404 lacks its
// last column and leaves the 14th at 8, and 1504 turns the 15th into L. This list replaces the
// shipped one, so the 24th and 25th are X and 8 here.
TEST(SheetMarks, ShortHolidayLinesAndDaysPastTheMonthAreSkipped) {
    fixture::TempFolder temp;
    const fs::path file = temp.path() / "sarb_leg.txt";
    common::WriteLinesAtomic(file, {"3104      2011      2011  past the end",
                                    "1404      2011",  // short
                                    "1504      2011      2011  a Friday"});
    const payroll::MonthCalendar cal =
        payroll::BuildMonthCalendar(4, 2011, payroll::ReadLegalHolidays(file));
    EXPECT_EQ(ProposedMarks(cal, FullMonth(160), true), "8XX88888XX8888LXX88888XX88888X ");
}

// Typed text gives its first letter in upper case, so "co" becomes C, and empty text gives a
// blank. A day outside the month gives a blank too, whatever was typed.
TEST(SheetMarks, ATypedDayKeepsTheCalendarsLetters) {
    const payroll::MonthCalendar cal = Calendar(4, 2011);
    EXPECT_EQ(EditedMark(cal, 25, "8"), 'L');
    EXPECT_EQ(EditedMark(cal, 2, "8"), 'X');
    EXPECT_EQ(EditedMark(cal, 4, "co"), 'C');
    EXPECT_EQ(EditedMark(cal, 4, ""), ' ');
    EXPECT_EQ(EditedMark(cal, 31, "8"), ' ');  // past the month's end
    EXPECT_EQ(EditedMark(cal, 0, "8"), ' ');
}

class SheetTest : public BenefitTest {
  protected:
    payroll::MonthCalendar cal = Calendar(4, 2011);
    // The three employees cover a full month (160 of 160 hours), a short one (100 of 160) and no
    // timesheet. The history changes have to precede Write, because the tests load their rows from
    // the folder.
    void SetUp() override {
        for (int code = 1; code <= 3; ++code) company.AddEmployee(Hire(code));
        auto line = [&](int code, int place, std::int32_t hours, double percent) {
            auto l = FixtureCompany::LineFor(Hire(code), place);
            l.norm_hours = 160;
            l.hours_worked = hours;
            l.salary_percent = percent;
            l.occupation_code = "251201";
            company.AddLine(4, l);
        };
        line(1, 1, 160, 1);
        line(2, 2, 100, 1);
        line(3, 2, 0, 0);                                       // no timesheet
        company.income(0).monthly_history.hours_worked(4) = 0;  // a re-formed month
        company.income(1).monthly_history.vacation_hours(4) = 24;
        company.income(1).monthly_history.sick_hours(4) = 0.05;
        company.Write();
        places.AddEntry(1, -1, "", "SEDIU", 'C', ' ');
        places.AddEntry(2, -1, "", "ATELIER", 'C', ' ');
        Index(4);
    }
    fs::path Listing() const { return company.folder() / "PONTAJE.LST"; }
};

// With the fourth argument false, employee 3 is left out and two of three rows remain. With it
// true, place 2 gives both its employees, 2 and 3.
TEST_F(SheetTest, RowsOfTheMonth) {
    EXPECT_EQ(
        LoadSheetRows(company.folder(), cal, employees, kAllPaymentPlaces, false, true).size(), 2u);
    const auto rows = LoadSheetRows(company.folder(), cal, employees, 2, true, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].vacation_hours, 24);
    EXPECT_EQ(rows[0].proposed, " XX     XX     XX     XLL    X ");
}

TEST_F(SheetTest, ThePrintedSheetPlaceByPlace) {
    auto rows = LoadSheetRows(company.folder(), cal, employees, kAllPaymentPlaces, false, true);
    // The array counts from 0, so index 3 is Monday 4 April.
    rows[1].edited[3] = '6';
    EXPECT_EQ(WriteTimesheetSheet(Listing(), cal, rows, places, {"SC ALFA", "J1", "RO1"}, {}), 2u);
    const std::string text = common::ReadWholeFile(Listing());
    // A search from position 0 backwards can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(text.rfind("  @C8  @L60  @OL", 0), 0u);
    const auto lines = common::ReadLines(Listing());
    // Gives the first line that holds the text anywhere in it, or an empty string when there is
    // none.
    auto find = [&](std::string_view prefix) {
        for (const std::string& l : lines) {
            if (l.find(prefix) != std::string::npos) return l;
        }
        return std::string();
    };
    EXPECT_EQ(find(" Aprobat, ").find(" Aprobat, "), 100u);
    EXPECT_FALSE(find("                                               Luna Aprilie 2011").empty());
    EXPECT_FALSE(find("Formatie:     2 ATELIER").empty());
    const std::string units = find("crt.");
    // The bar before day 1 is at column 40 and each day takes two characters, so the digit of day
    // d is at 39 + 2d. Thirty days end at column 100 and the hours begin at 101.
    EXPECT_EQ(units.substr(40, 10), "|1|2|3|4|5");
    EXPECT_NE(units.find("|9|0|LC |IV|FP|Ab|Npt|Sup|Ind|CO |CM |"), std::string::npos);
    EXPECT_EQ(find(" Nr.").find("|3|3|"), std::string::npos);  // 30 days only

    const std::string one = find("NUME1 PRENUME");
    EXPECT_EQ(one.substr(0, 41), "   1 NUME1 PRENUME        251201      1 |");
    EXPECT_EQ(one.substr(41, 60), "8|X|X|8|8|8|8|8|X|X|8|8|8|8|8|X|X|8|8|8|8|8|X|L|L|8|8|8|8|X|");
    // Hours from the line, not from the re-formed history row.
    EXPECT_EQ(one.substr(101, 4), "160|");
    const std::string two = find("NUME2 PRENUME");
    EXPECT_EQ(two.substr(41, 8), " |X|X| |");  // proposed marks unless the changes are listed
    EXPECT_NE(two.find("| 24|   |"), std::string::npos);  // vacation hours; sick 0.05 not shown
    EXPECT_NE(text.find("\f"), std::string::npos);        // page break between the places
    EXPECT_NE(text.find("Legenda: L - sarbatori legale     X - Sambata si duminica"),
              std::string::npos);

    SheetOptions edited;
    // The same rows go to the same file. The 6 typed for the 4th now shows, and the absent form
    // feed also proves that the first listing was replaced, not extended.
    edited.use_edited = true;
    edited.page_break = false;
    WriteTimesheetSheet(Listing(), cal, rows, places, {}, edited);
    const std::string text2 = common::ReadWholeFile(Listing());
    EXPECT_NE(text2.find("|X|X|6|"), std::string::npos);
    EXPECT_EQ(text2.find("\f"), std::string::npos);
}

TEST_F(SheetTest, TheExportHasTabsAndNoRules) {
    const auto rows = LoadSheetRows(company.folder(), cal, employees, 1, false, true);
    SheetOptions exported;
    exported.export_tabs = true;
    WriteTimesheetSheet(Listing(), cal, rows, places, {}, exported);
    const auto lines = common::ReadLines(Listing());
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("---"), std::string::npos) << l;
        EXPECT_EQ(l.find('|'), std::string::npos) << l;
    }
    bool found = false;
    for (const std::string& l : lines) {
        if (l.rfind("1\tNUME1 PRENUME\t251201\t1\t8\tX\tX\t8", 0) == 0) found = true;
    }
    EXPECT_TRUE(found);
    // The day numbers head the days' columns: day 1 is the fifth field.
    const auto fields = [](const std::string& l) {
        // Starting with one field makes n tabs give n + 1 fields, and an empty field keeps its
        // place, which the indexes below rely on.
        std::vector<std::string> out(1);
        for (char c : l) {
            if (c == '\t')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    };
    const auto heading = std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Nr.\t", 0) == 0; });
    ASSERT_NE(heading, lines.end());
    ASSERT_NE(heading + 1, lines.end());
    const auto tens = fields(*heading);
    const auto units = fields(*(heading + 1));
    const auto days = static_cast<std::size_t>(cal.days);
    // Index 4 + days is read below, so both heading lines need at least 35 fields for April.
    ASSERT_GT(tens.size(), 4 + days);
    ASSERT_GT(units.size(), 4 + days);
    EXPECT_EQ(tens[3], "Marca");
    EXPECT_EQ(units[0], "crt.");
    // The tens stand above the units: day 7 reads 0 and 7, day 12 reads 1 and 2.
    for (int d = 1; d <= cal.days; ++d) {
        const auto at = static_cast<std::size_t>(3 + d);
        EXPECT_EQ(tens[at] + units[at], (d < 10 ? "0" : "") + std::to_string(d)) << d;
    }
    EXPECT_EQ(units[4 + days], "LC");
}

}  // namespace
