/*
 * Tests a personal numeric code and reads the birth date in it, from the text alone and with the
 * places named in PersonalCodeLayout. Age and birth month are read without testing the check
 * digit, so a caller that needs a valid code has to ask PersonalCodeValid as well.
 */
#include "personnel/personal_code.h"

#include "common/numeric.h"

namespace personnel {

using P = PersonalCodeLayout;

bool PersonalCodeValid(std::string_view code) {
    if (code.size() != P::kWidth) return false;
    for (char c : code) {
        if (c < '0' || c > '9') return false;
    }
    int sum = 0;
    for (std::size_t i = 0; i < P::kCheckDigit; ++i) {
        // The digits 180010100000 sum to 2 + 56 + 4 + 3 = 65; 65 % 11 is 10, so the thirteenth
        // must be 1.
        sum += (code[i] - '0') * (kPersonalCodeWeights[i] - '0');
    }
    const int remainder = sum % 11;
    const int last = code[P::kCheckDigit] - '0';
    return last == remainder || (remainder == 10 && last == 1);
}

int FullYearsFromPersonalCode(std::string_view code, int day, int month, int year) {
    constexpr std::size_t kDated = P::kBirthYear + P::kBirthDateWidth;
    if (code.size() < kDated) return -1;
    for (std::size_t i = 0; i < kDated; ++i) {
        if (code[i] < '0' || code[i] > '9') return -1;
    }
    const auto two = [&](std::size_t at) { return (code[at] - '0') * 10 + (code[at + 1] - '0'); };
    const int yy = two(P::kBirthYear);
    int birth_year;
    switch (code[P::kCentury]) {
        case '1':
        case '2':
            birth_year = 1900 + yy;
            break;
        case '3':
        case '4':
            birth_year = 1800 + yy;
            break;
        case '5':
        case '6':
            birth_year = 2000 + yy;
            break;
        default:
            // With year 2024, yy 30 would give 2030, so the birth year is 1930; yy 10 gives 2010.
            birth_year = 2000 + yy <= year ? 2000 + yy : 1900 + yy;
            break;
    }
    const int birth_month = two(P::kBirthMonth);
    const int birth_day = two(P::kBirthDay);
    int years = year - birth_year;
    // The birthday has not yet come round in that year.
    if (month < birth_month || (month == birth_month && day < birth_day)) --years;
    return years;
}

bool BornInMonth(std::string_view code, int month) {
    return code.size() >= P::kBirthMonth + 2 &&
           code.substr(P::kBirthMonth, 2) == common::TwoDigits(month);
}

}  // namespace personnel
