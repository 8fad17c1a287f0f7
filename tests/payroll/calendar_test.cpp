/*
 * Checks how a holiday file and a month become day marks, a text of free days and a norm in hours.
 * The first test asks MonthNormHours for the norm in one call, while the others read the holidays
 * once and pass them to BuildMonthCalendar. The expected figures of the first two rest on the
 * shipped holiday file, so a change to its dates can break them; the last writes a file of its
 * own.
 */
#include "payroll/calendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
const fs::path kHolidays = fs::path(SALARII_SOURCE_DIR) / "data" / "sarb_leg.txt";

TEST(CalendarTest, NormOfTheShippedHolidays) {
    struct Case {
        int month, year;
        fs::path file;
        int hours;
    };
    // The hours are the working days times 8: March 2011 gives 23 x 8 = 184, and April 2011 gives
    // 21 weekdays less Easter Monday, 20 x 8 = 160.
    for (const Case& c : {
             Case{3, 2011, kHolidays, 184},   // 23 weekdays, no holiday
             Case{4, 2011, kHolidays, 160},   // Easter Monday 25.04 (Sunday 24.04 already off)
             Case{4, 2011, fs::path(), 168},  // no holidays file: weekdays only
             Case{5, 2011, kHolidays, 176},   // 1 May on a Sunday
             Case{12, 2010, kHolidays, 176},  // 1.12 a Wednesday, Christmas on the weekend
             Case{11, 2011, kHolidays, 176},  // Sfantul Andrei only from 2012
             Case{11, 2012, kHolidays, 168},  // 30.11.2012, a Friday
             Case{2, 2012, kHolidays, 168},   // 29 days, 21 weekdays
             Case{8, 2011, kHolidays, 176},   // 31 days from a Monday, 15.08 a Monday
         }) {
        EXPECT_EQ(payroll::MonthNormHours(c.month, c.year, c.file), c.hours)
            << c.month << "." << c.year;
    }
}

TEST(CalendarTest, DayTableAndFreeDaysText) {
    const auto holidays = payroll::ReadLegalHolidays(kHolidays);
    ASSERT_TRUE(holidays);
    const payroll::MonthCalendar cal = payroll::BuildMonthCalendar(4, 2011, holidays);
    EXPECT_EQ(cal.days, 30);
    // 1.04.2011 a Friday; Easter Sunday and Monday are 'L'; day 31 does not exist.
    EXPECT_EQ(cal.day_marks, " XX     XX     XX     XLL    X ");
    // Only the 'L' days are listed, not the weekends. The 8 'X' and 2 'L' marks leave 30 - 10 = 20
    // working days.
    EXPECT_EQ(cal.FreeDaysText(), "ZILE LIBERE 24,25,");
    EXPECT_EQ(cal.WorkingDays(), 20);
    // Weekdays count from Monday as 1, so Saturday is 6.
    EXPECT_EQ(payroll::Weekday(25, 4, 2011), 1);
    EXPECT_EQ(payroll::Weekday(1, 1, 2000), 6);
}

TEST(CalendarTest, HolidayFileLinesOutsideTheirYearsOrTheMonthAreIgnored) {
    const fs::path file = fs::path(testing::TempDir()) / "calendar_test_sarb_leg.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "0308      2012      2012  only 2012\r\n"
               "0408      2010      2099  a Thursday\r\n"
               "3202      2010      2099  no such day\r\n"
               "short line\r\n";
    }
    const auto holidays = payroll::ReadLegalHolidays(file);
    ASSERT_TRUE(holidays);
    // Only the short line is dropped on reading. Day 32 of February is kept as an entry and has to
    // be ignored later, when a calendar is built.
    EXPECT_EQ(holidays->size(), 3u);
    const payroll::MonthCalendar cal = payroll::BuildMonthCalendar(8, 2011, holidays);
    // 3 August is a holiday in 2012 only, so 2011 loses just the 4th: 23 weekdays less 1, times 8,
    // is 176.
    EXPECT_EQ(cal.FreeDaysText(), "ZILE LIBERE 4,");
    EXPECT_EQ(cal.NormHours(), 176);
    // February 2011 has 20 weekdays and keeps all 160 hours in spite of the entry for day 32.
    EXPECT_EQ(payroll::BuildMonthCalendar(2, 2011, holidays).NormHours(), 160);
    // A file that cannot be found gives an empty result, which differs from a file holding no
    // holidays.
    EXPECT_FALSE(payroll::ReadLegalHolidays(file.string() + ".none"));
    EXPECT_THROW(payroll::BuildMonthCalendar(13, 2011, holidays), std::out_of_range);
    fs::remove(file);
}

}  // namespace
