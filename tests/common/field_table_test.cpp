#include "common/field_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using common::Field;
using common::FieldKind;

struct Pair {
    std::int32_t a = 0;
    char b = ' ';
};

// 1 reserved byte, CountedText[3] at 1, an int at 5, two reals at 9, a char at
// 21, two nested pairs at 22, one reserved byte at 32.
struct Sample {
    common::CountedText<3> code;
    std::int32_t count = 0;
    std::array<double, 2> amounts{};
    char mark = ' ';
    std::array<Pair, 2> pairs{};
    std::array<std::uint8_t, 33> raw{};
};

constexpr auto kPairFields = common::MakeFieldTable<Pair>(
    5, Field(0, 4, FieldKind::kInt32, &Pair::a), Field(4, 1, FieldKind::kChar, &Pair::b));

constexpr auto kSampleFields =
    common::MakeFieldTable<Sample>(33, Field(1, 4, FieldKind::kText, &Sample::code),
                                   Field(5, 4, FieldKind::kInt32, &Sample::count),
                                   Field(9, 12, FieldKind::kReal6, &Sample::amounts),
                                   Field(21, 1, FieldKind::kChar, &Sample::mark),
                                   common::Group(22, 10, &Sample::pairs, kPairFields));
static_assert(common::FieldTableIsSound(kSampleFields));
static_assert(common::RealBytes(kSampleFields) == 12);

// A width that is not the kind's, overlapping fields, a field past the end and
// a kind that does not fit the member are refused.
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(33, Field(1, 3, FieldKind::kText, &Sample::code))));
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(33, Field(1, 4, FieldKind::kText, &Sample::code),
                                   Field(4, 4, FieldKind::kInt32, &Sample::count))));
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(20, Field(9, 12, FieldKind::kReal6, &Sample::amounts))));
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(33, Field(5, 4, FieldKind::kReal6, &Sample::count))));

TEST(FieldTable, DecodesAndEncodesEveryFieldAtItsOffset) {
    std::array<std::uint8_t, 33> image{};
    image[0] = 0x5A;  // reserved
    image[1] = 2;     // "AB", tail 'z'
    image[2] = 'A';
    image[3] = 'B';
    image[4] = 'z';
    image[5] = 0xFE;  // -2
    image[6] = 0xFF;
    image[7] = 0xFF;
    image[8] = 0xFF;
    image[9] = 0x81;  // 1.0
    image[21] = 'M';
    image[22] = 7;  // pairs[0].a
    image[26] = 'p';
    image[27] = 1;  // pairs[1].a = 257
    image[28] = 1;
    image[31] = 'q';
    image[32] = 0xA5;  // reserved

    Sample s = common::DecodeRecord(kSampleFields, image, "Sample");
    EXPECT_EQ(s.code.str(), "AB");
    EXPECT_EQ(s.count, -2);
    EXPECT_EQ(s.amounts[0], 1.0);
    EXPECT_EQ(s.amounts[1], 0.0);
    EXPECT_EQ(s.mark, 'M');
    EXPECT_EQ(s.pairs[0].a, 7);
    EXPECT_EQ(s.pairs[0].b, 'p');
    EXPECT_EQ(s.pairs[1].a, 257);
    EXPECT_EQ(s.pairs[1].b, 'q');
    EXPECT_EQ(common::EncodeRecord(kSampleFields, s), image);

    s.code = "X";
    s.count = 1;
    s.amounts[1] = 1.0;
    s.pairs[1].b = 'r';
    const auto out = common::EncodeRecord(kSampleFields, s);
    std::array<std::uint8_t, 33> expected = image;
    expected[1] = 1;
    expected[2] = 'X';  // 'B' and 'z' stay after the text
    expected[5] = 1;
    expected[6] = expected[7] = expected[8] = 0;
    expected[15] = 0x81;
    expected[31] = 'r';
    EXPECT_EQ(out, expected);

    EXPECT_THROW(common::DecodeRecord(kSampleFields, std::vector<std::uint8_t>(32), "Sample"),
                 std::invalid_argument);
}

TEST(FieldTable, RealsVisitedInFileOrderAcrossRecords) {
    Sample a;
    Sample b;
    a.amounts = {1, 2};
    b.amounts = {10, 20};
    std::vector<std::size_t> offsets;
    common::ForEachReal(
        kSampleFields,
        [&](std::size_t off, double& sum, const double& v) {
            offsets.push_back(off);
            sum += v;
        },
        a, static_cast<const Sample&>(b));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{9, 15}));
    EXPECT_EQ(a.amounts, (std::array<double, 2>{11, 22}));
}

}  // namespace
