/*
 * Checks the reading, correcting and writing of dates. MonthLengths is one table shared by the
 * whole program, and its February changes with each date set or parsed, so within a test the order
 * of calls matters.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/calendar_date.h"

namespace {

using common::CalendarDate;
using common::FormatDate;
using common::FormatDatePattern;
using common::MonthLengths;
using common::ParseDate;
using common::SetDate;

struct ParseCase {
    const char* text;
    // Whether the text was accepted as it stands. The fields below are expected even when it was
    // not, since a wrong date is corrected and still filled in.
    bool valid;
    int day, month, year;
};

TEST(ParseDate, ReadsAndCorrectsDates) {
    // The year follows from its last two digits: 91 to 99 fall in the 1900s, 00 to 90 in the
    // 2000s, so 1990 becomes 2090 and 2100 becomes 2000. A month above 12 becomes January, and a
    // day too large becomes the last of its month. With 0.13.2010 the correction also turns day 0
    // into 31.
    const std::vector<ParseCase> cases = {
        {"15.3.10", true, 15, 3, 2010},
        {"15/03/2010", true, 15, 3, 2010},
        {"15 3 2010", true, 15, 3, 2010},
        {"  zi:15, luna:3, an:2010", true, 15, 3, 2010},
        {"1.1.95", true, 1, 1, 1995},
        {"1.1.1990", true, 1, 1, 2090},  // 90 is below the pivot 91
        {"1.1.1991", true, 1, 1, 1991},
        {"15.3.2100", true, 15, 3, 2000},
        {"29.02.2012", true, 29, 2, 2012},
        {"31.12.2010", true, 31, 12, 2010},
        {"0.3.2010", true, 0, 3, 2010},  // day 0 passes the check
        {"31.02.2011", false, 28, 2, 2011},
        {"31.02.2012", false, 29, 2, 2012},
        {"5.13.2010", false, 5, 1, 2010},
        {"0.13.2010", false, 31, 1, 2010},
        {"31.4.2010", false, 30, 4, 2010},
        {"", false, 31, 1, 2000},
        {"abc", false, 31, 1, 2000},
        {"15.3", true, 15, 3, 2000},  // no year: 2000,
        // A digit run far too long for the field must not wrap into a valid day.
        {"4294967297.1.2010", false, 31, 1, 2010},
        {"65537.1.2010", false, 31, 1, 2010},
        {"1.65537.2010", false, 1, 1, 2010},
        {"1.1.99999999999999999995", true, 1, 1, 1995},
    };
    for (const auto& c : cases) {
        CalendarDate date;
        // Marker bytes, to show that parsing leaves them alone.
        date.reserved = {0xAB, 0xCD};
        EXPECT_EQ(ParseDate(date, c.text), c.valid) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.year, c.year) << c.text;
        // Holds for corrected dates too: 5.13.2010 is packed as 20100105.
        EXPECT_EQ(date.packed, c.year * 10000 + c.month * 100 + c.day) << c.text;
        EXPECT_EQ(date.reserved[0], 0xAB) << "reserved bytes are not the parser's";
    }
}

// Both SetDate and ParseDate adjust February, and the value stays until the next date.
TEST(MonthLengths, FebruaryFollowsTheLastDateSet) {
    CalendarDate date;
    SetDate(date, 1, 1, 2012);
    EXPECT_EQ(MonthLengths[1], 29);
    EXPECT_EQ(date.packed, 20120101);
    ParseDate(date, "1.1.2011");
    EXPECT_EQ(MonthLengths[1], 28);
    // 2100 divides by 4 and so gets 29 days here, although the Gregorian calendar gives it 28.
    SetDate(date, 1, 3, 2100);  // no century rule
    EXPECT_EQ(MonthLengths[1], 29);
    SetDate(date, 1, 3, 2013);
    EXPECT_EQ(MonthLengths[1], 28);
    const std::array<std::int32_t, 12> expected = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(MonthLengths, expected);
}

TEST(FormatDate, PadsDayAndMonth) {
    CalendarDate date;
    SetDate(date, 5, 7, 2010);
    EXPECT_EQ(FormatDate(date), "05.07.2010");
    EXPECT_EQ(FormatDatePattern(date, "YMD", '-'), "2010-07-05");
    // Three parts are written, so the fourth letter has no effect.
    EXPECT_EQ(FormatDatePattern(date, "DMYX", '/'), "05/07/2010");
    // Unknown letters and a short pattern still write both separators.
    EXPECT_EQ(FormatDatePattern(date, "DxY", '.'), "05..2010");
    EXPECT_EQ(FormatDatePattern(date, "M", '.'), "07..");
    SetDate(date, 0, 0, 0);
    // The year is padded to four places with blanks, day and month to two with zeros.
    EXPECT_EQ(FormatDate(date), "00.00.   0");
}

// The index is the month less one.
TEST(MonthNames, AreTheListingTitles) {
    EXPECT_EQ(common::MonthNames[0], "Ianuarie");
    EXPECT_EQ(common::MonthNames[8], "Septembrie");
    EXPECT_EQ(common::MonthNames[11], "Decembrie");
}

TEST(DateTimeStamp, HasDateThenTime) {
    const std::string stamp = common::DateTimeStamp();
    // 'd' a digit, anything else itself (no std::regex: GCC 12 false warnings under
    // the sanitizers).
    const std::string shape = "dd.dd.dddd / dd:dd:dd";
    // The lengths are compared first, so the loop cannot read past the end of the stamp. It stops
    // at the first character that differs.
    bool fits = stamp.size() == shape.size();
    for (std::size_t i = 0; fits && i < shape.size(); ++i) {
        // The cast is needed because isdigit() is undefined for negative char values.
        fits = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0
                               : stamp[i] == shape[i];
    }
    EXPECT_TRUE(fits) << stamp;
}

}  // namespace
