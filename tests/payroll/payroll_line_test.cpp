/*
 * Checks how a payroll line is read from and written back to its 668-byte record, how it is reset
 * for a new month or employee, and the small lookups that work on its codes. Two builders feed the
 * tests: random bytes for the round trip, and an image whose integers and reals hold their own
 * offsets, so a misplaced field betrays itself by its value. The two full reset tests decode that
 * second image, initialise the line and encode it again, then check the result by offset. The
 * default norm is state shared between tests, so the test that changes it also restores it.
 */
#include "payroll/payroll_line.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace payroll;
using common::GetReal6;

// The generator is seeded explicitly, so a seed printed by a failing check rebuilds exactly the
// same bytes.
std::vector<std::uint8_t> RandomImage(unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> image(668);
    for (auto& b : image) b = static_cast<std::uint8_t>(gen());
    return image;
}

// A line whose every real holds a distinct non-zero value.
std::vector<std::uint8_t> FilledImage() {
    std::vector<std::uint8_t> img(668, 0);
    common::PutTextStr(img, 0, 6, "12");
    common::PutTextStr(img, 7, 6, "CONT");
    common::PutTextStr(img, 14, 20, "POPESCU");
    common::PutTextStr(img, 35, 20, "ION");
    // Five integers sit at 56, 60, 64, 68 and 72, each equal to its offset.
    for (std::size_t off = 56; off < 76; off += 4) common::PutI32(img, off, int(off));
    common::PutTextStr(img, 76, 13, "1800101123456");
    // The 96 six-byte reals run from 90 to 660; the last one ends just before the two code
    // characters at 666 and 667.
    for (std::size_t off = 90; off < 666; off += 6) common::PutReal6(img, off, double(off));
    img[666] = '3';
    img[667] = '1';
    return img;
}

TEST(PayrollLineLayout, DecodesFieldsAtTheirOffsets) {
    const PayrollLine l = DecodePayrollLine(FilledImage());
    EXPECT_EQ(l.employee_code, "12");
    EXPECT_EQ(l.occupation_code, "CONT");
    EXPECT_EQ(l.surname, "POPESCU");
    EXPECT_EQ(l.first_name, "ION");
    EXPECT_EQ(l.category, 56);
    EXPECT_EQ(l.payment_place, 60);
    EXPECT_EQ(l.calc_type, 64);
    EXPECT_EQ(l.hours_worked, 68);
    EXPECT_EQ(l.norm_hours, 72);
    EXPECT_EQ(l.personal_code, "1800101123456");
    // Each real holds its own offset.
    const std::pair<double, int> reals[] = {
        {l.base_salary, 90},
        {l.advance, 96},
        {l.deduction_type, 102},
        {l.rest_to_pay, 108},
        {l.insured_code, 114},
        {l.gross, 120},
        {l.income_tax, 126},
        {l.health_contribution, 132},
        {l.pension_base, 138},
        {l.unemployment_contribution, 144},
        {l.pension_contribution, 150},
        {l.reserved_156, 156},
        {l.bonus_percent_base[0], 162},
        {l.bonus_percent_base[9], 216},
        {l.bonus_percent_hours[0], 222},
        {l.bonus_fixed[0], 282},
        {l.bonus_hours[0], 342},
        {l.bonus_hours[9], 396},
        {l.salary_percent, 402},
        {l.vacation_pay, 408},
        {l.sick_pay, 414},
        {l.sick_pay_fund, 420},
        {l.premiums, 426},
        {l.vacation_paid, 432},
        {l.sick_paid, 438},
        {l.premiums_paid, 444},
        {l.adjustments, 450},
        {l.deductions[0], 456},
        {l.deductions[29], 630},
        {l.tech_unemployment_hours, 636},
        {l.tech_unemployment_pay, 642},
        {l.reserved_648[0], 648},
        {l.reserved_648[2], 660},
    };
    // For lists, the index is part of the check: deductions[29] must read 630 because 456 + 29 x 6
    // = 630. Whole numbers this small compare exactly, so no tolerance is needed.
    for (const auto& [value, offset] : reals) EXPECT_EQ(value, offset) << "offset " << offset;
    EXPECT_EQ(l.part_time_code, '3');
    EXPECT_EQ(l.contract_code, '1');
}

TEST(PayrollLineLayout, RoundTripKeepsEveryByte) {
    // Random bytes also fill text tails and give reals arbitrary bit patterns, so a decoder that
    // normalised either would fail here.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        const auto image = RandomImage(seed);
        const auto again = EncodePayrollLine(DecodePayrollLine(image));
        // This form of std::equal takes its length from the first range, so the encoded image must
        // be at least as long as the source.
        ASSERT_TRUE(std::equal(image.begin(), image.end(), again.begin())) << "seed " << seed;
    }
    // One byte short of 668 is already refused.
    EXPECT_THROW(DecodePayrollLine(std::vector<std::uint8_t>(667)), std::invalid_argument);
}

