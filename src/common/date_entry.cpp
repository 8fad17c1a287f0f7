/*
 * Turns the date dialog's field text into packed yyyymmdd integers and back, checks them and finds
 * month bounds, all by decimal arithmetic. PackedDateFromField does not check ranges;
 * PackedDateValid does that as a separate step. No state is kept between calls.
 */
#include "common/date_entry.h"

#include <cstdio>

#include "common/numeric.h"

namespace common {

namespace {

// `month` must be 1..12, since it indexes the table; both callers test it first.
int DaysIn(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0) return 29;
    return kDays[month - 1];
}

}  // namespace

std::int32_t PackedDateFromField(std::string_view text) {
    if (text.size() < 8 || text.size() > 10) return 0;
    const std::int32_t day = TextToInt(text.substr(0, 2));
    const std::int32_t month = TextToInt(text.substr(3, 2));
    const std::int32_t year = TextToInt(text.substr(6));
    // Day, month and year read as 15, 3 and 2011 give 20110315.
    return year * 10000 + month * 100 + day;
}

bool PackedDateValid(std::int32_t packed) {
    if (packed == 0) return true;
    const int year = packed / 10000;
    const int month = packed / 100 % 100;
    const int day = packed % 100;
    if (year < 1900 || year > 2100 || month < 1 || month > 12) return false;
    return day >= 1 && day <= DaysIn(month, year);
}

std::string PackedDateText(std::int32_t packed) {
    if (packed == 0) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", packed % 100 % 100, packed / 100 % 100,
                  packed / 10000 % 10000);
    return text;
}

std::int32_t FirstDayOfMonth(std::int32_t packed) {
    return packed / 100 * 100 + 1;
}

std::int32_t LastDayOfMonth(std::int32_t packed) {
    const int month = packed / 100 % 100;
    // A month outside 1..12 must not reach DaysIn; the first day is returned instead.
    if (month < 1 || month > 12) return FirstDayOfMonth(packed);
    return packed / 100 * 100 + DaysIn(month, packed / 10000);
}

DatePair DateDialogStart(char mode, std::int32_t first, std::int32_t second, std::int32_t working) {
    // A `first` of 0 has month 0, so `working` takes over.
    const std::int32_t base = first / 100 % 100 != 0 ? first : working;
    if (mode == 'I') return {FirstDayOfMonth(base), LastDayOfMonth(base)};
    return {base, second};
}

}  // namespace common
