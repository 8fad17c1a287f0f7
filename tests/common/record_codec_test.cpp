/*
 * Checks how single fields are read from and written to a raw record at a byte offset: counted
 * texts, little-endian integers, dates and 6-byte reals. The tests put fields at uneven offsets
 * and surround them with marker bytes, so that a write that strays or a length that is believed
 * too far shows up.
 */
#include "common/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using common::Bytes;
using common::ConstBytes;

TEST(RecordCodec, LengthByteAboveTheFieldReadsAsTheField) {
    // A CountedText[5] at 2 whose length byte says 200.
    std::array<std::uint8_t, 9> rec{0xAA, 0xBB, 200, 'A', 'B', 'C', 'D', 'E', 0xCC};
    EXPECT_EQ(common::GetTextStr(ConstBytes(rec), 2, 5), "ABCDE");
    const auto text = common::GetText<5>(ConstBytes(rec), 2);
    // length() is held to the field's 5 characters, while the stored byte stays 200, so an
    // unchanged record can be written back byte for byte.
    EXPECT_EQ(text.length(), 5u);
    EXPECT_EQ(text.str(), "ABCDE");
    // Written back whole, the stored length byte is kept as it was.
    std::array<std::uint8_t, 9> out{};
    common::PutText(Bytes(out), 2, text);
    EXPECT_EQ(out[2], 200);
}

TEST(RecordCodec, TextsKeepTheBytesAfterThemAndCutLongerTexts) {
    std::array<std::uint8_t, 6> rec{0, 'x', 'y', 'z', 'w', 0xEE};
    common::PutTextStr(Bytes(rec), 0, 4, "AB");
    // Only the length byte and the two characters are written; 'z' and 'w' are left over inside
    // the field, and 0xEE lies just after it.
    EXPECT_EQ(rec, (std::array<std::uint8_t, 6>{2, 'A', 'B', 'z', 'w', 0xEE}));
    common::PutTextStr(Bytes(rec), 0, 4, "LUNGIME");
    EXPECT_EQ(rec, (std::array<std::uint8_t, 6>{4, 'L', 'U', 'N', 'G', 0xEE}));
    common::CountedText<3> t("POPESCU");
    EXPECT_EQ(t.str(), "POP");
}

TEST(RecordCodec, IntegersAreLittleEndianAndSigned) {
    std::array<std::uint8_t, 12> rec{};
    common::PutI32(Bytes(rec), 0, -2);
    common::PutU16(Bytes(rec), 4, 0x1234);
    common::PutI32(Bytes(rec), 6, 20110331);
    EXPECT_EQ(rec[0], 0xFE);
    EXPECT_EQ(rec[3], 0xFF);
    EXPECT_EQ(rec[4], 0x34);
    EXPECT_EQ(rec[5], 0x12);
    EXPECT_EQ(common::GetI32(ConstBytes(rec), 0), -2);
    EXPECT_EQ(common::GetI32(ConstBytes(rec), 6), 20110331);
    // -2 is stored as FE FF FF FF, so its low two bytes alone also read as -2.
    EXPECT_EQ(common::GetI16(ConstBytes(rec), 0), -2);
}

TEST(RecordCodec, DatesAreTwelveBytesWithTheirReservedPair) {
    std::array<std::uint8_t, 14> rec{};
    common::CalendarDate d;
    d.day = 31;
    d.month = 3;
    d.year = 2011;
    d.reserved = {7, 9};
    d.packed = 20110331;
    common::PutDate(Bytes(rec), 1, d);
    EXPECT_EQ(rec[1], 31);
    EXPECT_EQ(rec[3], 3);
    EXPECT_EQ(rec[5], 0xDB);  // 2011 = 0x07DB
    EXPECT_EQ(rec[6], 0x07);
    EXPECT_EQ(rec[7], 7);
    EXPECT_EQ(rec[8], 9);
    EXPECT_EQ(common::GetDate(ConstBytes(rec), 1), d);
    EXPECT_EQ(common::GetDate(ConstBytes(rec), 1).reserved, d.reserved);
}

TEST(RecordCodec, FieldsOutsideTheRecordAreRefusedAndNothingIsWritten) {
    std::vector<std::uint8_t> rec(10, 0x55);
    // Each refused field overruns the 10 bytes by exactly one: a real at 5 needs bytes 5 to 10,
    // and a text of 2 at 8 needs 3 bytes with its length byte. A real at 4 ends on the last byte
    // and is accepted.
    EXPECT_THROW(common::GetReal6(ConstBytes(rec), 5), std::out_of_range);
    EXPECT_THROW(common::PutReal6(Bytes(rec), 5, 1.0), std::out_of_range);
    EXPECT_THROW(common::GetTextStr(ConstBytes(rec), 8, 2), std::out_of_range);
    EXPECT_THROW(common::PutI32(Bytes(rec), 7, 1), std::out_of_range);
    EXPECT_EQ(rec, std::vector<std::uint8_t>(10, 0x55));
    EXPECT_NO_THROW(common::PutReal6(Bytes(rec), 4, 1.0));
}

}  // namespace
