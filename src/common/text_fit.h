#pragma once
// Texts fitted to the fixed widths of files, listings and fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The first `width` characters of `text` (all of it when shorter).
inline std::string_view Cut(std::string_view text, std::size_t width) {
    return text.substr(0, std::min(text.size(), width));
}

// Cut or padded with blanks to exactly `width` characters.
inline std::string Fit(std::string_view text, std::size_t width) {
    std::string out(Cut(text, width));
    out.resize(width, ' ');
    return out;
}

// The first `width` characters of `text`, blanks before them up to `width`.
inline std::string FitRight(std::string_view text, std::size_t width) {
    const std::string_view cut = Cut(text, width);
    return std::string(width - cut.size(), ' ') + std::string(cut);
}

// Blanks after `text` up to `width` characters; a longer text stays whole.
inline std::string LeftAligned(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

// Blanks before `text` up to `width` characters; a longer text stays whole.
inline std::string RightAligned(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}
inline std::string RightAligned(std::int64_t number, std::size_t width) {
    return RightAligned(std::to_string(number), width);
}

}  // namespace common
