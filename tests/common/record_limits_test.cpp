/*
 * Tests the limits that tell a sound record from a damaged one. A made-up record, Sample, is
 * described by a compile-time field table that joins offsets, kinds, members and limits.
 * SoundImage builds a valid record, each case changes one thing in it, and the table is searched
 * for the first field out of its limits. The same search is then handed to the check of a whole
 * file, whose error must name the record, field, byte and value. The last test applies a similar
 * check to text files, looking for control bytes.
 */
#include "common/record_limits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/real6.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using namespace std::string_view_literals;
using common::Field;
using namespace common::field_kinds;

struct Day {
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
};

struct Units {
    std::array<double, 3> values{};
};

// A code at 0, hours at 7, two amounts at 11, a whole level at 23, a date at
// 29, two groups of three units at 41, a free text at 77.
struct Sample {
    // The last field is the note at 77, a length byte and 4 characters, so the record ends at 77 +
    // 5 = 82.
    static constexpr std::size_t kSize = 82;
    common::CountedText<6> code;
    std::int32_t hours = 0;
    std::array<double, 2> amounts{};
    double level = 0;
    Day hired;
    std::array<Units, 2> units{};
    common::CountedText<4> note;
    std::array<std::uint8_t, kSize> raw{};
};

// These fields carry no limits of their own: whether a day exists depends on the month and year,
// so the date is judged as a whole where the group is used.
constexpr auto kDayFields =
    common::MakeFieldTable<Day>(12, Field(0, 4, kInt32, &Day::day),
                                Field(4, 4, kInt32, &Day::month), Field(8, 4, kInt32, &Day::year));
// Offsets count from the start of the group. One entry of 18 bytes covers all three 6-byte reals,
// and its limits apply to each of them.
constexpr auto kUnitFields = common::MakeFieldTable<Units>(
    18, Field(0, 18, kReal6, &Units::values).Within(common::InRange("UNITATI", 0, 1)));
// Names given here appear in the errors, with a number from 1 where a field or group repeats. The
// real at 71 is 41 + 18 + 12, the third unit of the second group, and is reported as "PERSOANA 2,
// UNITATI 3".
constexpr auto kSampleFields = common::MakeFieldTable<Sample>(
    Sample::kSize, Field(0, 7, kText, &Sample::code).Within(common::EmployeeCodeText("MARCA")),
    Field(7, 4, kInt32, &Sample::hours).Within(common::InRange("ORE", 0, common::kMaxMonthHours)),
    Field(11, 12, kReal6, &Sample::amounts)
        .Within(common::InRange("SUMA", -common::kMaxAmount, common::kMaxAmount)),
    Field(23, 6, kReal6, &Sample::level).Within(common::WholeInRange("NIVEL", -1, 99)),
    common::Group(29, 12, &Sample::hired, kDayFields).Within(common::RealDate("DATA")),
    common::Group(41, 36, &Sample::units, kUnitFields).Within(common::Named("PERSOANA")),
    Field(77, 5, kText, &Sample::note));
// Checked at compile time, so a table that breaks the rules of FieldTableIsSound stops the build.
static_assert(common::FieldTableIsSound(kSampleFields));

// The exponent bytes that need no decoding: every value below 2^36 is within
// 1e11, 2^37 may not be.
static_assert(common::InRange("", -1e11, 1e11).positive_exponent == 129 + 35);
// With a lower limit of 0 no negative number fits, so the bound stays at 0, the exponent byte that
// reads as zero whatever the sign bit.
static_assert(common::InRange("", 0, 1e11).negative_exponent == 0);

// A record with no field out of its limits, which the tests then damage. Bytes not set stay zero,
// and zero is within the limits of the amounts and units.
std::array<std::uint8_t, Sample::kSize> SoundImage() {
    std::array<std::uint8_t, Sample::kSize> image{};
    common::PutTextStr(image, 0, 6, "12");
    common::PutI32(image, 7, 184);
    common::PutReal6(image, 11, 2500);
    common::PutReal6(image, 23, 50);
    common::PutI32(image, 29, 15);
    common::PutI32(image, 33, 3);
    common::PutI32(image, 37, 2011);
    // The second unit of the second group, so that a value other than zero is also read inside a
    // repeated group.
    common::PutReal6(image, 41 + 18 + 6, 0.5);
    // Whatever a free text holds is no damage.
    image[77] = 200;
    // The note has no limits in the table, so neither a length byte of 200 nor a control byte in
    // its text may be reported.
    image[78] = 0x01;
    return image;
}

