/*
 * Reads numbers out of loose text, rounds them, and formats them for display, with helpers for
 * nine-digit splitting and for ages. FormatAmount and FormatFixed both take their digits from
 * FixedMagnitude, which ignores the sign, and add sign and padding themselves. The two readers
 * skip to the first sign or digit and give 0 when no number follows; AgeFromPersonalCode builds on
 * the integer one. Nothing here keeps state between calls.
 */
#include "common/numeric.h"

#include <cstdio>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSignOrDigit(char c) {
    return c == '+' || c == '-' || IsDigit(c);
}

// 10^n for 0 <= n <= 22, all exact in a double.
double PowerOfTen(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;
    return p;
}

// |x| in fixed notation with `decimals` places, point as separator, whatever
// the locale. Rounds the shortest decimal text that reads back as x, half away
// from zero, as the fixed conversion of the original platform did: 0.125 and
// 1.005 show as 0.13 and 1.01 at two places, just as RoundDecimals stores them.
std::string FixedMagnitude(double x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    const double magnitude = std::fabs(x);
    // 400 bytes hold any double in plain notation: at most 309 integer digits, or about 324
    // decimals for the tiniest values.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    const std::string_view shortest(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Infinity and NaN leave here as words, before the digit handling below could treat their
    // letters as digits.
    if (!std::isfinite(magnitude)) return std::string(shortest);

    const std::size_t point = shortest.find('.');
    std::string digits(shortest.substr(0, point));  // integer digits, then the kept decimals
    std::string_view fraction;
    if (point != std::string_view::npos) fraction = shortest.substr(point + 1);
    const auto places = static_cast<std::size_t>(decimals);
    for (std::size_t k = 0; k < places; ++k) digits += k < fraction.size() ? fraction[k] : '0';
    // Rounds on the decimal digits, carrying through nines. 9.996 at two places keeps "999", the
    // next digit 6 turns that into "000", and the inserted 1 gives "1000", shown as 10.00.
    if (places < fraction.size() && fraction[places] >= '5') {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0) {
            digits.insert(0, 1, '1');
        } else {
            ++digits[k - 1];
        }
    }
    // Measured after the carry, which may have added an integer digit.
    const std::size_t whole = digits.size() - places;
    if (places == 0) return digits;
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

// Skips to the first sign or digit, then takes plus signs, minus signs and digits in that order:
// "nr +-12/3" gives -12. With no digits after the signs the result is 0.
std::int32_t TextToInt(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && !IsSignOrDigit(text[i])) ++i;
    while (i < n && text[i] == '+') ++i;
    bool negative = false;
    while (i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Unsigned so that a long digit run wraps instead of overflowing.
    std::uint32_t value = 0;
    while (i < n && IsDigit(text[i])) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    // Negated while still unsigned, so -2147483648 comes out right without signed overflow.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Collects the run of digits, signs and points, then parses its longest valid start: "12.50-3"
// gives 12.5. A comma ends the run, so "12,5" gives 12.
double TextToNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && !IsSignOrDigit(text[i])) ++i;
    std::size_t end = i;
    while (end < n && (IsSignOrDigit(text[end]) || text[end] == '.')) ++end;
    std::string_view number = text.substr(i, end - i);

    // from_chars takes no '+'; a second sign makes the text no number at all.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        // "+-5" is therefore 0 here, while TextToInt reads it as -5.
        if (!number.empty() && (number.front() == '+' || number.front() == '-')) return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    // Also covers an empty run and a value outside the range of a double.
    if (result.ec != std::errc()) return 0.0;
    return value;
}

