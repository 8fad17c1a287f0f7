#pragma once
// Dates typed into the date dialog: travel as packed yyyymmdd integers (0
// meaning no date).

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The dd.mm.yyyy field text as a packed date: a text of fewer than 8 or more
// than 10 characters is no date (0); otherwise day, month and year are read
// from positions 1-2, 4-5 and 7-10.
std::int32_t PackedDateFromField(std::string_view text);

// No date (0) is right; otherwise the year must be in 1900..2100, the month in
// 1..12 and the day in 1..the month's length (February 29 days in years
// divisible by 4). Does not touch the process-wide month lengths.
bool PackedDateValid(std::int32_t packed);

// dd.mm.yyyy of a packed date; "" for 0.
std::string PackedDateText(std::int32_t packed);

// The first and last day of the packed date's month.
std::int32_t FirstDayOfMonth(std::int32_t packed);
std::int32_t LastDayOfMonth(std::int32_t packed);

// The dates the date dialog opens with: with mode 'I' the first and last day
// of the month of `first` (of `working` when first has no month); otherwise
// first itself, or `working` when it has no month.
struct DatePair {
    std::int32_t first = 0;
    std::int32_t second = 0;
};
DatePair DateDialogStart(char mode, std::int32_t first, std::int32_t second, std::int32_t working);

}  // namespace common