TEST(RecordLimits, EachFieldRefusesWhatNoGenuineRecordHolds) {
    using Image = std::array<std::uint8_t, Sample::kSize>;
    // These helpers return the change to make and do not make it. They capture by value because
    // the returned function runs later, after the helper's arguments are gone.
    auto date = [](int d, int m, int y) {
        return [=](Image& r) {
            common::PutI32(r, 29, d);
            common::PutI32(r, 33, m);
            common::PutI32(r, 37, y);
        };
    };
    auto code = [](const char* text) {
        return [=](Image& r) { common::PutTextStr(r, 0, 6, text); };
    };
    auto real = [](std::size_t at, double v) {
        return [=](Image& r) { common::PutReal6(r, at, v); };
    };
    // One change to a sound record and the fault it must give. Limits are tried on both sides: 744
    // hours, 31 days of 24, pass and 745 do not. Some values that look odd are sound, such as a
    // blank code, the code "-1" and the dates 0.0.0 and 0.1.1900.
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        // The field named, where it lies, and the value shown; none for a sound record.
        std::optional<std::string> field;
        std::size_t offset = 0;
        std::string value;
    } cases[] = {
        {"sound", [](Image&) {}, std::nullopt, 0, ""},
        {"a blank code", code(""), std::nullopt, 0, ""},
        {"a code with blanks round it", code(" 12 "), std::nullopt, 0, ""},
        {"a deleted slot", code("-1"), std::nullopt, 0, ""},
        {"a code with letters", code("1X"), "MARCA", 0, "\"1X\""},
        {"a code of control bytes", code("\x01\x02"), "MARCA", 0, "\"??\""},
        {"a sign alone", code("-"), "MARCA", 0, "\"-\""},
        {"a length byte above the field, read as 6",
         [](Image& r) {
             common::PutTextStr(r, 0, 6, "000012");
             // The characters fill the field, so a length read as 6 gives "000012", a valid code.
             r[0] = 255;
         },
         std::nullopt, 0, ""},
        {"hours of a whole month", [](Image& r) { common::PutI32(r, 7, 744); }, std::nullopt, 0,
         ""},
        {"hours beyond a month's", [](Image& r) { common::PutI32(r, 7, 745); }, "ORE", 7, "745"},
        {"negative hours", [](Image& r) { common::PutI32(r, 7, -1); }, "ORE", 7, "-1"},
        {"the greatest amount", real(17, -1e11), std::nullopt, 0, ""},
        {"an amount beyond it", real(17, 1.0000001e11), "SUMA 2", 17, "1.0000001e+11"},
        {"an amount at the 6-byte real's top", real(11, -1.7e38), "SUMA 1", 11, "-1.7e+38"},
        {"a whole level", real(23, -1), std::nullopt, 0, ""},
        {"a level with a fraction", real(23, 2.5), "NIVEL", 23, "2.5"},
        {"a level below its range", real(23, -2), "NIVEL", 23, "-2"},
        {"no date", date(0, 0, 0), std::nullopt, 0, ""},
        {"the no-leaving date", date(0, 1, 1900), std::nullopt, 0, ""},
        {"29 February of a leap year", date(29, 2, 2012), std::nullopt, 0, ""},
        {"29 February of a common year", date(29, 2, 2011), "DATA", 29, "29.2.2011"},
        {"31 April", date(31, 4, 2011), "DATA", 29, "31.4.2011"},
        {"a thirteenth month", date(1, 13, 2011), "DATA", 29, "1.13.2011"},
        {"a year before 1900", date(1, 1, 1899), "DATA", 29, "1.1.1899"},
        {"a negative day", date(-1, 1, 2011), "DATA", 29, "-1.1.2011"},
        {"units of a second group", real(41 + 18 + 12, 1.5), "PERSOANA 2, UNITATI 3", 71, "1.5"},
        {"negative units", real(41 + 6, -0.5), "PERSOANA 1, UNITATI 2", 47, "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, so that one change cannot hide or cause the fault of the
        // next.
        Image image = SoundImage();
        c.change(image);
        const auto fault = common::FirstFieldOutOfLimits(kSampleFields, image);
        // This has to be an ASSERT: if a fault turned up where none is expected, the lines below
        // would read an empty c.field.
        ASSERT_EQ(fault.has_value(), c.field.has_value()) << (fault ? fault->field : "");
        if (!fault) continue;
        EXPECT_EQ(fault->field, *c.field);
        EXPECT_EQ(fault->offset, c.offset);
        EXPECT_EQ(fault->value, c.value);
    }
}

