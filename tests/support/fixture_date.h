#pragma once
// A date as the files store it, made without SetDate, so that a test's dates
// leave the process-wide month-length table as it was.

#include <cstdint>

#include "common/calendar_date.h"

namespace fixture {

inline common::CalendarDate Date(int day, int month, int year) {
    common::CalendarDate d;
    d.day = static_cast<std::uint16_t>(day);
    d.month = static_cast<std::uint16_t>(month);
    d.year = static_cast<std::uint16_t>(year);
    d.packed = year * 10000 + month * 100 + day;
    return d;
}

}  // namespace fixture
