#pragma once
// The forgiving readers of typed numbers, the rounding rule of stored amounts and
// the amount formatters of the windows and listings.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/calendar_date.h"

namespace common {

// Skips anything before the first '+', '-' or digit, then a run of '+', then a
// run of '-' (any '-' makes it negative), then reads digits up to the first
// other character. Never fails: "NR. -12 BUC" -> -12, "abc" -> 0, "+-5" -> -5,
// "-+5" -> 0. Too many digits wrap around modulo 2^32 (no overflow check).
std::int32_t TextToInt(std::string_view text);

// A day or month as two digits with a leading zero ("03"); a value of more
// digits is written whole.
std::string TwoDigits(int value);

// Skips anything before the first '+', '-' or digit (a leading point too, so
// ".5" -> 5), collects the run of '+',
// '-', '.' and digits that follows and reads the longest valid number at its
// start (one optional sign, digits, an optional point and decimals):
// "12,50" -> 12, "1.2.3" -> 1.2, "5-3" -> 5, "+-5" -> 0, "-" -> 0. The point is
// the only decimal separator whatever the locale. A number beyond the range of
// a double reads as 0.
double TextToNumber(std::string_view text);

// A fraction above this rounds up, so 0.499995 already rounds up: it absorbs
// the binary error of amounts such as 1.005 * 100 = 100.49999999999999.
inline constexpr double kRoundUpAboveFraction = 0.49999;

// Rounds x to `decimals` places, half up in magnitude with the threshold above
// (-2.5 -> -3 at 0 decimals, 0.125 -> 0.13 at 2). |x| < 0.000001 and
// |x| > 10^12 (infinity too) give 0; NaN stays NaN so that storing it fails.
// Every stored amount goes through this.
double RoundDecimals(int decimals, double x);

// Romanian grouping: |x| in fixed notation, ',' as the decimal separator, '.'
// between groups of three digits, "-" for a negative x, padded on the left with
// blanks to `width`. FormatAmount(-1234567.891, 15, 2) == "  -1.234.567,89".
// Both formatters round the shortest decimal text of x half away from zero
// (12.25 at one place shows 12.3), whatever the locale, and take the value,
// the width and the decimals in that order.
std::string FormatAmount(double x, int width, int decimals);
// A call with the value last would convert silently: refused.
template <std::floating_point D>
std::string FormatAmount(double, int, D) = delete;

// The listings' plain amount: x in fixed notation with `decimals` places and a
// point, right-aligned in `width` blanks (a longer text is not cut).
std::string FormatFixed(double x, int width, int decimals);

// Three counts packed as nine digits in one stored real: high * 10^6 +
// middle * 10^3 + low (leave days). |x| > 10^11 or |x| < 0.1 count as 0; digits
// above the ninth are dropped.
struct Packed9 {
    int low = 0;
    int middle = 0;
    int high = 0;
    friend bool operator==(const Packed9&, const Packed9&) = default;
};
Packed9 SplitPacked9(double x);

// Age at `date` from the personal numeric code (characters 2-3 the birth year
// within the century, 4-5 the birth month), as years * 100 + months. A birth
// year below 10 counts as 2000-2009. The birth day does not take part.
int AgeFromPersonalCode(std::string_view code, const CalendarDate& date);

}  // namespace common