TEST(RecordLimits, RandomRecordsAreRefused) {
    // Random bytes hold some field outside its limits: a genuine record does not.
    std::uint32_t seed = 7;
    // The seed is fixed, so each run checks the same 1000 records.
    int refused = 0;
    for (int n = 0; n < 1000; ++n) {
        std::array<std::uint8_t, Sample::kSize> image;
        for (auto& b : image)
            b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
        if (common::FirstFieldOutOfLimits(kSampleFields, image)) ++refused;
    }
    // The hours field alone lets a random record through about once in 5.8 million, 745 values out
    // of 2^32; the margin of 10 leaves ample room.
    EXPECT_GE(refused, 990);
}

TEST(RecordLimits, AFileIsRefusedNamingItsRecordAndField) {
    fixture::TempFolder temp;
    const auto file = temp.path() / "PROBA.DAT";
    std::string bytes(2 * Sample::kSize, '\0');
    auto image = SoundImage();
    bytes.replace(0, Sample::kSize, reinterpret_cast<const char*>(image.data()), Sample::kSize);
    // Only the second copy gets 1000 hours. The first record stays sound, so the check has to go
    // past it to find the fault.
    common::PutI32(image, 7, 1000);
    bytes.replace(Sample::kSize, Sample::kSize, reinterpret_cast<const char*>(image.data()),
                  Sample::kSize);
    fixture::WriteText(file, bytes);
    // Ties the field table to the general form the file check takes: bytes of one record in, a
    // fault or nothing out.
    const common::RecordFault fault = [](common::ConstBytes r) {
        return common::FirstFieldOutOfLimits(kSampleFields, r);
    };
    try {
        common::CheckRecordFile(file, Sample::kSize, fault);
        FAIL() << "accepted";
    } catch (const common::FileError& e) {
        // The whole message is compared. Records count from 0, so the second is INREGISTRAREA 1,
        // and byte 7 counts from the start of that record, not of the file.
        EXPECT_EQ(std::string(e.what()),
                  "DATE DETERIORATE IN " + file.string() +
                      ", INREGISTRAREA 1, CAMPUL ORE (OCTETUL 7): VALOAREA 1000 NU ESTE INTRE 0 "
                      "SI 744. NU S-A FACUT NIMIC.");
    }
    // Cut inside its second record.
    fixture::WriteText(file, bytes.substr(0, Sample::kSize + 10));
    try {
        common::CheckRecordFile(file, Sample::kSize, fault);
        FAIL() << "accepted";
    } catch (const common::FileError& e) {
        // The file is 82 + 10 bytes and its one whole record is sound, so the 10 bytes left over
        // are what is refused.
        EXPECT_NE(std::string(e.what()).find("INCOMPLETA (10 OCTETI)"), std::string::npos);
    }
    // Only whole, sound records: nothing said.
    fixture::WriteText(file, bytes.substr(0, Sample::kSize));
    EXPECT_NO_THROW(common::CheckRecordFile(file, Sample::kSize, fault));
    fixture::WriteText(file, "");
    // An empty file has no record that could be wrong and is accepted.
    EXPECT_NO_THROW(common::CheckRecordFile(file, Sample::kSize, fault));
}

TEST(RecordLimits, TextFilesWithControlBytesAreRefused) {
    // The text is passed in directly, so the path only serves to name the file in the error.
    const auto file = std::filesystem::path("NOMEN.DAT");
    // Tab, CR, LF and a closing 0x1A are ordinary in such texts and must pass.
    EXPECT_NO_THROW(common::RefuseBinaryText(file, "SC ALFA\tSRL\r\n2011\r\n\x1a"));
    EXPECT_NO_THROW(common::RefuseBinaryText(file, "\xC2\xAA\r\n"));  // code page letters
    try {
        // The sv suffix keeps the zero byte and what follows it, where a plain C string would end
        // there. The literal is split so that the digits 11 are not taken into the hex escape.
        common::RefuseBinaryText(file,
                                 "SC ALFA\r\n20\x00"
                                 "11\r\n"sv);
        FAIL() << "accepted";
    } catch (const common::FileError& e) {
        // Lines count from 1, and the byte is shown by its numeric value.
        EXPECT_NE(std::string(e.what()).find("NOMEN.DAT: LINIA 2 ARE OCTETUL DE CONTROL 0"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