TEST(PayrollLineInit, FullClearResetsIdentityAndEveryAmount) {
    PayrollLine l = DecodePayrollLine(FilledImage());
    InitPayrollLine(l, false, 168);
    const auto img = EncodePayrollLine(l);
    // The first byte of a text slot is its length, so zero there means an empty text.
    for (std::size_t off : {0, 7, 14, 35}) EXPECT_EQ(img[off], 0) << off;
    // Unlike the other texts, the personal code is reset to 13 blanks and not to an empty text.
    EXPECT_EQ(common::GetTextStr(img, 76, 13), std::string(13, ' '));
    EXPECT_EQ(common::GetI32(img, 56), 0);  // category
    EXPECT_EQ(common::GetI32(img, 60), 0);  // payment place
    EXPECT_EQ(common::GetI32(img, 64), 0);  // calc type
    EXPECT_EQ(common::GetI32(img, 68), 0);  // hours
    EXPECT_EQ(common::GetI32(img, 72), 168);
    for (std::size_t off = 90; off < 666; off += 6) {
        // Walking the encoded image also covers reserved slots that no named check mentions. Only
        // the deduction type at 102 has a non-zero default.
        ASSERT_EQ(GetReal6(img, off), off == 102 ? 15.0 : 0.0) << "offset " << off;
    }
    EXPECT_EQ(img[666], ' ');
    EXPECT_EQ(img[667], ' ');
}

TEST(PayrollLineInit, KeepingIdentityKeepsTheEmployeesEnteredData) {
    PayrollLine l = DecodePayrollLine(FilledImage());
    InitPayrollLine(l, true, 160);
    const auto img = EncodePayrollLine(l);
    EXPECT_EQ(common::GetTextStr(img, 0, 6), "12");
    EXPECT_EQ(common::GetTextStr(img, 7, 6), "CONT");
    EXPECT_EQ(common::GetTextStr(img, 14, 20), "POPESCU");
    EXPECT_EQ(common::GetTextStr(img, 35, 20), "ION");
    EXPECT_EQ(common::GetTextStr(img, 76, 13), "1800101123456");
    EXPECT_EQ(common::GetI32(img, 56), 56);
    EXPECT_EQ(common::GetI32(img, 60), 60);
    // Calculation type and hours worked are reset even when the identity is kept, and the norm
    // comes from the argument, not from the old line.
    EXPECT_EQ(common::GetI32(img, 64), 0);
    EXPECT_EQ(common::GetI32(img, 68), 0);
    EXPECT_EQ(common::GetI32(img, 72), 160);
    // Kept: base salary, advance, deduction type and the three bonus lists
    // entered in the personnel register (162..341).
    for (std::size_t off = 90; off < 666; off += 6) {
        // At the upper edge, 336 is the last fixed bonus and stays, while 342 is the first
        // bonus_hours entry and becomes zero.
        const bool kept = off == 90 || off == 96 || off == 102 || (off >= 162 && off < 342);
        ASSERT_EQ(GetReal6(img, off), kept ? double(off) : 0.0) << "offset " << off;
    }
    EXPECT_EQ(img[666], '3');
    EXPECT_EQ(img[667], '1');
}

TEST(PayrollLineInit, NewLineTakesTheCurrentDefaultNorm) {
    PayrollLine l;
    // With no third argument the norm is taken from the shared default at the time of the call.
    InitPayrollLine(l, false);
    EXPECT_EQ(l.norm_hours, 176);
    EXPECT_EQ(l.deduction_type, 15);
    EXPECT_EQ(l.salary_percent, 0);  // no timesheet yet
    SetDefaultNormHours(168);
    InitPayrollLine(l, false);
    EXPECT_EQ(l.norm_hours, 168);
    // Later tests in the same process would otherwise start from 168. The checks above are
    // non-fatal, so this line runs even if one of them fails.
    SetDefaultNormHours(kInitialNormHours);
}

TEST(PayrollLineValues, PartTimeNorm) {
    // Codes 1 to 3 give quarters of the norm and 4 to 7 give 3/8, 5/8, 7/8 and 1/8; other
    // characters leave it whole.
    const std::pair<char, int> cases[] = {{'1', 42},  {'2', 84},  {'3', 126}, {'4', 63},
                                          {'5', 105}, {'6', 147}, {'7', 21},  {'0', 168},
                                          {' ', 168}, {'8', 168}};
    for (const auto& [code, want] : cases) EXPECT_EQ(PartTimeNorm(168, code), want) << code;
    EXPECT_EQ(PartTimeNorm(175, '4'), 65);  // 65.625 truncated
}

TEST(PayrollLineValues, CategoryGroupsAndTexts) {
    const std::pair<int, char> groups[] = {{0, '0'}, {2, '0'},  {10, '0'}, {1, '1'}, {3, '3'},
                                           {4, '4'}, {6, '4'},  {5, '5'},  {7, '7'}, {8, '7'},
                                           {9, '9'}, {11, '2'}, {18, 'X'}, {19, 'X'}};
    for (const auto& [category, group] : groups) {
        // The question mark is the fallback group, so seeing it in a result would mean the
        // category was not recognised.
        EXPECT_EQ(CategoryGroup(category, '?'), group) << category;
    }
    EXPECT_EQ(CategoryGroup(12, '9'), '9');  // unknown code keeps the previous group
    EXPECT_EQ(CategoryGroup(-1, ' '), ' ');
    EXPECT_EQ(EmployeeCategoryText(4), "CENZORI,  C.A. SI  CONTR.MANAG.");
    EXPECT_EQ(EmployeeCategoryText(19), "CONTR.INCHETIATE CF.COD CIVIL");
    // Category 7 belongs to a group but has no text, so callers must accept an empty string.
    EXPECT_EQ(EmployeeCategoryText(7), "");
}

TEST(PayrollLineValues, MonthFileNames) {
    EXPECT_EQ(PayrollFileName(1), "STAT01.DAT");
    EXPECT_EQ(PayrollFileName(12), "STAT12.DAT");
    // Months are limited to 1 to 12; the neighbours on both sides throw instead of producing a
    // name.
    EXPECT_THROW(PayrollFileName(0), std::out_of_range);
    EXPECT_THROW(PayrollFileName(13), std::out_of_range);
}

}  // namespace
