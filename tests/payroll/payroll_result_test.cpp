/*
 * Checks the record that holds calculated results: decoding, encoding, clearing and adding into
 * totals. The tests share one image in which each amount holds its own offset and unwritten bytes
 * hold a filler, so both shifted fields and lost bytes become visible. Changes are made on the
 * decoded struct and mostly verified by encoding it again and reading the amounts by offset, which
 * also reaches the reserved slots.
 */
#include "payroll/payroll_result.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/record_codec.h"

namespace {

using payroll::AddResult;
using payroll::ClearResult;
using payroll::DecodePayrollResult;
using payroll::EncodePayrollResult;
using payroll::PayrollResult;

using Image = std::array<std::uint8_t, payroll::kPayrollResultSize>;

// An image whose every amount slot from 12 to 713 holds its own offset.
Image OffsetImage() {
    Image image{};
    // A non-zero filler makes bytes that no field defines recognisable; with zeros, losing them
    // could go unnoticed.
    image.fill(0xA5);
    // This is a view onto the array: const fixes what it refers to, not the contents, so the
    // writes below land in the returned image.
    const common::Bytes b(image);
    // The key starts with its length, so 4 makes only the next four characters count.
    b[0] = 4;
    b[1] = 'K';
    b[2] = 'E';
    b[3] = 'Y';
    b[4] = '1';  // bytes 5 and 6 stay 0xA5: the text tail
    b[7] = 'M';
    common::PutI32(b, 8, 7);
    // 117 amounts of six bytes fill 12 to 713 without gaps, the last one starting at 708.
    for (std::size_t off = 12; off < 714; off += 6) common::PutReal6(b, off, double(off));
    b[714] = '#';
    b[715] = '@';
    return image;
}

TEST(PayrollResult, DecodesEveryFieldAtItsOffset) {
    const Image image = OffsetImage();
    const PayrollResult r = DecodePayrollResult(image);
    EXPECT_EQ(r.result_key.str(), "KEY1");
    EXPECT_EQ(r.result_mark, 'M');
    EXPECT_EQ(r.person_count, 7);
    const std::vector<std::pair<double, int>> scalars = {
        {r.base_salary, 12},
        {r.hours_worked, 18},
        {r.base_pay, 24},
        {r.vacation_hours, 30},
        {r.vacation_bonus, 36},
        {r.vacation_pay, 42},
        {r.sick_hours, 48},
        {r.sick_pay, 54},
        {r.fund_sick_hours, 60},
        {r.sick_pay_fund, 66},
        {r.sick_pay_code2, 72},
        {r.sick_pay_fund_code2, 78},
        {r.pension_base_sick, 84},
        {r.premiums, 90},
        {r.adjustments, 96},
        {r.gross, 102},
        {r.gross_without_fund_sick, 108},
        {r.unemployment_contribution, 114},
        {r.pension_base, 120},
        {r.pension_contribution, 126},
        {r.health_base, 132},
        {r.health_contribution, 138},
        {r.deducted_flagged, 144},
        {r.net_income, 150},
        {r.personal_deduction, 156},
        {r.extra_deduction, 162},
        {r.taxable_income, 168},
        {r.other_taxable, 174},
        {r.income_tax, 180},
        {r.advance, 186},
        {r.month_payments, 192},
        {r.pay_cash, 198},
        {r.pay_card, 204},
        {r.bonus_amounts[0], 210},
        {r.bonus_amounts[39], 444},
        {r.deductions[0], 450},
        {r.deductions[29], 624},
        {r.death_allowance, 630},
        {r.non_gross_bonuses, 636},
        {r.run_fund_sick_code2, 642},
        {r.disabled_count, 648},
        {r.reserved_654[0], 654},
        {r.reserved_654[2], 666},
        {r.employer_base, 672},
        {r.unemployment_base, 678},
        {r.reserved_684[0], 684},
        {r.reserved_684[3], 702},
        {r.tech_unemployment_pay, 708},
    };
    for (const auto& [value, offset] : scalars) EXPECT_EQ(value, offset) << "offset " << offset;
    // The lists are checked element by element: bonus_amounts[39] is 210 + 6 x 39 = 444, and
    // deductions follow directly at 450.
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(r.bonus_amounts[i], 210 + 6 * i);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(r.deductions[i], 450 + 6 * i);
    EXPECT_EQ(r.mark_714, '#');
    EXPECT_EQ(r.mark_715, '@');
}

TEST(PayrollResult, EncodeKeepsUndefinedBytesAndWritesChangesInPlace) {
    const Image image = OffsetImage();
    PayrollResult r = DecodePayrollResult(image);
    // An untouched record must encode to identical bytes, so the struct has to carry the key's
    // unused tail through decoding.
    EXPECT_EQ(EncodePayrollResult(r), image);

    r.gross = 2000;
    // A negative amount in the last list element tests the sign and the end of the list together.
    r.deductions[29] = -15;
    r.result_key = "AB";
    const Image out = EncodePayrollResult(r);
    EXPECT_EQ(common::GetReal6(out, 102), 2000);
    EXPECT_EQ(common::GetReal6(out, 624), -15);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[5], 0xA5);  // text tail kept
    // The slots on either side of gross, at 96 and 108, must keep their values, which shows that
    // the write at 102 did not spill over.
    EXPECT_EQ(common::GetReal6(out, 96), 96);
    EXPECT_EQ(common::GetReal6(out, 108), 108);
}

