#pragma once
// CalendarDate and the date helpers: parser with the two-digit-year pivot 91,
// the dd.mm.yyyy formatters and the process-wide month-length table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/counted_text.h"

namespace common {

// Stored as 12 bytes: day, month, year (u16 each), 2 reserved bytes, packed (i32).
struct CalendarDate {
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
    std::array<std::uint8_t, 2> reserved{};
    std::int32_t packed = 0;  // year * 10000 + month * 100 + day

    std::int32_t YearMonth() const { return packed / 100; }
    friend bool operator==(const CalendarDate& a, const CalendarDate& b) {
        return a.day == b.day && a.month == b.month && a.year == b.year && a.packed == b.packed;
    }
};
inline constexpr std::size_t kCalendarDateSize = 12;

// January..December. February follows the last SetDate/ParseDate of this
// thread: 29 when that year is divisible by 4, else 28 (no century rule). One
// table per thread, so that companies of different years computed side by
// side do not change each other's February.
extern thread_local std::array<std::int32_t, 12> MonthLengths;

// Month names for listing titles ("Ianuarie" .. "Decembrie"), index 0 = January.
extern const std::array<CountedText<10>, 12> MonthNames;

void SetDate(CalendarDate& date, int day, int month, int year);
// Reads three numbers separated by anything; corrects an invalid day or month
// and returns false then. Years read mod 100 with pivot 91 (1991..2090).
bool ParseDate(CalendarDate& date, std::string_view text);
// The years a stored date can hold (two-digit years with the pivot 91).
inline constexpr int kFirstYear = 1991;
inline constexpr int kLastYear = 2090;
// A date typed on a command line: exactly dd.mm.yyyy, a real calendar day, a
// year kFirstYear..kLastYear. False (date unchanged) otherwise.
bool ParseStrictDate(CalendarDate& date, std::string_view text);
// A date the operator typed where only a real one will do: three numbers, a
// month 1..12 and a day of that month. False, and `date` unchanged, for
// anything else (empty, "abc", "00.00.0000", "31.04.2011").
bool ParseRealDate(CalendarDate& date, std::string_view text);
std::string FormatDate(const CalendarDate& date);  // dd.mm.yyyy
// Pattern letters D, M, Y (first three characters), joined by separator.
std::string FormatDatePattern(const CalendarDate& date, std::string_view pattern, char separator);
// "dd.mm.yyyy / hh:mm:ss" of the current local time.
std::string DateTimeStamp();

}  // namespace common
