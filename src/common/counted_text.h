#pragma once
// CountedText[N]: a length byte L and N character bytes, the first L of which are
// the text. The bytes after the text are kept as read, so a record read and
// written back stays the same byte for byte.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace common {

template <std::size_t N>
struct CountedText {
    static_assert(N >= 1 && N <= 255);
    static constexpr std::size_t kCapacity = N;
    static constexpr std::size_t kSize = N + 1;

    std::array<std::uint8_t, N + 1> bytes{};

    CountedText() = default;
    CountedText(std::string_view text) { assign(text); }  // NOLINT: texts convert freely

    // A length byte above N is read as N.
    std::size_t length() const { return std::min<std::size_t>(bytes[0], N); }
    bool empty() const { return length() == 0; }
    std::string str() const {
        return std::string(reinterpret_cast<const char*>(bytes.data() + 1), length());
    }
    operator std::string() const { return str(); }  // NOLINT

    // A longer text keeps its first N characters.
    void assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), N);
        bytes[0] = static_cast<std::uint8_t>(n);
        // copy_n, not memcpy: an empty view may have a null data().
        std::copy_n(text.data(), n, bytes.data() + 1);
    }
    CountedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    // Compares the texts, not the undefined bytes after them.
    friend bool operator==(const CountedText& a, const CountedText& b) {
        return a.str() == b.str();
    }
    friend bool operator==(const CountedText& a, std::string_view b) { return a.str() == b; }
};

// The characters a record's CountedText member holds:
// CapacityOf(&EmployeeRecord::surname) is 20.
template <class Record, std::size_t N>
constexpr std::size_t CapacityOf(CountedText<N> Record::*) {
    return N;
}

}  // namespace common
