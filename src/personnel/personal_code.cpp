#include "personnel/personal_code.h"

namespace personnel {

bool PersonalCodeValid(std::string_view code) {
    if (code.size() != 13) return false;
    for (char c : code) {
        if (c < '0' || c > '9') return false;
    }
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) sum += (code[i] - '0') * (kPersonalCodeWeights[i] - '0');
    const int remainder = sum % 11;
    const int last = code[12] - '0';
    return last == remainder || (remainder == 10 && last == 1);
}

}  // namespace personnel