double RoundDecimals(int decimals, double x) {
    if (std::isnan(x)) return x;
    const double magnitude = std::fabs(x);
    // Magnitudes under a millionth or over 1e12, infinity included, become 0 whatever the number
    // of decimals.
    if (magnitude < 0.000001 || magnitude > 1e12) return 0.0;
    if (decimals < 0) decimals = 0;
    // PowerOfTen is exact only up to 22.
    if (decimals > 22) decimals = 22;
    const double scale = PowerOfTen(decimals);
    const double a = magnitude * scale;
    const double whole = std::trunc(a);
    // Scaling can land just under a half: 1.005 * 100 is 100.49999999999999, which still has to go
    // up to give 1.01. Hence the named threshold.
    const double rounded = (a - whole <= kRoundUpAboveFraction) ? whole : whole + 1.0;
    // Returns a plain zero, so a small negative such as -0.001 at two places does not become -0.0.
    if (rounded == 0.0) return 0.0;
    // Division by the exact power gives the nearest double to the decimal value.
    const double result = rounded / scale;
    return x < 0 ? -result : result;
}

std::string FormatAmount(double x, int width, int decimals) {
    // Rounding comes before grouping, so a carry is grouped too: 999.996 at two places becomes
    // "1000.00", then "1.000,00".
    const std::string fixed = FixedMagnitude(x, decimals);
    const std::size_t point = fixed.find('.');
    const std::string integer = fixed.substr(0, point);
    std::string fraction;
    if (point != std::string::npos) fraction = "," + fixed.substr(point + 1);

    std::string grouped;
    grouped.reserve(integer.size() + integer.size() / 3 + 2);
    for (std::size_t k = 0; k < integer.size(); ++k) {
        // A point goes wherever a multiple of three digits remains: in "1234567" before the 2 and
        // the 5, giving 1.234.567.
        if (k > 0 && (integer.size() - k) % 3 == 0) grouped += '.';
        grouped += integer[k];
    }
    std::string out = (x < 0 ? "-" : "") + grouped + fraction;
    if (width > 0 && out.size() < static_cast<std::size_t>(width)) {
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    }
    return out;
}

std::string FormatFixed(double x, int width, int decimals) {
    std::string out = (x < 0 ? "-" : "") + FixedMagnitude(x, decimals);
    // Pads on the left only; a text wider than width is kept whole, and a width of 0 or less means
    // no padding.
    if (width > 0 && out.size() < static_cast<std::size_t>(width)) {
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    }
    return out;
}

Packed9 SplitPacked9(double x) {
    const double magnitude = std::fabs(x);
    if (std::isnan(x) || magnitude > 1e11 || magnitude < 0.1) x = 0.0;
    // Keeps the last nine integer digits: 12345678901 becomes 345678901, split below into 345, 678
    // and 901. For a negative x each nonzero part is negative, as division truncates toward zero.
    x = x - std::trunc(x / 1e9) * 1e9;
    const auto n = static_cast<std::int64_t>(std::trunc(x));
    Packed9 parts;
    parts.high = static_cast<int>(n / 1000000);
    parts.middle = static_cast<int>((n % 1000000) / 1000);
    parts.low = static_cast<int>(n % 1000);
    return parts;
}

// The result is years * 100 + months, counted by month without looking at the day. Year 85 and
// month 07 in the code, seen in March 2010, give 25 years less one and 3 - 7 + 12 = 8 months:
// 2408.
int AgeFromPersonalCode(std::string_view code, const CalendarDate& date) {
    const auto piece = [&](std::size_t from) {
        // substr throws when it starts past the end, so a code that is too short yields 0 for the
        // piece.
        return from < code.size() ? TextToInt(code.substr(from, 2)) : 0;
    };
    const int yy = piece(1);
    const int mm = piece(3);
    int years = static_cast<int>(date.year) - 1900 - yy;
    // Two-digit years 00 to 09 count as 2000 to 2009: 05 seen in 2010 gives 105, then 5.
    if (yy < 10) years -= 100;
    int months;
    if (static_cast<int>(date.month) < mm) {
        years -= 1;
        months = static_cast<int>(date.month) - mm + 12;
    } else {
        months = static_cast<int>(date.month) - mm;
    }
    return years * 100 + months;
}

std::string TwoDigits(int value) {
    char buffer[16];
    // The 2 is a minimum width: 7 gives "07", but 123 stays "123".
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace common
