/*
 * Exercises tables that tie struct members to an offset, width and kind in a fixed-size byte
 * image, and the operations driven by them: decoding and encoding a whole record, reading or
 * writing one field, and visiting or clearing the 6-byte reals. Table rules are checked at compile
 * time by static_assert, values at run time against hand-built images. A decoded record must also
 * carry the bytes that belong to no field, so that encoding it again gives the same image.
 */
#include "common/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using common::Field;
using common::FieldKind;

// The nested record takes 5 bytes in the image, 4 for the int and 1 for the char. Alignment
// usually makes the struct larger in memory, so the size given to the table counts, not sizeof.
struct Pair {
    std::int32_t a = 0;
    char b = ' ';
};

// 1 reserved byte, CountedText[3] at 1, an int at 5, two reals at 9, a char at
// 21, two nested pairs at 22, one reserved byte at 32.
struct Sample {
    // Takes 4 bytes in the image: a length byte, then room for 3 characters.
    common::CountedText<3> code;
    std::int32_t count = 0;
    std::array<double, 2> amounts{};
    char mark = ' ';
    std::array<Pair, 2> pairs{};
    // As long as the whole image. Reserved bytes and the unused tail of a text have no other
    // member to live in between decoding and encoding.
    std::array<std::uint8_t, 33> raw{};
};

constexpr auto kPairFields = common::MakeFieldTable<Pair>(
    5, Field(0, 4, FieldKind::kInt32, &Pair::a), Field(4, 1, FieldKind::kChar, &Pair::b));

// The first number is the record size. The group's 10 bytes hold two pairs of 5, so pairs[0]
// starts at 22 and pairs[1] at 27, which puts pairs[1].b at 27 + 4 = 31.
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
// The text covers bytes 1 to 4, so an int at 4 would share its last byte.
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(33, Field(1, 4, FieldKind::kText, &Sample::code),
                                   Field(4, 4, FieldKind::kInt32, &Sample::count))));
// The reals end at 9 + 12 = 21, past a record of 20 bytes.
static_assert(!common::FieldTableIsSound(
    common::MakeFieldTable<Sample>(20, Field(9, 12, FieldKind::kReal6, &Sample::amounts))));
// The member is an int, and 4 bytes are no multiple of a 6-byte real either.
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
    // The first byte of a 6-byte real is its exponent: with the other bytes zero, 81 reads as 1.0
    // and 82 as 2.0, while an exponent of 0 reads as zero.
    image[9] = 0x81;  // 1.0
    image[21] = 'M';
    image[22] = 7;  // pairs[0].a
    image[26] = 'p';
    // Integers are stored low byte first: 1 + 1 * 256 = 257.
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
    // Nothing was changed, so the image must come back byte for byte, with the reserved 5A and A5
    // and the 'z' behind the text.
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
    // The second real starts at 9 + 6 = 15.
    expected[15] = 0x81;
    expected[31] = 'r';
    EXPECT_EQ(out, expected);

    // One byte short of the 33 the table declares; decoding refuses it rather than read past the
    // end.
    EXPECT_THROW(common::DecodeRecord(kSampleFields, std::vector<std::uint8_t>(32), "Sample"),
                 std::invalid_argument);
}

