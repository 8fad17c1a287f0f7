#pragma once
// Fitting stored texts into fixed columns (grids, listings, appended lines).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The first `width` characters of text.
inline std::string_view CutText(std::string_view text, std::size_t width) {
    return text.substr(0, std::min(text.size(), width));
}

// Cut or padded with blanks to exactly `width`.
inline std::string FitText(std::string_view text, std::size_t width) {
    std::string out(CutText(text, width));
    out.resize(width, ' ');
    return out;
}

// Right-aligned in `width` blanks; a longer text is kept whole.
inline std::string RightAlignText(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

inline std::string RightAlignNumber(std::int64_t number, std::size_t width) {
    return RightAlignText(std::to_string(number), width);
}

}  // namespace common
