#pragma once
// OtherValuesRecord: the 672-byte record of ALTEmm.DAT, the month's meal
// tickets and other values in kind of one employee. It keeps the image it was
// decoded from, so the reserved bytes and text tails survive a read and
// write-back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/counted_text.h"
#include "common/field_table.h"
#include "common/record_codec.h"

namespace benefits {

inline constexpr std::size_t kOtherValuesRecordSize = 672;
inline constexpr std::size_t kValueKinds = 10;

struct OtherValuesRecord {
    static constexpr std::size_t kSize = kOtherValuesRecordSize;
    static constexpr std::size_t kEmployeeCode = 0;
    static constexpr std::size_t kReserved7 = 7;  // 104 bytes
    static constexpr std::size_t kSeriesFirst = 111;
    static constexpr std::size_t kSeriesLast = 321;
    static constexpr std::size_t kReserved531 = 531;  // 15 bytes
    static constexpr std::size_t kCounts = 546;
    static constexpr std::size_t kUnitValues = 606;
    static constexpr std::size_t kReserved666 = 666;  // 6 bytes
    static constexpr std::size_t kSeriesWidth = 20;

    common::CountedText<6> employee_code;
    // Per value kind, index 0 = kind 1 ("TICHETE").
    std::array<common::CountedText<20>, kValueKinds> series_first{};
    std::array<common::CountedText<20>, kValueKinds> series_last{};
    std::array<double, kValueKinds> counts{};
    std::array<double, kValueKinds> unit_values{};

    std::array<std::uint8_t, kSize> raw{};
};

// Decoding takes an image of exactly 672 bytes (std::invalid_argument
// otherwise). Encoding writes every field over a copy of `raw`; a real whose
// value did not change keeps its stored bytes. common::Real6RangeError
// (nothing produced) for a value the 6-byte real cannot hold.
// The first field of an image that no genuine record holds (a code that is
// not a number, hours or amounts beyond any real payroll, negative days).
std::optional<common::FieldFault> OtherValuesRecordFault(common::ConstBytes image);
OtherValuesRecord DecodeOtherValuesRecord(common::ConstBytes image);
std::array<std::uint8_t, kOtherValuesRecordSize> EncodeOtherValuesRecord(
    const OtherValuesRecord& record);

// A record as created for an employee: every byte cleared, then the code.
OtherValuesRecord NewOtherValuesRecord(std::int32_t employee_code);

// "ALTE" + the two-digit month + ".DAT", and that file in the company folder.
std::string OtherValuesFileName(int month);
std::filesystem::path OtherValuesFile(const std::filesystem::path& company_folder, int month);

}  // namespace benefits
