#pragma once
// The personal numeric code (CNP) check of the personnel window and the
// declaration.

#include <string_view>

namespace personnel {

inline constexpr std::string_view kPersonalCodeWeights = "279146358279";
inline constexpr std::string_view kWrongPersonalCodeMessage = "Cod numeric personal eronat";

// Thirteen digits whose first twelve, multiplied by the weights 279146358279
// and summed, give the thirteenth modulo 11 (a remainder of 10 wants 1). Any
// other text (shorter, longer, not all digits) is wrong.
bool PersonalCodeValid(std::string_view code);

}  // namespace personnel
