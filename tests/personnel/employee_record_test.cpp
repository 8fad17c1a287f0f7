/*
 * Pins the stored byte layout of two personnel records, one of 3648 bytes and one of 1832, and the
 * values that go with them. Hand-built images check that each decoder reads a field from its own
 * offset. Random images then go through decode and encode to show that unknown bytes survive and
 * that an edit touches only its own field. The last tests cover the defaults of a new slot, the
 * packed leave number and the display helpers. Images are plain byte vectors, and the tests share
 * no state.
 */
#include "personnel/employee_record.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/errors.h"
#include "common/real6.h"
#include "support/fixture_date.h"

namespace {

using namespace personnel;
using common::GetReal6;
using common::GetTextStr;

// The generator's output is fixed by the standard, so a seed gives the same bytes on each run and
// a failure can be repeated. Random bytes also fill text tails, length bytes and reserved areas
// with values that a normal record would rarely hold.
std::vector<std::uint8_t> RandomImage(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> image(size);
    for (auto& b : image) b = static_cast<std::uint8_t>(gen());
    return image;
}

using fixture::Date;

// Every field placed by hand at its documented offset, then decoded.
TEST(EmployeeRecordLayout, DecodesFieldsAtTheirOffsets) {
    // The size adds up as 400 bytes of head, 12 months of 54 bytes, which end at 1048, and 20
    // dependants of 130 bytes.
    std::vector<std::uint8_t> img(3648, 0);
    auto text = [&](std::size_t off, std::size_t n, std::string_view s) {
        // A text of width n takes n + 1 bytes, because a length byte comes first. The code of
        // width 6 fills bytes 0 to 6, so the next field starts at 7.
        common::PutTextStr(img, off, n, s);
    };
    text(0, 6, "123");
    text(7, 14, "241102");
    text(22, 20, "CONTABIL");
    text(64, 20, "RO49AAAA1B3100759384");
    text(85, 20, "RO12BBBB");
    text(127, 8, "12345678");
    text(136, 8, "87654321");
    text(145, 8, "CONT");
    text(190, 13, "1800101123456");
    text(204, 20, "POPESCU");
    text(225, 20, "ION");
    text(246, 20, "BRASOV");
    text(267, 20, "BV");
    text(288, 20, "LUNGA");
    text(309, 8, "12A");
    text(318, 8, "500001");
    text(327, 8, "3");
    text(336, 8, "14");
    text(345, 8, "B");
    text(354, 8, "C7");
    text(363, 8, "2");
    img[372] = '1';
    img[375] = '2';
    // Hire and leave dates are each three 32-bit integers in the order day, month, year, 12 bytes
    // per date.
    common::PutI32(img, 376, 15);
    common::PutI32(img, 380, 3);
    common::PutI32(img, 384, 2011);
    common::PutI32(img, 388, 10);
    common::PutI32(img, 392, 5);
    common::PutI32(img, 396, 2011);
    // December (entry 11): own units at index 2, dependant units at index 3.
    common::PutReal6(img, 400 + 11 * 54 + 2 * 6, 1.0);
    common::PutReal6(img, 400 + 11 * 54 + 3 * 6, 0.5);
    // January is entry 0, so value 7 sits at 400 + 42 = 442.
    common::PutReal6(img, 400 + 0 * 54 + 7 * 6, 1234.0);
    // Dependant 19 (the last one).
    const std::size_t dep = 1048 + 19 * 130;
    // The last entry starts at 1048 + 2470 = 3518 and ends exactly at 3648, so a wrong stride or
    // count would show here first.
    text(dep, 20, "POPESCU");
    text(dep + 21, 20, "ANA");
    text(dep + 42, 13, "2950202123456");
    // Twelve month units of 6 bytes start at 56 within the entry. December's is at 122 and ends at
    // 128, where the relationship character follows.
    common::PutReal6(img, dep + 56 + 11 * 6, 0.5);
    img[dep + 128] = '2';
    img[dep + 129] = '3';

    const EmployeeRecord r = DecodeEmployeeRecord(img);
    EXPECT_EQ(r.employee_code, "123");
    EXPECT_EQ(r.occupation_code, "241102");
    EXPECT_EQ(r.occupation_name, "CONTABIL");
    EXPECT_EQ(r.salary_card, "RO49AAAA1B3100759384");
    EXPECT_EQ(r.deduction_card, "RO12BBBB");
    EXPECT_EQ(r.salary_card_tail, "12345678");
    EXPECT_EQ(r.deduction_card_tail, "87654321");
    EXPECT_EQ(r.occupation_short, "CONT");
    EXPECT_EQ(r.personal_code, "1800101123456");
    EXPECT_EQ(r.surname, "POPESCU");
    EXPECT_EQ(r.first_name, "ION");
    EXPECT_EQ(r.address_locality, "BRASOV");
    EXPECT_EQ(r.address_county, "BV");
    EXPECT_EQ(r.address_street, "LUNGA");
    EXPECT_EQ(r.address_number, "12A");
    EXPECT_EQ(r.address_postal_code, "500001");
    EXPECT_EQ(r.address_floor, "3");
    EXPECT_EQ(r.address_apartment, "14");
    EXPECT_EQ(r.address_staircase, "B");
    EXPECT_EQ(r.address_block, "C7");
    EXPECT_EQ(r.address_sector, "2");
    EXPECT_EQ(r.has_other_income, '1');
    EXPECT_EQ(r.disability_grade, '2');
    EXPECT_EQ(r.hire_date, (EmployeeDate{15, 3, 2011}));
    EXPECT_EQ(r.leave_date, (EmployeeDate{10, 5, 2011}));
    EXPECT_EQ(r.monthly_deductions[11].own_units(), 1.0);
    EXPECT_EQ(r.monthly_deductions[11].dependant_units(), 0.5);
    EXPECT_EQ(r.monthly_deductions[0].values[7], 1234.0);
    const DependantEntry& d = r.dependants[19];
    EXPECT_EQ(d.surname, "POPESCU");
    EXPECT_EQ(d.first_name, "ANA");
    EXPECT_EQ(d.personal_code, "2950202123456");
    EXPECT_EQ(d.month_units[11], 0.5);
    EXPECT_EQ(d.relationship, '2');
    EXPECT_EQ(d.disability_grade, '3');
}

TEST(EmployeeRecordLayout, IncomeFieldsAtTheirOffsets) {
    std::vector<std::uint8_t> img(1832, 0);
    auto text = [&](std::size_t off, std::size_t n, std::string_view s) {
        common::PutTextStr(img, off, n, s);
    };
    text(0, 6, "77");
    text(7, 2, "BV");
    text(10, 15, "123456");
    text(26, 10, "01.02.2003");
    text(37, 20, "POLITIA BRASOV");
    text(58, 13, "1234/2010");
    text(72, 13, "55");
    text(86, 20, "05.01.2010");
    text(107, 20, "31.12.2011");
    // Row 13 (base salary), month 12: 128 + 84 * 13 + 66 = 1286.
    common::PutReal6(img, 1286, 2500.0);
    common::PutReal6(img, 128, 168.0);              // hours worked, January
    // Row 17 is the last row of the table: 128 + 84 * 17 + 6 = 1562, for column 2.
    common::PutReal6(img, 128 + 84 * 17 + 6, 9.0);  // death aid, February
    img[1640] = '1';
    img[1641] = '2';
    img[1642] = '2';
    img[1643] = 'A';
    img[1644] = '5';
    text(1645, 20, "0722000000");
    text(1666, 20, "CJAS BRASOV");
    text(1687, 20, "AB");
    text(1708, 20, "998877");
    common::PutReal6(img, 1750, 3.0);
    // One real carries three numbers, 5, 21 and 7, in steps of a thousand. The decoder leaves it
    // packed.
    common::PutReal6(img, 1756, 5021007.0);
    common::PutReal6(img, 1762, 1.25);
    common::PutReal6(img, 1804, 14.0);
    text(1810, 10, "C-77");
    text(1821, 10, "05.01.2010");

    const EmployeeIncomeRecord r = DecodeEmployeeIncomeRecord(img);
    EXPECT_EQ(r.employee_code, "77");
    EXPECT_EQ(r.id_card_series, "BV");
    EXPECT_EQ(r.id_card_number, "123456");
    EXPECT_EQ(r.id_card_issue_date, "01.02.2003");
    EXPECT_EQ(r.id_card_issuer, "POLITIA BRASOV");
    EXPECT_EQ(r.registered_contract_number, "1234/2010");
    EXPECT_EQ(r.termination_decision, "55");
    EXPECT_EQ(r.registered_contract_date, "05.01.2010");
    EXPECT_EQ(r.termination_decision_date, "31.12.2011");
    EXPECT_EQ(r.monthly_history.base_salary(12), 2500.0);
    EXPECT_EQ(r.monthly_history.hours_worked(1), 168.0);
    EXPECT_EQ(r.monthly_history.death_aid(2), 9.0);
    // The month before the one written must still be zero. This catches a column shifted by one,
    // since months count from 1 while offsets count from 0.
    EXPECT_EQ(r.monthly_history.at(kBaseSalary, 11), 0.0);
    EXPECT_EQ(r.contract_code, '1');
    EXPECT_EQ(r.part_time_code, '2');
    EXPECT_EQ(r.fiscal_sheet_code, '2');
    EXPECT_EQ(r.importance, 'A');
    EXPECT_EQ(r.payroll_state, '5');
    EXPECT_EQ(r.phone, "0722000000");
    EXPECT_EQ(r.health_house_name, "CJAS BRASOV");
    EXPECT_EQ(r.work_book_series, "AB");
    EXPECT_EQ(r.work_book_number, "998877");
    EXPECT_EQ(r.bank_number, 3.0);
    EXPECT_EQ(r.leave_and_seniority, 5021007.0);
    EXPECT_EQ(r.salary_multiplier, 1.25);
    EXPECT_EQ(r.health_house_code, 14.0);
    EXPECT_EQ(r.contract_number, "C-77");
    EXPECT_EQ(r.contract_date, "05.01.2010");
    // Rows run from 0 to 17 and columns from 1 to 14. One step past either end must throw rather
    // than reach the bytes of a neighbouring field.
    EXPECT_THROW(r.monthly_history.at(18, 1), std::out_of_range);
    EXPECT_THROW(r.monthly_history.at(0, 15), std::out_of_range);
}

// Any stored image (reserved areas, text tails, reals that read as zero but
// hold other bytes) comes back byte for byte.
TEST(EmployeeRecordLayout, RoundTripKeepsEveryByte) {
    // The two records use separate seed ranges, 1 to 20 and 101 to 120, so they are not fed the
    // same byte stream.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const auto v = RandomImage(3648, seed);
        const auto e = RandomImage(1832, seed + 100);
        const auto v2 = EncodeEmployeeRecord(DecodeEmployeeRecord(v));
        const auto e2 = EncodeEmployeeIncomeRecord(DecodeEmployeeIncomeRecord(e));
        ASSERT_TRUE(std::equal(v.begin(), v.end(), v2.begin())) << "seed " << seed;
        ASSERT_TRUE(std::equal(e.begin(), e.end(), e2.begin())) << "seed " << seed;
    }
}

