/*
 * Checks the dates of entry fields, held as one number, year x 10000 + month x 100 + day, so that
 * 05.03.2011 is 20110305. The text is packed first and validity is a separate question, with 0
 * standing for an empty field.
 */
#include "common/date_entry.h"

#include <gtest/gtest.h>

#include "common/calendar_date.h"

namespace {

TEST(DateEntryTest, FieldTextToPackedDate) {
    EXPECT_EQ(common::PackedDateFromField("05.03.2011"), 20110305);
    // Year 11 is not completed to 2011, so this packs to a number that the validity check refuses.
    EXPECT_EQ(common::PackedDateFromField("05.03.11"), 110305);  // read as typed
    EXPECT_EQ(common::PackedDateFromField(".."), 0);
    EXPECT_EQ(common::PackedDateFromField("05.03.2011 "), 0);
    EXPECT_EQ(common::PackedDateFromField("5.3.201"), 0);
}

TEST(DateEntryTest, WrongDates) {
    struct Case {
        std::int32_t packed;
        bool valid;
    };
    // An empty date passes. Years 1899 and 2101 are refused, as are month 13, month 0, day 0 and
    // days past the end of their month.
    const Case cases[] = {
        {0, true},         {20120229, true},  {20110229, false}, {20000229, true},
        {18991231, false}, {21010101, false}, {20111301, false}, {20110001, false},
        {20110431, false}, {20110100, false}, {20111231, true},  {110305, false},
    };
    for (const Case& c : cases) EXPECT_EQ(common::PackedDateValid(c.packed), c.valid) << c.packed;
}

TEST(DateEntryTest, TheCheckIgnoresTheLastDateSet) {
    common::CalendarDate d;
    common::SetDate(d, 1, 1, 2012);  // February of the table becomes 29
    EXPECT_FALSE(common::PackedDateValid(20110229));
}

TEST(DateEntryTest, MonthBounds) {
    EXPECT_EQ(common::FirstDayOfMonth(20120215), 20120201);
    EXPECT_EQ(common::LastDayOfMonth(20120215), 20120229);
    EXPECT_EQ(common::LastDayOfMonth(20110215), 20110228);
    EXPECT_EQ(common::PackedDateText(20120229), "29.02.2012");
}

// 'I' gives the first and last day of the month, 'S' the date itself.
TEST(DateEntryTest, DialogStartDates) {
    auto interval = common::DateDialogStart('I', 20120214, 0, 20110331);
    EXPECT_EQ(interval.first, 20120201);
    EXPECT_EQ(interval.second, 20120229);
    // No month: the working date's month.
    interval = common::DateDialogStart('I', 0, 0, 20110331);
    EXPECT_EQ(interval.first, 20110301);
    EXPECT_EQ(interval.second, 20110331);
    EXPECT_EQ(common::DateDialogStart('S', 20120214, 0, 20110331).first, 20120214);
    // Month 00 makes this no date, so the working date is taken instead.
    EXPECT_EQ(common::DateDialogStart('S', 20120014, 0, 20110331).first, 20110331);
}

}  // namespace
