#pragma once
// The personal numeric code (CNP) check of the personnel window and the
// declaration.

#include <cstddef>
#include <string>
#include <string_view>

namespace personnel {

inline constexpr std::string_view kPersonalCodeWeights = "279146358279";

// The code's places: the sex and century digit, the birth date (yymmdd), then
// the county, a serial number and the check digit.
struct PersonalCodeLayout {
    static constexpr std::size_t kWidth = 13;
    static constexpr std::size_t kCentury = 0;
    static constexpr std::size_t kBirthYear = 1;
    static constexpr std::size_t kBirthMonth = 3;
    static constexpr std::size_t kBirthDay = 5;
    static constexpr std::size_t kBirthDateWidth = 6;
    static constexpr std::size_t kCheckDigit = 12;
};
inline constexpr std::string_view kWrongPersonalCodeMessage = "Cod numeric personal eronat";

// Thirteen digits whose first twelve, multiplied by the weights 279146358279
// and summed, give the thirteenth modulo 11 (a remainder of 10 wants 1). Any
// other text (shorter, longer, not all digits) is wrong.
bool PersonalCodeValid(std::string_view code);

// The full years of age at `date` from the birth date in the code: the
// century from its first digit (1, 2: 1900; 3, 4: 1800; 5, 6: 2000; any other
// digit, residents and foreigners: 2000 when that is not after `date`, else
// 1900), year, month and day from digits 2-7. -1 when the code has fewer than
// seven digits there.
int FullYearsFromPersonalCode(std::string_view code, int day, int month, int year);

// Whether the birth month in the code (its digits 4-5) is `month`; false for
// a code too short to hold it.
bool BornInMonth(std::string_view code, int month);

}  // namespace personnel
