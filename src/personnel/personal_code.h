#pragma once
// The personal numeric code (CNP) check of the personnel window and the
// declaration.

#include <string>
#include <string_view>

namespace personnel {

inline constexpr std::string_view kPersonalCodeWeights = "279146358279";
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

}  // namespace personnel
