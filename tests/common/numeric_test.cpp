/*
 * Checks the conversions between text and numbers, the rounding rule, and the splitting of packed
 * values and ages. Most tests run a table of inputs with exact expected results, so a changed rule
 * shows as the one input that moved. Rounding, FormatAmount and FormatFixed are expected to agree
 * on decimal ties, even where the binary value lies slightly below the tie.
 */
#include "common/numeric.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using common::FormatAmount;
using common::FormatFixed;
using common::RoundDecimals;
using common::TextToInt;
using common::TextToNumber;

// Characters before the first sign or digit are skipped, but a sign ends the skipping: in "a+b5"
// the 'b' follows the plus, so the result is 0. Signs in a row are not symmetric: "+-5" reads as
// -5, while "-+5" gives 0.
TEST(TextToInt, SkipsJunkAndReadsSignedDigits) {
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"NR. -12 BUC", -12},
        {"+-5", -5},
        {"-+5", 0},
        {"--7", -7},
        {"++7", 7},
        {"12,50", 12},
        {"  42  ", 42},
        {"0012", 12},
        {"a+b5", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TextToInt(text), expected) << text;
}

// 2147483648 is one above the largest value and wraps to the smallest. 4294967297 is 2 to the
// power 32 plus 1, which leaves 1.
TEST(TextToInt, LongDigitRunsWrapModulo32Bits) {
    EXPECT_EQ(TextToInt("2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TextToInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TextToInt("4294967297"), 1);
    EXPECT_EQ(TextToInt("-4294967297"), -1);
}

// Stricter on signs than TextToInt: "+-5" and "--5" give 0 here. A comma ends the number, so
// "12,50" is 12.
TEST(TextToNumber, ReadsTheLongestValidLeadingNumber) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"12,50", 12.0},
        {"12.50", 12.5},
        {"LEI 1234.5", 1234.5},
        {"-0.25", -0.25},
        {"+3.5", 3.5},
        {"+-5", 0.0},
        {"--5", 0.0},
        {"1.2.3", 1.2},
        {"5-3", 5.0},
        {"5.", 5.0},
        {".5", 5.0} /* the point before any digit is junk */,
        {"-.5", -0.5},
        {"1e5", 1.0},  // no exponents: 'e' ends the number
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TextToNumber(text), expected) << text;
    // 400 nines exceed the range of a double, and the result is 0 rather than infinity.
    EXPECT_EQ(TextToNumber(std::string(400, '9')), 0.0);
}

TEST(TextToNumber, IgnoresTheLocale) {
    // The windows set the operator's locale, whose decimal separator may be ','.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string the returned pointer refers
    // to.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "ro_RO.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        // Leaving here needs no restore: a setlocale call that fails changes nothing.
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(TextToNumber("12.5"), 12.5);
    EXPECT_EQ(FormatFixed(12.5, 6, 2), " 12.50");
    EXPECT_EQ(FormatAmount(1234.5, 0, 2), "1.234,50");
    // The locale belongs to the whole process. The checks above are EXPECT, so a failure still
    // reaches this line and later tests do not inherit the comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct RoundCase {
    int decimals;
    double x;
    double expected;
};

// The fraction left after scaling is compared with 0.49999, not 0.5. So 1.005 becomes
// 100.49999999999999, whose fraction is above the threshold, and gives 1.01, while 2.49999 stays
// at 2. The sign is set aside, so -2.5 goes to -3. Magnitudes above 1e12 give 0, and 1e12 itself
// still passes.
TEST(RoundDecimals, RoundsHalfUpInMagnitudeAboveThreshold) {
    const std::vector<RoundCase> cases = {
        {2, 0.125, 0.13},
        {2, -0.125, -0.13},
        {0, -2.5, -3.0},
        {0, 2.5, 3.0},
        {0, 2.49999, 2.0},   // at the threshold: down
        {0, 0.499995, 1.0},  // just above: up
        {0, 2.4, 2.0},
        {2, 1.005, 1.01},  // 100.49999999999999 after scaling
        {1, 1234.56, 1234.6},
        {0, 1234567.5, 1234568.0},
        {2, 0.0000004, 0.0},
        {2, -0.0000004, 0.0},
        {0, 0.000001, 0.0},
        {0, 1e12, 1e12},
        {0, 1e12 + 1, 0.0},
        {0, -1e13, 0.0},
        {0, std::numeric_limits<double>::infinity(), 0.0},
        {-1, 2.5, 3.0},  // no places
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundDecimals(c.decimals, c.x), c.expected) << c.x << " @" << c.decimals;
    }
    EXPECT_FALSE(std::signbit(RoundDecimals(0, -0.3))) << "no negative zero";
    // NaN passes through, unlike infinity, which becomes 0.
    EXPECT_TRUE(std::isnan(RoundDecimals(2, std::numeric_limits<double>::quiet_NaN())));
}

