/*
 * Converts doubles to and from two little-endian real formats, one of 6 bytes and one of 10. The
 * encoders split the magnitude with frexp into a fraction in [0.5, 1) and a power of two, then
 * shift the exponent by one because the formats count from a leading 1. The 6-byte form rounds and
 * can refuse a value, while the 10-byte form holds every finite double exactly.
 */
#include "common/real6.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "common/errors.h"

namespace common {

// An exponent byte of 0 means zero whatever the other bytes hold. For 1.0 the byte is 129, which
// gives the double's own bias, 1023, with an empty fraction.
double DecodeReal6(const std::uint8_t* b) {
    const int exponent = b[0];
    if (exponent == 0) return 0.0;
    std::uint64_t fraction = static_cast<std::uint64_t>(b[5] & 0x7F) << 32;
    fraction |= static_cast<std::uint64_t>(b[4]) << 24;
    fraction |= static_cast<std::uint64_t>(b[3]) << 16;
    fraction |= static_cast<std::uint64_t>(b[2]) << 8;
    fraction |= static_cast<std::uint64_t>(b[1]);
    // Every Real6 is a normal double: exponent 2^-128..2^126, 39 of 52 fraction
    // bits. Building the bits directly is exact and much cheaper than ldexp.
    const std::uint64_t sign = static_cast<std::uint64_t>(b[5] & 0x80) << 56;
    const std::uint64_t biased = static_cast<std::uint64_t>(exponent - 129 + 1023) << 52;
    return std::bit_cast<double>(sign | biased | (fraction << 13));
}

// For 10.0 frexp gives 0.625 and 4, so the exponent is 132 and the fraction 0.25 * 2^39 = 2^37:
// bytes 84 00 00 00 00 20 in hex.
void EncodeReal6RoundHalfUp(double x, std::uint8_t* out) {
    if (std::isnan(x) || std::isinf(x)) {
        throw Real6RangeError("valoare nereprezentabila in format real pe 6 octeti");
    }
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    if (magnitude == 0.0) {
        for (std::size_t i = 0; i < kReal6Size; ++i) out[i] = 0;
        return;
    }
    int k = 0;
    const double m = std::frexp(magnitude, &k);  // magnitude = m * 2^k, 0.5 <= m < 1
    int exponent = k - 1 + 129;                  // value = 2^(exponent-129) * (1 + f)
    // (2m - 1) * 2^39 holds the fraction; doubles carry 52 bits, so the 13 dropped
    // bits are exact here and the half-up rounding is exact too.
    const double scaled = std::ldexp(2.0 * m - 1.0, 39);
    std::uint64_t fraction = static_cast<std::uint64_t>(std::floor(scaled));
    if (scaled - static_cast<double>(fraction) >= 0.5) ++fraction;
    // This comes before the range checks because the carry can move a value across either limit:
    // one just under 2^127 may round up to exponent 256 and be refused, one just under 2^-128 may
    // round up to exponent 1 and be kept.
    if (fraction >> 39) {  // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255) {
        throw Real6RangeError("valoare prea mare pentru formatul real pe 6 octeti: " +
                              std::to_string(x));
    }
    // Too small for the format: stored as plain zero, the sign dropped as well.
    if (exponent <= 0) {
        for (std::size_t i = 0; i < kReal6Size; ++i) out[i] = 0;
        return;
    }
    out[0] = static_cast<std::uint8_t>(exponent);
    out[1] = static_cast<std::uint8_t>(fraction);
    out[2] = static_cast<std::uint8_t>(fraction >> 8);
    out[3] = static_cast<std::uint8_t>(fraction >> 16);
    out[4] = static_cast<std::uint8_t>(fraction >> 24);
    out[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0));
}

Real6Bytes EncodeReal6RoundHalfUp(double x) {
    Real6Bytes b{};
    EncodeReal6RoundHalfUp(x, b.data());
    return b;
}

void EncodeExtended(double x, std::uint8_t* out) {
    std::fill(out, out + kExtendedSize, 0);
    if (x == 0 || !std::isfinite(x)) return;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
    // The product lies in [2^63, 2^64), so it fits 64 bits and its top bit, the integer bit, is
    // set. For 1.0 this is 2^63 with a biased exponent of 16383.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const auto biased = static_cast<std::uint16_t>((exponent - 1 + 16383) | (x < 0 ? 0x8000 : 0));
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    out[8] = static_cast<std::uint8_t>(biased & 0xFF);
    out[9] = static_cast<std::uint8_t>(biased >> 8);
}

double DecodeExtended(const std::uint8_t* in) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    const int biased = in[8] | ((in[9] & 0x7F) << 8);
    if (mantissa == 0 && biased == 0) return 0;
    // The mantissa counts as a whole number, hence the extra 63. The cast rounds it to a double's
    // 53 bits, which loses nothing for values written by EncodeExtended.
    const double value = std::ldexp(static_cast<double>(mantissa), biased - 16383 - 63);
    return (in[9] & 0x80) ? -value : value;
}

}  // namespace common
