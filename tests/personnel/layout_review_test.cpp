// The stored records built byte by byte from their file layouts (offsets
// written out here, not taken from the record types), against the decoders,
// the encoders and the initialisers of new records.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/counted_text.h"
#include "common/real6.h"
#include "common/record_codec.h"
#include "company/operators.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "personnel/employee_record.h"

namespace {

using Image = std::vector<std::uint8_t>;
using Six = std::array<std::uint8_t, 6>;

// ---- stored values written by hand ----

// The 6-byte real of a whole number below 2^39: exponent 129 + p for the top
// bit p, the bits below it as the top of the 39-bit fraction.
Six Real6OfInt(std::int64_t v) {
    // Zero has no top bit, so the position below would come out as -1 and the shift would be
    // invalid. Six zero bytes are its stored form.
    if (v == 0) return {};
    const std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
    // For 176 the top bit is 7, so the exponent byte is 129 + 7 = 136, or 0x88.
    const int p = 63 - std::countl_zero(a);
    // The top bit is implied by the format and is dropped. For 176 the remaining 48 is shifted
    // left by 32, which leaves 0x30 in the highest fraction byte.
    const std::uint64_t f = (a - (std::uint64_t{1} << p)) << (39 - p);
    // The exponent comes first, then the fraction from its lowest byte up. The last byte shares
    // its top bit with the sign, so only 7 fraction bits go there.
    return {static_cast<std::uint8_t>(129 + p),
            static_cast<std::uint8_t>(f),
            static_cast<std::uint8_t>(f >> 8),
            static_cast<std::uint8_t>(f >> 16),
            static_cast<std::uint8_t>(f >> 24),
            static_cast<std::uint8_t>(((f >> 32) & 0x7F) | (v < 0 ? 0x80 : 0))};
}

// 0.85 is 1.7 * 2^-1, hence exponent byte 0x80. The fraction 0.7 repeats as 0x99 bytes, and
// rounding turns the lowest one into 0x9A.
constexpr Six kReal0_85 = {0x80, 0x9A, 0x99, 0x99, 0x99, 0x59};
constexpr Six kReal1 = {0x81, 0, 0, 0, 0, 0};
// Differs from plus one only in the sign bit of the last byte.
constexpr Six kRealMinus1 = {0x81, 0, 0, 0, 0, 0x80};
constexpr Six kReal15 = {0x84, 0, 0, 0, 0, 0x70};

void Put(Image& img, std::size_t off, const Six& b) {
    std::copy(b.begin(), b.end(), img.begin() + static_cast<std::ptrdiff_t>(off));
}
void PutInt(Image& img, std::size_t off, std::int32_t v) {
    // Going through unsigned gives negative numbers their two's complement bytes, which are stored
    // lowest first.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) img[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
// Writes the length and the characters without padding or cutting. The caller must pass a text
// that fits the field, and the bytes after it keep what they held.
void PutText(Image& img, std::size_t off, std::string_view s) {
    img[off] = static_cast<std::uint8_t>(s.size());
    std::memcpy(img.data() + off + 1, s.data(), s.size());
}

// ---- a record's layout as a table, checked in both directions ----

template <typename R>
struct Layout {
    // Full length of the stored record. The entries below, together with the reserved areas, must
    // add up to exactly this many bytes.
    std::size_t size = 0;
    struct Text {
        std::string name;
        // n is the text width without its length byte, so the field takes n + 1 bytes from off.
        std::size_t off, n;
        // Gives the raw bytes, length and tail included, so that a comparison sees more than the
        // visible string.
        std::function<std::span<std::uint8_t>(R&)> bytes;
    };
    struct Char {
        std::string name;
        std::size_t off;
        // A reference serves both directions: the same entry sets the field in one record and
        // reads it from another.
        std::function<char&(R&)> ref;
    };
    struct Int {
        std::string name;
        std::size_t off;
        std::function<std::int32_t&(R&)> ref;
    };
    struct Real {
        std::string name;
        std::size_t off;
        std::function<double&(R&)> ref;
    };
    std::vector<Text> texts;
    std::vector<Char> chars;
    std::vector<Int> ints;
    std::vector<Real> reals;
    // Bytes without a named field. They have no accessor and count only for coverage and for the
    // final byte comparison, where they are expected to be zero.
    std::vector<std::pair<std::size_t, std::size_t>> reserved;  // offset, width
};

// The field name is both turned into the failure label and pasted after the record. The lambda
// captures nothing, so an entry can be used with any record of type R.
#define TEXT(field, off, n)                                                              \
    {                                                                                    \
#field, off, n, [](R & r) -> std::span < std::uint8_t> { return r.field.bytes; } \
    }
#define CHAR(field, off)                                    \
    {                                                       \
#field, off, [](R & r) -> char& { return r.field; } \
    }
// The pasted name may be a path such as hire_date.day, because it is simply placed after the
// record and a dot.
#define INT(field, off)                                             \
    {                                                               \
#field, off, [](R & r) -> std::int32_t& { return r.field; } \
    }
#define REAL(field, off)                                      \
    {                                                         \
#field, off, [](R & r) -> double& { return r.field; } \
    }

// The fields and reserved areas cover the record exactly once; a hand-built
// image decodes to the fields' values; a fresh record given those values
// encodes to that image.
template <typename R, typename Decode, typename Encode>
void CheckLayout(const Layout<R>& layout, Decode decode, Encode encode) {
    // One counter per byte of the record, raised by the field that claims it.
    std::vector<int> owners(layout.size, 0);
    auto own = [&](std::size_t off, std::size_t width, const std::string& name) {
        // Checked before the loop so that a field reaching past the end is reported by name
        // instead of indexing outside the counters.
        ASSERT_LE(off + width, layout.size) << name;
        for (std::size_t i = off; i < off + width; ++i) {
            // The count before the increment must be 0, so the second field to claim a byte is the
            // one named.
            ASSERT_EQ(owners[i]++, 0) << name << " overlaps at " << i;
        }
    };
    for (const auto& f : layout.texts) own(f.off, f.n + 1, f.name);
    for (const auto& f : layout.chars) own(f.off, 1, f.name);
    for (const auto& f : layout.ints) own(f.off, 4, f.name);
    for (const auto& f : layout.reals) own(f.off, 6, f.name);
    for (const auto& [off, width] : layout.reserved) own(off, width, "reserved");
    // Overlaps were caught above, so a failure here points to a byte that no entry claims.
    for (std::size_t i = 0; i < layout.size; ++i) ASSERT_EQ(owners[i], 1) << "byte " << i;

    Image image(layout.size, 0);
    R want{};
    // The counter runs on across texts, characters, integers and reals, so neighbouring fields get
    // different values and a swap between them shows.
    int k = 0;
    for (const auto& f : layout.texts) {
        // Full width and one short, so both the length byte and the width show.
        const std::size_t len = (k % 2 == 0) ? f.n : f.n - 1;
        // Field 0 of width 6 becomes "aAAAAA". The different first letter exposes a text read one
        // byte too early or too late, which a run of equal letters could hide.
        std::string s(len, static_cast<char>('A' + k % 26));
        if (!s.empty()) s[0] = static_cast<char>('a' + k % 26);
        PutText(image, f.off, s);
        std::span<std::uint8_t> b = f.bytes(want);
        // The copy below writes n + 1 bytes into this span, so its size has to be confirmed first.
        ASSERT_EQ(b.size(), f.n + 1) << f.name;
        // Copying raw bytes avoids the text type's own assignment, so the expected record does not
        // depend on code under test.
        std::copy(image.begin() + f.off, image.begin() + f.off + f.n + 1, b.begin());
        ++k;
    }
    for (const auto& f : layout.chars) {
        // Yields printable characters from '0' to 'W'.
        const char c = static_cast<char>('0' + k % 40);
        image[f.off] = static_cast<std::uint8_t>(c);
        f.ref(want) = c;
        ++k;
    }
    for (const auto& f : layout.ints) {
        const std::int32_t v = (k % 2 ? -1 : 1) * (70000 + k);  // signed, all four bytes used
        PutInt(image, f.off, v);
        f.ref(want) = v;
        ++k;
    }
    for (const auto& f : layout.reals) {
        // k + 1 is never zero, so a field that was skipped cannot pass as correct. Whole numbers
        // this small are exact in the stored form, which allows exact comparison of the doubles
        // later.
        const std::int64_t v = (k % 3 == 0 ? -1 : 1) * (k + 1);
        Put(image, f.off, Real6OfInt(v));
        f.ref(want) = static_cast<double>(v);
        ++k;
    }

    R got = decode(image);
    for (const auto& f : layout.texts) {
        std::span<std::uint8_t> b = f.bytes(got);
        // Texts are compared with the image itself, including the zero tail of those one character
        // short.
        EXPECT_TRUE(std::equal(b.begin(), b.end(), image.begin() + f.off)) << f.name;
    }
    for (const auto& f : layout.chars) EXPECT_EQ(f.ref(got), f.ref(want)) << f.name;
    for (const auto& f : layout.ints) EXPECT_EQ(f.ref(got), f.ref(want)) << f.name;
    for (const auto& f : layout.reals) EXPECT_EQ(f.ref(got), f.ref(want)) << f.name;

    // The encoder gets the hand-filled record, not the decoded one. A mistake made the same way in
    // both directions would cancel out in a round trip but not here.
    const auto out = encode(want);
    ASSERT_EQ(out.size(), image.size());
    for (std::size_t i = 0; i < image.size(); ++i) ASSERT_EQ(out[i], image[i]) << "byte " << i;
}

common::CalendarDate Date(int d, int m, int y) {
    // The setter also fills the packed yyyymmdd number, which is stored next to the three parts.
    common::CalendarDate date;
    common::SetDate(date, d, m, y);
    return date;
}

Image RandomImage(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    Image img(size);
    for (auto& b : img) b = static_cast<std::uint8_t>(gen());
    return img;
}

template <typename A>
void ExpectBytes(const A& got, const Image& want) {
    // The size is settled first, which keeps the index below within both buffers.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "byte " << i;
}

// ---- the value types ----

TEST(StoredValues, Real6BytesOfTheConstantsTheRecordsHold) {
    struct Case {
        double value;
        Six bytes;
    } cases[] = {
        {0, {}},
        {1, kReal1},
        {-1, kRealMinus1},  // "none" in operator codes
        {0.85, kReal0_85},  // sick-pay rate of a new slot
        {15, kReal15},      // deduction type of a new line
        {176, {0x88, 0, 0, 0, 0, 0x30}},
        {0.16, {0x7E, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
    };
    for (const Case& c : cases) {
        // The encoder must match to the last bit. 0.85 and 0.16 both need rounding up in their
        // lowest byte, so plain truncation would fail here.
        EXPECT_EQ(common::EncodeReal6RoundHalfUp(c.value), c.bytes) << c.value;
        EXPECT_NEAR(common::DecodeReal6(c.bytes), c.value, 1e-12) << c.value;  // 39-bit fraction
    }
    // The last number is 2^39 - 1, the largest that the hand-written helper accepts. The others
    // cover powers of two, a negative number and a packed leave value.
    for (std::int64_t v : std::vector<std::int64_t>{1, 2, 3, 1000, -4567, 5021007, 549755813887}) {
        EXPECT_EQ(common::EncodeReal6RoundHalfUp(static_cast<double>(v)), Real6OfInt(v)) << v;
    }
    // Exponent byte 0 is zero whatever follows.
    EXPECT_EQ(common::DecodeReal6(Six{0, 0xFF, 0x12, 0, 0, 0xFF}), 0.0);
}

TEST(StoredValues, CountedTextAndCalendarDateBytes) {
    // The 0xEE filler makes untouched bytes recognisable.
    Image img(12, 0xEE);
    common::PutTextStr(img, 0, 6, "AB");
    // Only the length and two letters are written. The rest of the field keeps its old bytes, so a
    // stored text can carry a tail from an earlier, longer one.
    EXPECT_EQ(Image(img.begin(), img.begin() + 8),
              (Image{2, 'A', 'B', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    common::PutTextStr(img, 0, 6, "ABCDEFGHI");  // longer: its first 6 characters
    EXPECT_EQ(Image(img.begin(), img.begin() + 8), (Image{6, 'A', 'B', 'C', 'D', 'E', 'F', 0xEE}));
    img[0] = 200;  // length above the width reads as the width
    EXPECT_EQ(common::GetTextStr(img, 0, 6), "ABCDEF");
    EXPECT_EQ(common::GetText<6>(img, 0).str(), "ABCDEF");

    // day, month, year as 16-bit, two reserved bytes, packed yyyymmdd as 32-bit.
    const Image date = {31, 0, 7, 0, 0xDA, 0x07, 0, 0, 0x7B, 0xB6, 0x32, 0x01};
    // The last four bytes read lowest first as 0x0132B67B, which is 20100731, and 0xDA, 0x07 give
    // 2010.
    const common::CalendarDate d = common::GetDate(date, 0);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.month, 7);
    EXPECT_EQ(d.year, 2010);
    EXPECT_EQ(d.packed, 20100731);
    Image out(12, 0xEE);
    // The buffer held 0xEE, so equality also proves that the two reserved bytes are written as
    // zero.
    common::PutDate(out, 0, Date(31, 7, 2010));
    EXPECT_EQ(out, date);
}

// ---- VENIT.DAT ----

Layout<personnel::EmployeeRecord> EmployeeLayout() {
    using R = personnel::EmployeeRecord;
    Layout<R> l;
    l.size = 3648;
    l.texts = {
        TEXT(employee_code, 0, 6),         TEXT(occupation_code, 7, 14),
        TEXT(occupation_name, 22, 20),     TEXT(salary_card, 64, 20),
        TEXT(deduction_card, 85, 20),      TEXT(salary_card_tail, 127, 8),
        TEXT(deduction_card_tail, 136, 8), TEXT(occupation_short, 145, 8),
        TEXT(personal_code, 190, 13),      TEXT(surname, 204, 20),
        TEXT(first_name, 225, 20),         TEXT(address_locality, 246, 20),
        TEXT(address_county, 267, 20),     TEXT(address_street, 288, 20),
        TEXT(address_number, 309, 8),      TEXT(address_postal_code, 318, 8),
        TEXT(address_floor, 327, 8),       TEXT(address_apartment, 336, 8),
        TEXT(address_staircase, 345, 8),   TEXT(address_block, 354, 8),
        TEXT(address_sector, 363, 8),
    };
    l.chars = {CHAR(has_other_income, 372), CHAR(disability_grade, 375)};
    // Here the date parts are separate 32-bit integers, unlike the 12-byte calendar date with its
    // 16-bit parts.
    l.ints = {
        INT(hire_date.day, 376),  INT(hire_date.month, 380),  INT(hire_date.year, 384),
        INT(leave_date.day, 388), INT(leave_date.month, 392), INT(leave_date.year, 396),
    };
    // The gaps between named fields. For example, occupation_name ends at 42 and salary_card
    // starts at 64, which leaves 21 bytes from 43.
    l.reserved = {{43, 21}, {106, 21}, {154, 36}, {373, 2}};
    for (std::size_t m = 0; m < 12; ++m) {
        // Nine reals of 6 bytes make the 54-byte month. The last one, month 11 value 8, is at 1042
        // and ends at 1048, where the dependants begin.
        for (std::size_t k = 0; k < 9; ++k) {
            // The indices are captured by value because the function runs after the loop has
            // ended.
            l.reals.push_back(
                {"deduction " + std::to_string(m) + "/" + std::to_string(k), 400 + 54 * m + 6 * k,
                 [m, k](R& r) -> double& { return r.monthly_deductions[m].values[k]; }});
        }
    }
    for (std::size_t d = 0; d < 20; ++d) {
        // An entry is 21 + 21 + 14 bytes of text, 72 bytes of month units and two characters, 130
        // in total.
        const std::size_t base = 1048 + 130 * d;
        const std::string tag = "dependant " + std::to_string(d);
        l.texts.push_back({tag + " surname", base, 20, [d](R& r) -> std::span<std::uint8_t> {
                               return r.dependants[d].surname.bytes;
                           }});
        l.texts.push_back(
            {tag + " first_name", base + 21, 20,
             [d](R& r) -> std::span<std::uint8_t> { return r.dependants[d].first_name.bytes; }});
        l.texts.push_back(
            {tag + " personal_code", base + 42, 13,
             [d](R& r) -> std::span<std::uint8_t> { return r.dependants[d].personal_code.bytes; }});
        for (std::size_t m = 0; m < 12; ++m) {
            l.reals.push_back({tag + " units " + std::to_string(m), base + 56 + 6 * m,
                               [d, m](R& r) -> double& { return r.dependants[d].month_units[m]; }});
        }
        l.chars.push_back({tag + " relationship", base + 128,
                           [d](R& r) -> char& { return r.dependants[d].relationship; }});
        l.chars.push_back({tag + " disability", base + 129,
                           [d](R& r) -> char& { return r.dependants[d].disability_grade; }});
    }
    return l;
}

TEST(EmployeeFilesLayout, EmployeeRecordFieldsSitWhereTheFileHasThem) {
    CheckLayout(
        EmployeeLayout(), [](const Image& i) { return personnel::DecodeEmployeeRecord(i); },
        [](const personnel::EmployeeRecord& r) { return personnel::EncodeEmployeeRecord(r); });
}

// What a new slot (and a deleted one, code "-1") holds, byte by byte.
Image NewEmployeeImage(std::string_view code, int d, int m, int y) {
    // Starts from zero bytes, so only the defaults that are not zero need a line below. The code
    // must already be cut to 6 characters, because the writer does not cut it.
    Image img(3648, 0);
    PutText(img, 0, code);
    // This text lies in an area that the record has no named field for, yet a new slot must still
    // fill it.
    PutText(img, 43, "0");
    PutText(img, 190, "0            ");
    // The first of these is the other-income mark, and the next two are reserved bytes that hold
    // blanks rather than zeros.
    img[372] = img[373] = img[374] = ' ';
    img[375] = '0';
    PutInt(img, 376, d);
    PutInt(img, 380, m);
    PutInt(img, 384, y);
    PutInt(img, 388, 0);
    PutInt(img, 392, 1);
    PutInt(img, 396, 1900);
    for (std::size_t dep = 0; dep < 20; ++dep) {
        img[1048 + 130 * dep + 128] = '0';
        img[1048 + 130 * dep + 129] = '0';
    }
    return img;
}

Image NewIncomeImage(std::string_view code, std::string_view date_text) {
    Image img(1832, 0);
    PutText(img, 0, code);
    // Row 6 begins at 128 + 504 = 632, and its 14 columns end at 716.
    for (std::size_t col = 0; col < 14; ++col) Put(img, 128 + 84 * 6 + 6 * col, kReal0_85);
    img[1640] = '0';  // contract
    img[1641] = '0';  // work norm
    img[1642] = '1';  // fiscal sheet
    img[1643] = 'C';  // importance
    img[1644] = '0';  // payroll state
    // A text of one blank, stored as length 1 and a space, inside an area without a named field.
    PutText(img, 1729, " ");
    Put(img, 1762, kReal1);  // salary multiplier
    // The contract number repeats the code as cut for the first field. "1234567" therefore appears
    // as "123456" here too, although this field has room for ten characters.
    PutText(img, 1810, code);
    PutText(img, 1821, date_text);
    return img;
}

TEST(EmployeeFilesLayout, NewAndDeletedSlotsHoldTheDefaultBytes) {
    struct Case {
        std::string code, stored_code;
    } cases[] = {{"17", "17"}, {"-1", "-1"}, {"1234567", "123456"}};
    for (const Case& c : cases) {
        // The byte comparison reports only an index, so the trace tells which code was being
        // tested.
        SCOPED_TRACE(c.code);
        // Over a record that held someone else: nothing of it may stay.
        auto employee = personnel::DecodeEmployeeRecord(RandomImage(3648, 7));
        personnel::InitEmployeeRecord(employee, c.code, Date(14, 3, 2011));
        // A new slot also has its text tails zeroed. Clearing a payroll line or result works
        // differently and keeps the tails of emptied texts.
        ExpectBytes(personnel::EncodeEmployeeRecord(employee),
                    NewEmployeeImage(c.stored_code, 14, 3, 2011));

        auto income = personnel::DecodeEmployeeIncomeRecord(RandomImage(1832, 8));
        personnel::InitEmployeeIncomeRecord(income, c.code, Date(14, 3, 2011));
        ExpectBytes(personnel::EncodeEmployeeIncomeRecord(income),
                    NewIncomeImage(c.stored_code, "14.03.2011"));
    }
}

// ---- EVIDE.DAT ----

Layout<personnel::EmployeeIncomeRecord> IncomeLayout() {
    using R = personnel::EmployeeIncomeRecord;
    Layout<R> l;
    l.size = 1832;
    l.texts = {
        TEXT(employee_code, 0, 6),
        TEXT(id_card_series, 7, 2),
        TEXT(id_card_number, 10, 15),
        TEXT(id_card_issue_date, 26, 10),
        TEXT(id_card_issuer, 37, 20),
        TEXT(registered_contract_number, 58, 13),
        TEXT(termination_decision, 72, 13),
        TEXT(registered_contract_date, 86, 20),
        TEXT(termination_decision_date, 107, 20),
        TEXT(phone, 1645, 20),
        TEXT(health_house_name, 1666, 20),
        TEXT(work_book_series, 1687, 20),
        TEXT(work_book_number, 1708, 20),
        TEXT(contract_number, 1810, 10),
        TEXT(contract_date, 1821, 10),
    };
    l.chars = {CHAR(contract_code, 1640), CHAR(part_time_code, 1641), CHAR(fiscal_sheet_code, 1642),
               CHAR(importance, 1643), CHAR(payroll_state, 1644)};
    l.reals = {REAL(bank_number, 1750), REAL(leave_and_seniority, 1756),
               REAL(salary_multiplier, 1762), REAL(health_house_code, 1804)};
    // The first area ends at 1750, where bank_number starts, and the second ends at 1804, where
    // health_house_code starts.
    l.reserved = {{1729, 21}, {1768, 36}};
    for (int row = 0; row < 18; ++row) {
        for (int m = 1; m <= 14; ++m) {
            // The month argument counts from 1, so the offset uses m - 1. Row 17, month 14 sits at
            // 1634 and ends at 1640, where the single characters begin.
            l.reals.push_back({"history " + std::to_string(row) + "/" + std::to_string(m),
                               static_cast<std::size_t>(128 + 84 * row + 6 * (m - 1)),
                               [row, m](R& r) -> double& { return r.monthly_history.at(row, m); }});
        }
    }
    return l;
}

TEST(EmployeeFilesLayout, IncomeRecordFieldsSitWhereTheFileHasThem) {
    CheckLayout(
        IncomeLayout(), [](const Image& i) { return personnel::DecodeEmployeeIncomeRecord(i); },
        [](const personnel::EmployeeIncomeRecord& r) {
            return personnel::EncodeEmployeeIncomeRecord(r);
        });
    // The named rows are the rows of the table.
    Image img(1832, 0);
    // The table check reaches the history by row number only. These two values tie the named
    // accessors to rows 13 and 16.
    Put(img, 1286, Real6OfInt(2500));                  // base salary, December
    Put(img, 128 + 84 * 16 + 6 * 2, Real6OfInt(900));  // paid total, March
    const auto r = personnel::DecodeEmployeeIncomeRecord(img);
    EXPECT_EQ(r.monthly_history.base_salary(12), 2500);
    EXPECT_EQ(r.monthly_history.paid_total(3), 900);
}

// ---- STATmm.DAT ----

Layout<payroll::PayrollLine> LineLayout() {
    using R = payroll::PayrollLine;
    Layout<R> l;
    // Texts and integers fill bytes 0 to 89, 96 reals follow up to 665, and two characters close
    // the record. No area is listed as reserved, because the unnamed amounts are reals in the
    // record and are checked like the others.
    l.size = 668;
    l.texts = {TEXT(employee_code, 0, 6), TEXT(occupation_code, 7, 6), TEXT(surname, 14, 20),
               TEXT(first_name, 35, 20), TEXT(personal_code, 76, 13)};
    l.ints = {INT(category, 56), INT(payment_place, 60), INT(calc_type, 64), INT(hours_worked, 68),
              INT(norm_hours, 72)};
    l.chars = {CHAR(part_time_code, 666), CHAR(contract_code, 667)};
    l.reals = {
        REAL(base_salary, 90),
        REAL(advance, 96),
        REAL(deduction_type, 102),
        REAL(rest_to_pay, 108),
        REAL(insured_code, 114),
        REAL(gross, 120),
        REAL(income_tax, 126),
        REAL(health_contribution, 132),
        REAL(pension_base, 138),
        REAL(unemployment_contribution, 144),
        REAL(pension_contribution, 150),
        REAL(reserved_156, 156),
        REAL(salary_percent, 402),
        REAL(vacation_pay, 408),
        REAL(sick_pay, 414),
        REAL(sick_pay_fund, 420),
        REAL(premiums, 426),
        REAL(vacation_paid, 432),
        REAL(sick_paid, 438),
        REAL(premiums_paid, 444),
        REAL(adjustments, 450),
        REAL(tech_unemployment_hours, 636),
        REAL(tech_unemployment_pay, 642),
    };
    // Four arrays of ten reals, 60 bytes each, follow one another from 162 to 401.
    for (std::size_t i = 0; i < 10; ++i) {
        l.reals.push_back({"bonus_percent_base", 162 + 6 * i,
                           [i](R& r) -> double& { return r.bonus_percent_base[i]; }});
        l.reals.push_back({"bonus_percent_hours", 222 + 6 * i,
                           [i](R& r) -> double& { return r.bonus_percent_hours[i]; }});
        l.reals.push_back(
            {"bonus_fixed", 282 + 6 * i, [i](R& r) -> double& { return r.bonus_fixed[i]; }});
        l.reals.push_back(
            {"bonus_hours", 342 + 6 * i, [i](R& r) -> double& { return r.bonus_hours[i]; }});
    }
    // Thirty reals from 456 end at 636, where the technical unemployment hours start.
    for (std::size_t i = 0; i < 30; ++i) {
        l.reals.push_back(
            {"deductions", 456 + 6 * i, [i](R& r) -> double& { return r.deductions[i]; }});
    }
    for (std::size_t i = 0; i < 3; ++i) {
        l.reals.push_back(
            {"reserved_648", 648 + 6 * i, [i](R& r) -> double& { return r.reserved_648[i]; }});
    }
    return l;
}

TEST(PayrollFileLayout, LineFieldsSitWhereTheFileHasThem) {
    CheckLayout(
        LineLayout(), [](const Image& i) { return payroll::DecodePayrollLine(i); },
        [](const payroll::PayrollLine& l) { return payroll::EncodePayrollLine(l); });
}

TEST(PayrollFileLayout, NewLineBytes) {
    payroll::PayrollLine line;
    payroll::InitPayrollLine(line, false, 176);
    Image want(668, 0);
    PutInt(want, 72, 176);
    // An unset personal code is 13 blanks with length 13, not an empty text.
    PutText(want, 76, "             ");
    Put(want, 102, kReal15);
    want[666] = want[667] = ' ';
    ExpectBytes(payroll::EncodePayrollLine(line), want);
}

// A line read back from a file: amounts cleared by the initialiser are written
// as zero bytes even where the file held a zero with a non-zero fraction
// (exponent byte 0); what the mode keeps keeps its bytes.
TEST(PayrollFileLayout, ClearingALineWritesItsClearedAmountsAsZeroBytes) {
    Image stored(668, 0);
    PutText(stored, 0, "12");
    PutText(stored, 7, "CONT");
    PutText(stored, 14, "POPESCU");
    PutText(stored, 35, "ION");
    // Each integer holds its own offset, so a value that turns up in the wrong place tells where
    // it came from.
    for (std::size_t off = 56; off < 76; off += 4)
        PutInt(stored, off, static_cast<std::int32_t>(off));
    PutText(stored, 76, "1800101123456");
    for (std::size_t off = 90; off < 666; off += 6) {
        // Every third amount a stored zero that is not six zero bytes.
        if (off % 18 == 0) {
            // Reads as 0.0 because of the exponent byte, but the other five bytes are not zero. A
            // clearing step that skipped fields already equal to zero would leave them behind.
            Put(stored, off, {0, 0x11, 0x22, 0x33, 0x44, 0x80});
        } else {
            // As with the integers, the amount equals its offset.
            Put(stored, off, Real6OfInt(static_cast<std::int64_t>(off)));
        }
    }
    stored[666] = '3';
    stored[667] = '1';

    auto is_kept_in_keep_mode = [](std::size_t off) {
        // Base salary, advance, deduction type and the first three bonus arrays survive. The
        // fourth array, the bonus hours from 342, is cleared. Offset 90 is one of the odd zeros,
        // so a kept field must give its raw bytes back.
        return off == 90 || off == 96 || off == 102 || (off >= 162 && off < 342);
    };
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep identity" : "full");
        // Decoded anew for each mode, so the first pass cannot affect the second.
        payroll::PayrollLine line = payroll::DecodePayrollLine(stored);
        payroll::InitPayrollLine(line, keep, 160);
        Image want = stored;
        // The calculation type and the worked hours are reset in both modes, and the norm hours
        // take the argument.
        PutInt(want, 64, 0);
        PutInt(want, 68, 0);
        PutInt(want, 72, 160);
        for (std::size_t off = 90; off < 666; off += 6) {
            // In full mode this also clears the deduction type at 102, so its default of 15 has to
            // be put in after the loop.
            if (!(keep && is_kept_in_keep_mode(off))) Put(want, off, {});
        }
        if (!keep) {
            for (std::size_t off : {0, 7, 14, 35}) want[off] = 0;  // texts emptied, tails kept
            // Category and payment place are reset only in full mode, as are the two closing
            // characters. In keep mode those still hold '3' and '1'.
            PutInt(want, 56, 0);
            PutInt(want, 60, 0);
            // Thirteen blanks cover the whole field, so unlike the emptied texts no old character
            // remains.
            PutText(want, 76, "             ");
            Put(want, 102, kReal15);
            want[666] = want[667] = ' ';
        }
        ExpectBytes(payroll::EncodePayrollLine(line), want);
    }
}

// ---- CENmm.DAT / totals ----

Layout<payroll::PayrollResult> ResultLayout() {
    using R = payroll::PayrollResult;
    Layout<R> l;
    // A 7-byte key, one mark, a 32-bit count, 117 reals from 12 to 713 and two closing marks add
    // up to 716.
    l.size = 716;
    l.texts = {TEXT(result_key, 0, 6)};
    l.chars = {CHAR(result_mark, 7), CHAR(mark_714, 714), CHAR(mark_715, 715)};
    l.ints = {INT(person_count, 8)};
    l.reals = {
        REAL(base_salary, 12),
        REAL(hours_worked, 18),
        REAL(base_pay, 24),
        REAL(vacation_hours, 30),
        REAL(vacation_bonus, 36),
        REAL(vacation_pay, 42),
        REAL(sick_hours, 48),
        REAL(sick_pay, 54),
        REAL(fund_sick_hours, 60),
        REAL(sick_pay_fund, 66),
        REAL(sick_pay_code2, 72),
        REAL(sick_pay_fund_code2, 78),
        REAL(pension_base_sick, 84),
        REAL(premiums, 90),
        REAL(adjustments, 96),
        REAL(gross, 102),
        REAL(gross_without_fund_sick, 108),
        REAL(unemployment_contribution, 114),
        REAL(pension_base, 120),
        REAL(pension_contribution, 126),
        REAL(health_base, 132),
        REAL(health_contribution, 138),
        REAL(deducted_flagged, 144),
        REAL(net_income, 150),
        REAL(personal_deduction, 156),
        REAL(extra_deduction, 162),
        REAL(taxable_income, 168),
        REAL(other_taxable, 174),
        REAL(income_tax, 180),
        REAL(advance, 186),
        REAL(month_payments, 192),
        REAL(pay_cash, 198),
        REAL(pay_card, 204),
        REAL(death_allowance, 630),
        REAL(non_gross_bonuses, 636),
        REAL(run_fund_sick_code2, 642),
        REAL(disabled_count, 648),
        REAL(employer_base, 672),
        REAL(unemployment_base, 678),
        REAL(tech_unemployment_pay, 708),
    };
    // Forty reals from 210 end at 450, where the thirty deductions begin.
    for (std::size_t i = 0; i < 40; ++i) {
        l.reals.push_back(
            {"bonus_amounts", 210 + 6 * i, [i](R& r) -> double& { return r.bonus_amounts[i]; }});
    }
    for (std::size_t i = 0; i < 30; ++i) {
        l.reals.push_back(
            {"deductions", 450 + 6 * i, [i](R& r) -> double& { return r.deductions[i]; }});
    }
    for (std::size_t i = 0; i < 3; ++i) {
        l.reals.push_back(
            {"reserved_654", 654 + 6 * i, [i](R& r) -> double& { return r.reserved_654[i]; }});
    }
    // These four reals fill the space between unemployment_base and tech_unemployment_pay, from
    // 684 to 707.
    for (std::size_t i = 0; i < 4; ++i) {
        l.reals.push_back(
            {"reserved_684", 684 + 6 * i, [i](R& r) -> double& { return r.reserved_684[i]; }});
    }
    return l;
}

TEST(PayrollResultLayout, FieldsSitWhereTheFileHasThemAndClearingWritesZeroBytes) {
    CheckLayout(
        ResultLayout(), [](const Image& i) { return payroll::DecodePayrollResult(i); },
        [](const payroll::PayrollResult& r) { return payroll::EncodePayrollResult(r); });

    // Cleared over a record read back: amounts zero bytes (also a stored zero
    // with a fraction), key emptied with its tail kept, marks '0', ' ', ' '.
    Image stored = RandomImage(716, 11);
    stored[12] = 0;  // a zero that is not six zero bytes
    payroll::PayrollResult r = payroll::DecodePayrollResult(stored);
    payroll::ClearResult(r);
    // Starting from the stored bytes keeps the old key characters in bytes 1 to 6. Only the length
    // in byte 0 is expected to change.
    Image want = stored;
    want[0] = 0;
    want[7] = '0';
    // This range takes in the person count at 8 as well as the reals up to 713.
    std::fill(want.begin() + 8, want.begin() + 714, 0);
    want[714] = want[715] = ' ';
    ExpectBytes(payroll::EncodePayrollResult(r), want);
}

// ---- CASIER.DAT ----

TEST(OperatorsFileLayout, RecordFieldsAndTheNoOperatorRecord) {
    // The record is a real, five texts and a closing real: 6 + 36 + 36 + 21 + 36 + 15 + 6 = 156.
    Image img(156, 0);
    // The operator code is stored as a real although it is used as a whole number.
    Put(img, 0, Real6OfInt(12));
    PutText(img, 6, std::string(35, 'N'));
    PutText(img, 42, "PAROLA");
    PutText(img, 78, std::string(20, '2'));
    PutText(img, 99, "ABC");
    PutText(img, 135, std::string(14, 'O'));
    Put(img, 150, Real6OfInt(50));
    const company::OperatorRecord r = company::OperatorRecord::Decode(img);
    EXPECT_EQ(r.Code(), 12);
    EXPECT_EQ(r.name, std::string(35, 'N'));
    EXPECT_EQ(r.password, "PAROLA");
    EXPECT_EQ(r.access2, std::string(20, '2'));
    EXPECT_EQ(r.access, "ABC");
    EXPECT_EQ(r.other, std::string(14, 'O'));
    EXPECT_EQ(r.Level(), 50);

    // Building on the empty record shows that its unused text bytes are zero, since the short
    // password and access texts must match the zero-filled image.
    company::OperatorRecord fresh = company::NoOperator();
    fresh.code = 12;
    fresh.name = std::string(40, 'N');  // cut to the field
    fresh.password = "PAROLA";
    fresh.access2 = std::string(20, '2');
    fresh.access = "ABC";
    fresh.other = std::string(14, 'O');
    fresh.level = 50;
    ExpectBytes(fresh.Encode(), img);

    Image none(156, 0);
    // Without an operator the code is -1 and the remaining bytes are zero, so the level reads as 0
    // and the texts are empty.
    Put(none, 0, kRealMinus1);
    ExpectBytes(company::NoOperator().Encode(), none);
}

}  // namespace