// Rounding comes before grouping: 999.999 first becomes 1000.00 and then gains its point. The
// width is a minimum, so 1234 in width 3 is printed whole. A small negative amount keeps its sign,
// as in "-0,00".
TEST(FormatAmount, GroupsThousandsTheRomanianWay) {
    const struct {
        int width, decimals;
        double x;
        const char* expected;
    } cases[] = {
        {15, 2, -1234567.891, "  -1.234.567,89"},
        {0, 2, 0.0, "0,00"},
        {0, 0, 999.0, "999"},
        {0, 0, 1000.0, "1.000"},
        {0, 0, 123456.0, "123.456"},
        {0, 0, 1234567.0, "1.234.567"},
        {0, 2, 999.999, "1.000,00"},
        {8, 1, 12.25, "    12,3"},  // a tie rounds away from zero
        {0, 2, 1.005, "1,01"},      // as typed, not as the binary value below it
        {0, 1, 0.05, "0,1"},
        {0, 0, 0.5, "1"},
        {3, 2, 1234.0, "1.234,00"},  // never cut
        {0, 2, -0.001, "-0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatAmount(c.x, c.width, c.decimals), c.expected) << c.x;
    }
}

// Has no thousands groups and uses a point. A negative zero loses its sign here. 9.995 gains a
// digit through the carry and becomes 10.00.
TEST(FormatFixed, RightAlignsWithPoint) {
    EXPECT_EQ(FormatFixed(1234.5, 10, 2), "   1234.50");
    EXPECT_EQ(FormatFixed(-3.0, 6, 0), "    -3");
    EXPECT_EQ(FormatFixed(123456.0, 3, 0), "123456");
    EXPECT_EQ(FormatFixed(-0.0, 5, 1), "  0.0");
    EXPECT_EQ(FormatFixed(2.675, 0, 2), "2.68");
    EXPECT_EQ(FormatFixed(9.995, 0, 2), "10.00");
    EXPECT_EQ(FormatFixed(0.000004, 0, 2), "0.00");
}

// The lowest three digits come first: 21021000 is 021 021 000 and gives 0, 21, 21. A fraction is
// dropped, not rounded; rounding 21021000.7 would put 1 in the first group. A tenth digit is
// ignored, but a value above 1e11 gives all zeros.
TEST(SplitPacked9, SplitsNineDigitsInThreeGroups) {
    const struct {
        double x;
        common::Packed9 expected;
    } cases[] = {
        {21021000.0, {0, 21, 21}},
        {123456789.0, {789, 456, 123}},
        {5.0, {5, 0, 0}},
        {0.09, {0, 0, 0}},
        {1e11 + 1, {0, 0, 0}},
        {7123456789.0, {789, 456, 123}},  // digits above the ninth dropped
        {21021000.7, {0, 21, 21}},
    };
    for (const auto& c : cases) EXPECT_EQ(common::SplitPacked9(c.x), c.expected) << c.x;
}

// The result is years times 100 plus months. Born in November 1980 and seen in July 2010, the
// person has 29 full years and 8 months, so 2908. The reference day is the 31st, so the day of
// birth takes no month off in these cases.
TEST(AgeFromPersonalCode, YearsTimesHundredPlusMonths) {
    common::CalendarDate date;
    common::SetDate(date, 31, 7, 2010);
    EXPECT_EQ(common::AgeFromPersonalCode("1750315123456", date), 35 * 100 + 4);
    EXPECT_EQ(common::AgeFromPersonalCode("2801115123456", date), 29 * 100 + 8);
    EXPECT_EQ(common::AgeFromPersonalCode("5050715123456", date), 5 * 100 + 0);  // born 2005
    // A short code reads its missing digits as 0 rather than past its end.
    EXPECT_EQ(common::AgeFromPersonalCode("1", date), 10 * 100 + 7);
}

}  // namespace