TEST(FieldTable, RealsVisitedInFileOrderAcrossRecords) {
    Sample a;
    Sample b;
    a.amounts = {1, 2};
    b.amounts = {10, 20};
    std::vector<std::size_t> offsets;
    // The visitor runs once for each real, with its offset in the record and one reference per
    // record passed. The cast makes the reals of b arrive as const, so only a can collect the
    // sums: 1 + 10 and 2 + 20.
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

TEST(FieldTable, OneFieldReadAndWrittenAloneByItsMember) {
    std::array<std::uint8_t, 33> image{};
    image[5] = 9;      // count
    image[15] = 0x82;  // amounts[1] = 2.0
    image[27] = 4;     // pairs[1].a
    image[31] = 'q';   // pairs[1].b

    EXPECT_EQ(common::ReadField(kSampleFields, image, &Sample::count), 9);
    EXPECT_EQ(common::ReadField(kSampleFields, image, &Sample::amounts)[1], 2.0);
    EXPECT_EQ(common::ReadField(kSampleFields, image, &Sample::pairs)[1].b, 'q');

    // Spots: an array's element, a field of a nested record of an array.
    constexpr auto second_amount = common::SpotOf(kSampleFields, &Sample::amounts)[1];
    static_assert(second_amount.offset == 15 && second_amount.width == 6);
    // The offsets add up step by step: group at 22, one pair of 5 further on, then a at 0 inside
    // the pair, which gives 27.
    constexpr auto second_a =
        common::SpotOf(kSampleFields, &Sample::pairs)[1].Member(kPairFields, &Pair::a);
    static_assert(second_a.offset == 27 && second_a.width == 4);
    EXPECT_EQ(common::ReadAt(image, second_amount), 2.0);
    EXPECT_EQ(common::ReadAt(image, second_a), 4);
    // Two amounts allow the indexes 0 and 1. Here the bad index throws at run time; in a constexpr
    // spot like those above it would not compile.
    EXPECT_THROW((void)common::SpotOf(kSampleFields, &Sample::amounts)[2], std::out_of_range);

    // A write changes the field's bytes only, as encoding the record would.
    std::array<std::uint8_t, 33> out = image;
    // 258 is 0102 hex, so byte 27 becomes 2 and byte 28 becomes 1.
    common::WriteAt(common::Bytes(out), second_a, 258);
    common::WriteField(kSampleFields, common::Bytes(out), &Sample::mark, 'M');
    Sample s = common::DecodeRecord(kSampleFields, image, "Sample");
    s.pairs[1].a = 258;
    s.mark = 'M';
    EXPECT_EQ(out, common::EncodeRecord(kSampleFields, s));
    EXPECT_EQ(out[27], 2);
    EXPECT_EQ(out[28], 1);
}

TEST(FieldTable, ClearedRealsAreZeroBytesButTheKeptOnes) {
    // A zero with a fraction left (exponent byte 0) reads as 0, and would stay.
    std::array<std::uint8_t, 33> image{};
    image[10] = 0x55;  // amounts[0]: reads 0
    image[15] = 0x81;  // amounts[1] = 1.0
    Sample s = common::DecodeRecord(kSampleFields, image, "Sample");
    s.count = 5;
    // Setting the members to 0 is not enough: amounts[0] already reads as 0, so an encoder that
    // keeps bytes matching the value would leave the 55 at offset 10 in place.
    common::ClearReals(kSampleFields, s);
    EXPECT_EQ(s.amounts, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(s.count, 5);
    const auto cleared = common::EncodeRecord(kSampleFields, s);
    // Bytes 9 to 20 are the two reals.
    EXPECT_TRUE(
        std::all_of(cleared.begin() + 9, cleared.begin() + 21, [](auto b) { return b == 0; }));

    Sample kept = common::DecodeRecord(kSampleFields, image, "Sample");
    // Members named after the record are left out of the clearing. Here that covers both reals, so
    // even the stray 55 survives.
    common::ClearReals(kSampleFields, kept, &Sample::amounts);
    EXPECT_EQ(common::EncodeRecord(kSampleFields, kept), image);
}

// Its image is 12 bytes: the real in bytes 1 to 10, with a spare byte on each side.
struct Note {
    double amount = 0;
    std::array<std::uint8_t, 12> raw{};
};
constexpr auto kNoteFields =
    common::MakeFieldTable<Note>(12, Field(1, 10, FieldKind::kExtended, &Note::amount));
static_assert(common::FieldTableIsSound(kNoteFields));
// An extended real takes no limits: the checker reads 6-byte reals only.
static_assert(!common::FieldTableIsSound(common::MakeFieldTable<Note>(
    12, Field(1, 10, FieldKind::kExtended, &Note::amount).Within(common::InRange("X", 0, 1)))));

TEST(FieldTable, ExtendedRealOfTenBytes) {
    Note n;
    n.amount = -1.5;
    const auto image = common::EncodeRecord(kNoteFields, n);
    // Mantissa 0xC000000000000000, exponent 0x3FFF with the sign bit.
    const std::array<std::uint8_t, 12> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xBF, 0};
    EXPECT_EQ(image, expected);
    EXPECT_EQ(common::DecodeRecord(kNoteFields, image, "Note").amount, -1.5);
    n.amount = 0;
    EXPECT_EQ(common::EncodeRecord(kNoteFields, n), (std::array<std::uint8_t, 12>{}));
}

}  // namespace
