/*
 * Checks the 6-byte real format from both sides: known values against byte patterns, then the
 * edges of rounding, exponent range and zero. One pattern table drives encoding and decoding
 * together, while the rounding and range tests build inputs from powers of two so that they land
 * exactly on a boundary. Failures are checked through the overload that writes into a caller's
 * buffer.
 */
#include "common/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/errors.h"

namespace {

using common::DecodeReal6;
using common::EncodeReal6RoundHalfUp;
using common::Real6Bytes;

struct Pattern {
    double value;
    // For example, 2000 is 1.953125 * 2^10, so the exponent byte is 129 + 10 = 0x8B and the last
    // byte is 0.953125 * 128 = 122 = 0x7A, sign bit clear.
    Real6Bytes bytes;
};

// Worked out by hand from the layout: exponent biased by 129, fraction low byte
// first, sign in bit 7 of the last byte.
const std::vector<Pattern> kPatterns = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {2000.0, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x7A}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
    {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},  // 0.1 rounds up in the last bit
    {16.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(Real6, EncodesAndDecodesHandWorkedPatterns) {
    for (const auto& p : kPatterns) {
        EXPECT_EQ(EncodeReal6RoundHalfUp(p.value), p.bytes) << p.value;
        // 0.1 has no finite binary fraction, so 39 bits cannot give it back exactly; it is
        // compared with a tolerance after the loop.
        if (p.value != 0.1) {
            EXPECT_EQ(DecodeReal6(p.bytes), p.value) << p.value;
        }
    }
    // Index 7 is the 0.1 entry; a pattern inserted before it shifts this index.
    EXPECT_NEAR(DecodeReal6(kPatterns[7].bytes), 0.1, 1e-12);
}

TEST(Real6, ExponentZeroIsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(DecodeReal6(Real6Bytes{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
}

TEST(Real6, RoundsDroppedHalfUpInMagnitude) {
    // 1 + 2^-40 lies exactly half-way between two 39-bit fractions.
    const double half = 1.0 + std::ldexp(1.0, -40);
    EXPECT_EQ(EncodeReal6RoundHalfUp(half), (Real6Bytes{0x81, 0x01, 0, 0, 0, 0x00}));
    EXPECT_EQ(EncodeReal6RoundHalfUp(-half), (Real6Bytes{0x81, 0x01, 0, 0, 0, 0x80}));
    // Just below half: rounds down.
    const double below = 1.0 + std::ldexp(1.0, -41);
    EXPECT_EQ(EncodeReal6RoundHalfUp(below), (Real6Bytes{0x81, 0, 0, 0, 0, 0}));
    // All fraction bits set plus a half carries into the exponent.
    const double carry = 2.0 - std::ldexp(1.0, -40);
    EXPECT_EQ(EncodeReal6RoundHalfUp(carry), (Real6Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real6, ExactRoundTripOfStoredValues) {
    for (double v : {1234567.89, -0.01, 670.0, 5.0 * 2022.0, 1e11, 123456789.0, 0.163}) {
        const Real6Bytes b = EncodeReal6RoundHalfUp(v);
        const double back = DecodeReal6(b);
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-11);
        EXPECT_EQ(EncodeReal6RoundHalfUp(back), b);  // decoding is exact
    }
}

TEST(Real6, TinyValuesBecomeZeroAndHugeOnesAreErrors) {
    // 2^-129 would need exponent byte 129 - 129 = 0, which means zero. 2^-128 gets 1, the
    // smallest, and 2^126 gets 255, the largest.
    EXPECT_EQ(EncodeReal6RoundHalfUp(std::ldexp(1.0, -129)), (Real6Bytes{}));
    EXPECT_EQ(EncodeReal6RoundHalfUp(std::ldexp(1.0, -128)), (Real6Bytes{1, 0, 0, 0, 0, 0}));
    EXPECT_NO_THROW(EncodeReal6RoundHalfUp(std::ldexp(1.9, 126)));
    Real6Bytes untouched{1, 2, 3, 4, 5, 6};
    for (double bad :
         {std::ldexp(1.0, 127), -std::ldexp(1.0, 200), std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity()}) {
        // 2^127 would need exponent 256, which no byte holds. A refused value must leave the
        // caller's six bytes as they were.
        EXPECT_THROW(EncodeReal6RoundHalfUp(bad, untouched.data()), common::Real6RangeError);
        EXPECT_EQ(untouched, (Real6Bytes{1, 2, 3, 4, 5, 6}));
    }
}

}  // namespace
