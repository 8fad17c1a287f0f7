/*
 * Fills CalendarDate values from numbers or typed text and formats them back. Day, month, year and
 * the packed yyyymmdd number are set together, so they agree. The parsers differ in strictness:
 * ParseDate repairs what it cannot accept, ParseRealDate refuses it, and ParseStrictDate takes
 * only dd.mm.yyyy. Setting a date also sets February's length in MonthLengths, so that table
 * follows the last date set on the thread.
 */
#include "common/calendar_date.h"
#include "common/numeric.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace common {

// One table per thread: a date set on one thread does not change the February another thread sees.
thread_local std::array<std::int32_t, 12> MonthLengths = {31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};

const std::array<CountedText<10>, 12> MonthNames = {
    CountedText<10>("Ianuarie"),  CountedText<10>("Februarie"), CountedText<10>("Martie"),
    CountedText<10>("Aprilie"),   CountedText<10>("Mai"),       CountedText<10>("Iunie"),
    CountedText<10>("Iulie"),     CountedText<10>("August"),    CountedText<10>("Septembrie"),
    CountedText<10>("Octombrie"), CountedText<10>("Noiembrie"), CountedText<10>("Decembrie"),
};

namespace {

// No century rule: 2100 counts as a leap year, as it always has here.
void SetFebruaryFor(int year) {
    MonthLengths[1] = (year % 4 == 0) ? 29 : 28;
}

// 15.03.2011 packs to 20110315, so comparing packed numbers compares the dates.
std::int32_t Packed(const CalendarDate& date) {
    return static_cast<std::int32_t>(date.year) * 10000 +
           static_cast<std::int32_t>(date.month) * 100 + static_cast<std::int32_t>(date.day);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string FourCharacters(unsigned value) {
    char buffer[16];
    // Pads with blanks, not zeros: 987 becomes " 987".
    std::snprintf(buffer, sizeof buffer, "%4u", value);
    return buffer;
}

}  // namespace

void SetDate(CalendarDate& date, int day, int month, int year) {
    date.day = static_cast<std::uint16_t>(day);
    date.month = static_cast<std::uint16_t>(month);
    date.year = static_cast<std::uint16_t>(year);
    // Packed from the stored 16-bit fields rather than the arguments, so the number matches the
    // fields even after narrowing.
    date.packed = Packed(date);
    SetFebruaryFor(date.year);
}

// Reads the first three runs of digits, whatever stands between them; a missing run counts as 0.
// `date` is filled even when the result is false, with the nearest usable values: "31.02.2011"
// gives 28.02.2011 and false. Day 0 in a valid month passes and is stored as 0.
bool ParseDate(CalendarDate& date, std::string_view text) {
    // Day and month stop growing once they are surely invalid, so a long digit
    // run cannot wrap back into a valid value; the year only needs its last
    // two digits.
    constexpr std::uint32_t kTooLarge = 100000;
    std::uint32_t parts[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        while (i < text.size() && !IsDigit(text[i])) ++i;
        std::uint32_t value = 0;
        while (i < text.size() && IsDigit(text[i])) {
            value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
            if (k == 2) {
                // Keeps the last two digits at each step: "2011" goes 2, 20, 1, 11.
                value %= 100;
            } else if (value > kTooLarge) {
                value = kTooLarge;
            }
            ++i;
        }
        parts[k] = value;
    }
    std::uint32_t day = parts[0];
    std::uint32_t month = parts[1];
    const std::uint32_t year_in_century = parts[2] % 100;
    // Two-digit years 00..90 fall in 2000..2090 and 91..99 in 1991..1999, even when four digits
    // were typed.
    const int year = static_cast<int>(year_in_century) + (year_in_century < 91 ? 2000 : 1900);
    // Must come before the day check, which reads February's length from the table.
    SetFebruaryFor(year);

    bool valid = true;
    // The month is tested first, so the table is never indexed outside 1..12.
    if (month < 1 || month > 12 || day > static_cast<std::uint32_t>(MonthLengths[month - 1])) {
        valid = false;
        if (month < 1 || month > 12) month = 1;
        const auto last = static_cast<std::uint32_t>(MonthLengths[month - 1]);
        // "45.13.2011" becomes 31.01.2011: the month falls to 1, then the day to that month's
        // last.
        if (day == 0 || day > last) day = last;
    }
    date.day = static_cast<std::uint16_t>(day);
    date.month = static_cast<std::uint16_t>(month);
    date.year = static_cast<std::uint16_t>(year);
    date.packed = Packed(date);
    return valid;
}

// On refusal neither `date` nor MonthLengths is changed, because SetDate runs only after all
// checks pass.
bool ParseStrictDate(CalendarDate& date, std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6};
    const std::size_t widths[3] = {2, 2, 4};
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = starts[k]; i < starts[k] + widths[k]; ++i) {
            if (!IsDigit(text[i])) return false;
            parts[k] = parts[k] * 10 + (text[i] - '0');
        }
    }
    const int day = parts[0], month = parts[1], year = parts[2];
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1) return false;
    // February is worked out from the typed year, since the table still holds the length for the
    // last date set.
    const int last = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthLengths[month - 1];
    if (day > last) return false;
    SetDate(date, day, month, year);
    return true;
}

bool ParseRealDate(CalendarDate& date, std::string_view text) {
    // Counts the runs of digits: ParseDate would take a missing year as 0 and accept "15.03" as a
    // day in 2000.
    int numbers = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        ++numbers;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    if (numbers < 3) return false;
    // Parsed into a local copy, so a refused text leaves the caller's date alone.
    CalendarDate parsed;
    const std::int32_t february = MonthLengths[1];
    if (!ParseDate(parsed, text) || parsed.day == 0) {
        MonthLengths[1] = february;  // a refused date leaves the table as it was
        return false;
    }
    date = parsed;
    return true;
}

std::string FormatDate(const CalendarDate& date) {
    return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + FourCharacters(date.year);
}

std::string FormatDatePattern(const CalendarDate& date, std::string_view pattern, char separator) {
    std::string out;
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0) out += separator;
        // A pattern shorter than three letters adds no value for the missing places, but both
        // separators are still written.
        const char letter = k < pattern.size() ? pattern[k] : '\0';
        switch (letter) {
            case 'D':
                out += TwoDigits(date.day);
                break;
            case 'M':
                out += TwoDigits(date.month);
                break;
            case 'Y':
                out += FourCharacters(date.year);
                break;
            default:
                break;
        }
    }
    return out;
}

std::string DateTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d / %02d:%02d:%02d", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return buffer;
}

}  // namespace common