// Random bytes around the edited fields make a stray write visible, which a zero-filled image
// could hide.
TEST(EmployeeRecordLayout, ChangedFieldsAreWrittenAtTheirOffsetsOnly) {
    const auto v = RandomImage(3648, 7);
    EmployeeRecord r = DecodeEmployeeRecord(v);
    r.surname = "IONESCU";
    r.leave_date = {31, 12, 2011};
    r.dependants[0].month_units[0] = 1.0;
    const auto out = EncodeEmployeeRecord(r);
    for (std::size_t i = 0; i < 3648; ++i) {
        // The surname changes 8 bytes, its length and 7 letters, so bytes 212 to 224 keep the old
        // tail. The leave date changes three integers, and the month unit changes one 6-byte real.
        const bool changed =
            (i >= 204 && i < 212) || (i >= 388 && i < 400) || (i >= 1048 + 56 && i < 1048 + 62);
        if (!changed) {
            ASSERT_EQ(out[i], v[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(GetTextStr(out, 204, 20), "IONESCU");
    EXPECT_EQ(common::GetI32(out, 396), 2011);
    EXPECT_EQ(GetReal6(out, 1048 + 56), 1.0);

    const auto e = RandomImage(1832, 8);
    EmployeeIncomeRecord income = DecodeEmployeeIncomeRecord(e);
    income.monthly_history.base_salary(12) = 3100.0;
    const auto eout = EncodeEmployeeIncomeRecord(income);
    EXPECT_EQ(GetReal6(eout, 1286), 3100.0);
    for (std::size_t i = 0; i < 1832; ++i) {
        // Base salary for month 12 takes bytes 1286 to 1291 and nothing else may move.
        if (i < 1286 || i >= 1292) {
            ASSERT_EQ(eout[i], e[i]) << "byte " << i;
        }
    }
}

TEST(EmployeeRecordLayout, WrongImageSizeAndUnstorableValueAreRefused) {
    // One byte short for the first record and far too long for the second, so the same image must
    // be refused by both decoders.
    std::vector<std::uint8_t> short_image(3647);
    EXPECT_THROW(DecodeEmployeeRecord(short_image), std::invalid_argument);
    EXPECT_THROW(DecodeEmployeeIncomeRecord(short_image), std::invalid_argument);
    EmployeeIncomeRecord r;
    // A 6-byte real has an 8-bit exponent and ends near 1.7e38, so this double fits in memory but
    // not in the file. The error comes on encoding, not on assignment.
    r.salary_multiplier = 1e300;
    EXPECT_THROW(EncodeEmployeeIncomeRecord(r), common::Real6RangeError);
}

TEST(EmployeeRecordInit, NewSlotDefaultsAsStored) {
    // Starting from a random record shows up any field that the initialiser forgets to reset.
    EmployeeRecord r = DecodeEmployeeRecord(RandomImage(3648, 3));
    InitEmployeeRecord(r, "1234567", Date(14, 3, 2011));
    const auto v = EncodeEmployeeRecord(r);
    // The code is cut to the 6 characters its field can hold.
    EXPECT_EQ(GetTextStr(v, 0, 6), "123456");
    EXPECT_EQ(GetTextStr(v, 43, 20), "0");
    EXPECT_EQ(GetTextStr(v, 190, 13), "0            ");
    for (std::size_t off : {7, 22, 64, 85, 106, 204, 225, 246}) EXPECT_EQ(v[off], 0) << off;
    EXPECT_EQ(v[372], ' ');
    EXPECT_EQ(v[373], ' ');
    EXPECT_EQ(v[374], ' ');
    EXPECT_EQ(v[375], '0');
    EXPECT_EQ(common::GetI32(v, 376), 14);
    EXPECT_EQ(common::GetI32(v, 380), 3);
    EXPECT_EQ(common::GetI32(v, 384), 2011);
    // An unset leave date is day 0, month 1, year 1900, not three zeros. Code that tests for a
    // missing date must expect these values.
    EXPECT_EQ(common::GetI32(v, 388), 0);
    EXPECT_EQ(common::GetI32(v, 392), 1);
    EXPECT_EQ(common::GetI32(v, 396), 1900);
    // The raw bytes are compared because a real whose exponent byte is 0 reads as 0.0 even when
    // leftovers follow it.
    for (std::size_t off = 400; off < 1048; ++off) ASSERT_EQ(v[off], 0) << off;
    for (std::size_t d = 0; d < 20; ++d) {
        const std::size_t base = 1048 + d * 130;
        EXPECT_EQ(v[base], 0);
        EXPECT_EQ(v[base + 128], '0');
        EXPECT_EQ(v[base + 129], '0');
        EXPECT_EQ(GetReal6(v, base + 56 + 66), 0.0);
    }

    EmployeeIncomeRecord income = DecodeEmployeeIncomeRecord(RandomImage(1832, 4));
    InitEmployeeIncomeRecord(income, "42", Date(14, 3, 2011));
    const auto e = EncodeEmployeeIncomeRecord(income);
    EXPECT_EQ(GetTextStr(e, 0, 6), "42");
    for (std::size_t off : {7, 10, 26, 37, 58, 72, 86, 107}) EXPECT_EQ(e[off], 0) << off;
    for (int row = 0; row < 18; ++row) {
        for (int col = 1; col <= 14; ++col) {
            // Row 6 starts at 0.85 in all 14 columns. That number has no exact 39-bit fraction, so
            // the expected value takes the same trip through the stored form before the exact
            // comparison.
            const double want =
                row == 6 ? common::DecodeReal6(common::EncodeReal6RoundHalfUp(0.85)) : 0.0;
            ASSERT_EQ(GetReal6(e, 128 + 84 * row + 6 * (col - 1)), want) << row << "/" << col;
        }
    }
    // In order: contract '0', part time '0', fiscal sheet '1', importance 'C', payroll state '0'.
    EXPECT_EQ(std::string(e.begin() + 1640, e.begin() + 1645), "001C0");
    for (std::size_t off : {1645, 1666, 1687, 1708}) EXPECT_EQ(e[off], 0) << off;
    EXPECT_EQ(GetTextStr(e, 1729, 20), " ");
    EXPECT_EQ(GetReal6(e, 1750), 0.0);
    EXPECT_EQ(GetReal6(e, 1756), 0.0);
    EXPECT_EQ(GetReal6(e, 1762), 1.0);
    // This range spans the reserved bytes up to 1803 and the health house code at 1804.
    for (std::size_t off = 1768; off < 1810; ++off) ASSERT_EQ(e[off], 0) << off;
    // A new slot reuses the employee code as its contract number and the given date, as dd.mm.yyyy
    // text, as its contract date.
    EXPECT_EQ(GetTextStr(e, 1810, 10), "42");
    EXPECT_EQ(GetTextStr(e, 1821, 10), "14.03.2011");
}

TEST(EmployeeRecordValues, LeaveAndSeniorityPacking) {
    struct Case {
        double packed;
        LeaveAndSeniority want;
    } cases[] = {
        {5 * 1000000.0 + 21 * 1000 + 7, {5, 21, 7}},
        {0, {0, 23, 0}},                 // yearly days default
        {25 * 1000.0 + 51, {0, 25, 0}},  // seniority above 50 dropped
        {50.0, {0, 23, 50}},
    };
    for (const Case& c : cases) {
        // The second argument supplies the yearly days only when the packed number has none. 25051
        // splits into 25 and 51, and 51 becomes 0, while 50 is still accepted.
        EXPECT_EQ(SplitLeaveAndSeniority(c.packed, 23), c.want) << c.packed;
    }
    EXPECT_EQ(PackLeaveAndSeniority({5, 21, 7}), 5021007.0);
}

TEST(EmployeeRecordValues, ImportanceAndDisplayName) {
    EXPECT_EQ(ImportanceLetter('A'), 'A');
    EXPECT_EQ(ImportanceLetter('B'), 'B');
    // Letters other than A and B, and a blank too, fall back to C.
    EXPECT_EQ(ImportanceLetter('Z'), 'C');
    EXPECT_EQ(ImportanceLetter(' '), 'C');
    EmployeeRecord r;
    r.surname = "POPESCU";
    r.first_name = "ION";
    EXPECT_EQ(DisplayName(r), "POPESCU ION");
    // Two full-width names give 20 + 1 + 20 = 41 characters, and the result must not be cut.
    r.surname = std::string(20, 'S');
    r.first_name = std::string(20, 'F');
    EXPECT_EQ(DisplayName(r), std::string(20, 'S') + " " + std::string(20, 'F'));
}

}  // namespace
