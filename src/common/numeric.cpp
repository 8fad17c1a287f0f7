#include "common/numeric.h"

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

// The fixed-point text of x, point as separator, independent of the locale.
std::string FixedText(double x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    if (x == 0.0) x = 0.0;  // no "-0.00"
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace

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
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

double TextToNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && !IsSignOrDigit(text[i])) ++i;
    std::size_t end = i;
    while (end < n && (IsSignOrDigit(text[end]) || text[end] == '.')) ++end;
    std::string_view number = text.substr(i, end - i);

    // from_chars takes no '+'; a second sign makes the text no number at all.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (!number.empty() && number.front() == '+') return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec != std::errc()) return 0.0;
    return value;
}

double RoundDecimals(int decimals, double x) {
    if (std::isnan(x)) return x;
    const double magnitude = std::fabs(x);
    if (magnitude < 0.000001 || magnitude > 1e12) return 0.0;
    if (decimals < 0) decimals = 0;
    if (decimals > 22) decimals = 22;
    const double scale = PowerOfTen(decimals);
    const double a = magnitude * scale;
    const double whole = std::trunc(a);
    const double rounded = (a - whole <= kRoundUpAboveFraction) ? whole : whole + 1.0;
    if (rounded == 0.0) return 0.0;
    // Division by the exact power gives the nearest double to the decimal value.
    const double result = rounded / scale;
    return x < 0 ? -result : result;
}

std::string FormatAmount(int width, int decimals, double x) {
    const std::string fixed = FixedText(std::fabs(x), decimals);
    const std::size_t point = fixed.find('.');
    const std::string integer = fixed.substr(0, point);
    std::string fraction;
    if (point != std::string::npos) fraction = "," + fixed.substr(point + 1);

    std::string grouped;
    grouped.reserve(integer.size() + integer.size() / 3 + 2);
    for (std::size_t k = 0; k < integer.size(); ++k) {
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
    std::string out = FixedText(x, decimals);
    if (width > 0 && out.size() < static_cast<std::size_t>(width)) {
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    }
    return out;
}

Packed9 SplitPacked9(double x) {
    const double magnitude = std::fabs(x);
    if (std::isnan(x) || magnitude > 1e11 || magnitude < 0.1) x = 0.0;
    x = x - std::trunc(x / 1e9) * 1e9;
    const auto n = static_cast<std::int64_t>(std::trunc(x));
    Packed9 parts;
    parts.high = static_cast<int>(n / 1000000);
    parts.middle = static_cast<int>((n % 1000000) / 1000);
    parts.low = static_cast<int>(n % 1000);
    return parts;
}

int AgeFromPersonalCode(std::string_view code, const CalendarDate& date) {
    const auto piece = [&](std::size_t from) {
        return from < code.size() ? TextToInt(code.substr(from, 2)) : 0;
    };
    const int yy = piece(1);
    const int mm = piece(3);
    int years = static_cast<int>(date.year) - 1900 - yy;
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

}  // namespace common