TEST(PayrollResult, DecodeRejectsAWrongSize) {
    // With 715 bytes the mark at offset 715 would lie outside the image.
    const std::vector<std::uint8_t> short_image(715);
    EXPECT_THROW(DecodePayrollResult(short_image), std::invalid_argument);
}

TEST(PayrollResult, ClearSetsAmountsToZeroAndMarksToTheirDefaults) {
    // Starting from a filled record matters: an amount that clearing skipped would still hold its
    // offset.
    PayrollResult r = DecodePayrollResult(OffsetImage());
    ClearResult(r);
    EXPECT_TRUE(r.result_key.empty());
    // This mark resets to the character zero, whereas the two closing marks reset to blanks.
    EXPECT_EQ(r.result_mark, '0');
    EXPECT_EQ(r.person_count, 0);
    EXPECT_EQ(r.mark_714, ' ');
    EXPECT_EQ(r.mark_715, ' ');
    const Image out = EncodePayrollResult(r);
    for (std::size_t off = 12; off < 714; off += 6)
        EXPECT_EQ(common::GetReal6(out, off), 0) << "offset " << off;
}

TEST(PayrollResult, AddSumsEveryAmountFrom12To713AndLeavesKeysAndMarks) {
    PayrollResult totals;
    ClearResult(totals);
    // The key is set after clearing because clearing empties it.
    totals.result_key = "TOTAL";
    const PayrollResult line = DecodePayrollResult(OffsetImage());
    AddResult(totals, line);
    // Adding the same line twice tells a sum from a plain copy: the slot at 12 must reach 24, and
    // the person count 7 + 7 = 14.
    AddResult(totals, line);
    EXPECT_EQ(totals.result_key.str(), "TOTAL");
    // The added line carries M, # and @ as marks, so finding the cleared defaults here proves that
    // adding does not copy them.
    EXPECT_EQ(totals.result_mark, '0');
    EXPECT_EQ(totals.mark_714, ' ');
    EXPECT_EQ(totals.mark_715, ' ');
    EXPECT_EQ(totals.person_count, 14);
    const Image out = EncodePayrollResult(totals);
    for (std::size_t off = 12; off < 714; off += 6)
        EXPECT_EQ(common::GetReal6(out, off), 2.0 * off) << "offset " << off;
}

}  // namespace
