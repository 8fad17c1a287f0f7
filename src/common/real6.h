#pragma once
// The 6-byte real of every data file: exponent byte biased by 129 (0 = zero),
// 39-bit fraction least significant byte first, sign in bit 7 of byte 5. And
// the one 10-byte extended real of the accounting note.

#include <array>
#include <cstdint>

namespace common {

inline constexpr std::size_t kReal6Size = 6;
using Real6Bytes = std::array<std::uint8_t, kReal6Size>;

// Exact: every Real6 value is representable as a double.
double DecodeReal6(const std::uint8_t* bytes);
inline double DecodeReal6(const Real6Bytes& b) {
    return DecodeReal6(b.data());
}

// Rounds the fraction to 39 bits, a dropped half rounding up in magnitude.
// Values whose biased exponent would be 0 or less become six zero bytes.
// Throws Real6RangeError (errors.h) for |x| >= 2^127, NaN and infinity,
// leaving `out` untouched.
void EncodeReal6RoundHalfUp(double x, std::uint8_t* out);
Real6Bytes EncodeReal6RoundHalfUp(double x);

// The 80-bit extended real (sign, 15-bit exponent biased by 16383, 64-bit
// mantissa with its integer bit), little-endian, of the accounting note.
// 0, and a value that is not finite, are ten zero bytes.
inline constexpr std::size_t kExtendedSize = 10;
void EncodeExtended(double x, std::uint8_t* out);
double DecodeExtended(const std::uint8_t* bytes);

}  // namespace common
