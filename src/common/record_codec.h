#pragma once
// Field-by-field access to record images at the byte offsets of the file
// layouts (little-endian, never a cast of a packed struct). An offset outside
// the record is a programming error: std::out_of_range.

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/counted_text.h"
#include "common/real6.h"

namespace common {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

[[noreturn]] inline void FieldOutsideRecord(std::size_t record_size, std::size_t offset,
                                            std::size_t width) {
    throw std::out_of_range("record field at " + std::to_string(offset) + " width " +
                            std::to_string(width) + " outside record of " +
                            std::to_string(record_size) + " bytes");
}

inline void CheckField(std::size_t record_size, std::size_t offset, std::size_t width) {
    // Every field access passes here: keep the test inline, the message out of line.
    if (offset + width > record_size) [[unlikely]] {
        FieldOutsideRecord(record_size, offset, width);
    }
}

inline std::uint8_t GetU8(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, 1);
    return rec[off];
}
inline void PutU8(Bytes rec, std::size_t off, std::uint8_t v) {
    CheckField(rec.size(), off, 1);
    rec[off] = v;
}
inline char GetChar(ConstBytes rec, std::size_t off) {
    return static_cast<char>(GetU8(rec, off));
}
inline void PutChar(Bytes rec, std::size_t off, char c) {
    PutU8(rec, off, static_cast<std::uint8_t>(c));
}
inline bool GetBool(ConstBytes rec, std::size_t off) {
    return GetU8(rec, off) != 0;
}
inline void PutBool(Bytes rec, std::size_t off, bool v) {
    PutU8(rec, off, v ? 1 : 0);
}

inline std::uint16_t GetU16(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, 2);
    return static_cast<std::uint16_t>(rec[off] | (rec[off + 1] << 8));
}
inline void PutU16(Bytes rec, std::size_t off, std::uint16_t v) {
    CheckField(rec.size(), off, 2);
    rec[off] = static_cast<std::uint8_t>(v);
    rec[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::int16_t GetI16(ConstBytes rec, std::size_t off) {
    return static_cast<std::int16_t>(GetU16(rec, off));
}
inline void PutI16(Bytes rec, std::size_t off, std::int16_t v) {
    PutU16(rec, off, static_cast<std::uint16_t>(v));
}
inline std::int32_t GetI32(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, 4);
    const std::uint32_t v = static_cast<std::uint32_t>(rec[off]) |
                            (static_cast<std::uint32_t>(rec[off + 1]) << 8) |
                            (static_cast<std::uint32_t>(rec[off + 2]) << 16) |
                            (static_cast<std::uint32_t>(rec[off + 3]) << 24);
    return static_cast<std::int32_t>(v);
}
inline void PutI32(Bytes rec, std::size_t off, std::int32_t value) {
    CheckField(rec.size(), off, 4);
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) rec[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline double GetReal6(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, kReal6Size);
    return DecodeReal6(rec.data() + off);
}
// Throws Real6RangeError before touching the record.
inline void PutReal6(Bytes rec, std::size_t off, double v) {
    CheckField(rec.size(), off, kReal6Size);
    EncodeReal6RoundHalfUp(v, rec.data() + off);
}

// A real that still holds the value it decodes to keeps its stored bytes
// (a zero with a non-zero fraction, a negative zero), so a read/write leaves
// the record byte-identical.
inline void PutReal6Kept(Bytes rec, std::size_t off, double v) {
    if (GetReal6(rec, off) == v) return;
    PutReal6(rec, off, v);
}

inline double GetExtended(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, kExtendedSize);
    return DecodeExtended(rec.data() + off);
}
inline void PutExtended(Bytes rec, std::size_t off, double v) {
    CheckField(rec.size(), off, kExtendedSize);
    EncodeExtended(v, rec.data() + off);
}

// A record image of another size than the record's is a programming error.
inline void CheckImageSize(ConstBytes image, std::size_t size, std::string_view what) {
    if (image.size() != size) {
        throw std::invalid_argument(std::string(what) + ": image of " +
                                    std::to_string(image.size()) + " bytes, expected " +
                                    std::to_string(size));
    }
}

template <std::size_t N>
CountedText<N> GetText(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, N + 1);
    CountedText<N> t;
    std::memcpy(t.bytes.data(), rec.data() + off, N + 1);
    return t;
}
template <std::size_t N>
void PutText(Bytes rec, std::size_t off, const CountedText<N>& t) {
    CheckField(rec.size(), off, N + 1);
    std::memcpy(rec.data() + off, t.bytes.data(), N + 1);
}
// The text of a CountedText[n] field (length byte above n read as n).
inline std::string GetTextStr(ConstBytes rec, std::size_t off, std::size_t n) {
    CheckField(rec.size(), off, n + 1);
    const std::size_t len = std::min<std::size_t>(rec[off], n);
    return std::string(reinterpret_cast<const char*>(rec.data() + off + 1), len);
}
// Writes the length and text; the bytes after the text keep what they held.
inline void PutTextStr(Bytes rec, std::size_t off, std::size_t n, std::string_view text) {
    CheckField(rec.size(), off, n + 1);
    const std::size_t len = std::min(text.size(), n);
    rec[off] = static_cast<std::uint8_t>(len);
    std::memcpy(rec.data() + off + 1, text.data(), len);
}

inline CalendarDate GetDate(ConstBytes rec, std::size_t off) {
    CheckField(rec.size(), off, kCalendarDateSize);
    CalendarDate d;
    d.day = GetU16(rec, off);
    d.month = GetU16(rec, off + 2);
    d.year = GetU16(rec, off + 4);
    d.reserved = {rec[off + 6], rec[off + 7]};
    d.packed = GetI32(rec, off + 8);
    return d;
}
inline void PutDate(Bytes rec, std::size_t off, const CalendarDate& d) {
    CheckField(rec.size(), off, kCalendarDateSize);
    PutU16(rec, off, d.day);
    PutU16(rec, off + 2, d.month);
    PutU16(rec, off + 4, d.year);
    rec[off + 6] = d.reserved[0];
    rec[off + 7] = d.reserved[1];
    PutI32(rec, off + 8, d.packed);
}

}  // namespace common
