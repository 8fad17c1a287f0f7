// The readers of typed text take any bytes: they must neither crash nor read
// outside the text, and what they give must stay within its documented range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/calendar_date.h"
#include "common/numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)common::TextToInt(text);

    const double number = common::TextToNumber(text);
    if (std::isnan(number) || std::isinf(number)) std::abort();
    const double rounded = common::RoundDecimals(2, number);
    (void)common::FormatAmount(rounded, 15, 2);
    (void)common::FormatFixed(number, 12, 2);

    common::CalendarDate date;
    const bool valid = common::ParseDate(date, text);
    if (date.month < 1 || date.month > 12 || date.year < 1991 || date.year > 2090) std::abort();
    if (date.day > common::MonthLengths[date.month - 1]) std::abort();
    if (!valid && date.day == 0) std::abort();
    if (date.packed != date.year * 10000 + date.month * 100 + date.day) std::abort();
    (void)common::FormatDate(date);
    return 0;
}
