#pragma once
// One printed line of a payroll listing, built column by column.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "common/numeric.h"

namespace payroll {

class ListingRow {
  public:
    // Text left-aligned in `width` (cut to it).
    ListingRow& Left(std::string_view text, std::size_t width) {
        const std::size_t n = std::min(text.size(), width);
        line_.append(text.substr(0, n));
        line_.append(width - n, ' ');
        return *this;
    }
    // Text right-aligned in `width` (cut to it).
    ListingRow& Right(std::string_view text, std::size_t width) {
        const std::size_t n = std::min(text.size(), width);
        line_.append(width - n, ' ');
        line_.append(text.substr(0, n));
        return *this;
    }
    // An amount rounded to `decimals` (RoundDecimals), right-aligned in
    // `width` and never cut: the text of common::FormatFixed, made without
    // an allocation since the listings print millions of them.
    ListingRow& Num(double x, int width, int decimals = 0) {
        const double rounded = common::RoundDecimals(decimals, x) + 0.0;  // no "-0"
        char buffer[64];
        const auto [end, error] = std::isfinite(rounded)
                                      ? std::to_chars(buffer, buffer + sizeof buffer, rounded,
                                                      std::chars_format::fixed, decimals)
                                      : std::to_chars_result{buffer, std::errc::value_too_large};
        if (error != std::errc()) {
            line_ += common::FormatFixed(rounded, width, decimals);
            return *this;
        }
        return Right(std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                     std::max<std::size_t>(static_cast<std::size_t>(std::max(width, 0)),
                                           static_cast<std::size_t>(end - buffer)));
    }
    ListingRow& Int(long long x, int width) { return Right(std::to_string(x), width); }
    ListingRow& Blank(std::size_t width) {
        line_.append(width, ' ');
        return *this;
    }
    ListingRow& Text(std::string_view text) {
        line_.append(text);
        return *this;
    }
    const std::string& str() const { return line_; }

  private:
    std::string line_;
};

}  // namespace payroll
