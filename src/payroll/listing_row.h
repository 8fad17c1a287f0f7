#pragma once
// One printed line of a payroll listing, built column by column.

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
    // An amount rounded to `decimals`, right-aligned in `width`.
    ListingRow& Num(double x, int width, int decimals = 0) {
        line_ += common::FormatFixed(common::RoundDecimals(decimals, x) + 0.0, width, decimals);
        return *this;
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
