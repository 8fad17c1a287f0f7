#pragma once
// PayrollResult: the 716-byte computed record of one payroll line. It is the
// engine's output, the record of the month's results file CENmm.DAT and the
// record of every total. It keeps the image it was decoded from, so reserved
// bytes and text tails survive a read and write-back unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/counted_text.h"
#include "common/field_table.h"
#include "common/record_codec.h"

namespace payroll {

inline constexpr std::size_t kPayrollResultSize = 716;

struct PayrollResult {
    static constexpr std::size_t kSize = kPayrollResultSize;
    // Field offsets.
    static constexpr std::size_t kResultKey = 0;
    static constexpr std::size_t kResultMark = 7;
    static constexpr std::size_t kPersonCount = 8;
    static constexpr std::size_t kBaseSalary = 12;
    static constexpr std::size_t kHoursWorked = 18;
    static constexpr std::size_t kBasePay = 24;
    static constexpr std::size_t kVacationHours = 30;
    static constexpr std::size_t kVacationBonus = 36;
    static constexpr std::size_t kVacationPay = 42;
    static constexpr std::size_t kSickHours = 48;
    static constexpr std::size_t kSickPay = 54;
    static constexpr std::size_t kFundSickHours = 60;
    static constexpr std::size_t kSickPayFund = 66;
    static constexpr std::size_t kSickPayCode2 = 72;
    static constexpr std::size_t kSickPayFundCode2 = 78;
    static constexpr std::size_t kPensionBaseSick = 84;
    static constexpr std::size_t kPremiums = 90;
    static constexpr std::size_t kAdjustments = 96;
    static constexpr std::size_t kGross = 102;
    static constexpr std::size_t kGrossWithoutFundSick = 108;
    static constexpr std::size_t kUnemploymentContribution = 114;
    static constexpr std::size_t kPensionBase = 120;
    static constexpr std::size_t kPensionContribution = 126;
    static constexpr std::size_t kHealthBase = 132;
    static constexpr std::size_t kHealthContribution = 138;
    static constexpr std::size_t kDeductedFlagged = 144;
    static constexpr std::size_t kNetIncome = 150;
    static constexpr std::size_t kPersonalDeduction = 156;
    static constexpr std::size_t kExtraDeduction = 162;
    static constexpr std::size_t kTaxableIncome = 168;
    static constexpr std::size_t kOtherTaxable = 174;
    static constexpr std::size_t kIncomeTax = 180;
    static constexpr std::size_t kAdvance = 186;
    static constexpr std::size_t kMonthPayments = 192;
    static constexpr std::size_t kPayCash = 198;
    static constexpr std::size_t kPayCard = 204;
    static constexpr std::size_t kBonusAmounts = 210;
    static constexpr std::size_t kDeductions = 450;
    static constexpr std::size_t kDeathAllowance = 630;
    static constexpr std::size_t kNonGrossBonuses = 636;
    static constexpr std::size_t kRunFundSickCode2 = 642;
    static constexpr std::size_t kDisabledCount = 648;
    static constexpr std::size_t kReserved654 = 654;
    static constexpr std::size_t kEmployerBase = 672;
    static constexpr std::size_t kUnemploymentBase = 678;
    static constexpr std::size_t kReserved684 = 684;
    static constexpr std::size_t kTechUnemploymentPay = 708;
    static constexpr std::size_t kMark714 = 714;
    static constexpr std::size_t kMark715 = 715;
    // The amounts AddResult sums: offsets [kAmountsBegin, kAmountsEnd).
    static constexpr std::size_t kAmountsBegin = 12;
    static constexpr std::size_t kAmountsEnd = 714;

    // bonus_amounts: 0..9 percent-of-base bonuses, 10..19 worked-hours bonuses,
    // 20..29 fixed bonuses, 30..39 the hours of the worked-hours bonuses.
    static constexpr std::size_t kBonusAmountCount = 40;
    static constexpr std::size_t kPercentBaseBonuses = 0;
    static constexpr std::size_t kPercentHoursBonuses = 10;
    static constexpr std::size_t kFixedBonuses = 20;
    static constexpr std::size_t kPercentHoursBonusHours = 30;
    static constexpr std::size_t kDeductionCount = 30;

    common::CountedText<6> result_key;  // filled by the payroll run
    char result_mark = '0';
    std::int32_t person_count = 0;  // persons summed by the payroll run
    double base_salary = 0;         // after the last pass of a reverse calculation
    double hours_worked = 0;        // as entered (0 for technical unemployment type 31)
    double base_pay = 0;            // pay for the hours worked after coefficients
    double vacation_hours = 0;
    double vacation_bonus = 0;
    double vacation_pay = 0;
    double sick_hours = 0;
    double sick_pay = 0;
    double fund_sick_hours = 0;
    double sick_pay_fund = 0;
    double sick_pay_code2 = 0;       // sick_pay when insured_code is 2
    double sick_pay_fund_code2 = 0;  // sick_pay_fund when insured_code is 2
    double pension_base_sick = 0;    // addition to the pension base for medical leave
    double premiums = 0;
    double adjustments = 0;
    double gross = 0;
    double gross_without_fund_sick = 0;  // categories 0, 2, 7, 8: gross - sick_pay_fund
    double unemployment_contribution = 0;
    double pension_base = 0;
    double pension_contribution = 0;
    double health_base = 0;
    double health_contribution = 0;
    double deducted_flagged = 0;  // deductions of '*' types subtracted from the taxable base
    double net_income = 0;        // before the personal deduction
    double personal_deduction = 0;
    double extra_deduction = 0;  // "Ded. supl", always 0 from the engine
    double taxable_income = 0;
    double other_taxable = 0;
    double income_tax = 0;
    double advance = 0;
    double month_payments = 0;  // vacation, medical leave, premiums and liquidation paid
    double pay_cash = 0;
    double pay_card = 0;
    std::array<double, kBonusAmountCount> bonus_amounts{};
    std::array<double, kDeductionCount> deductions{};
    double death_allowance = 0;
    double non_gross_bonuses = 0;    // fixed bonuses marked 'x'
    double run_fund_sick_code2 = 0;  // added by the payroll run
    double disabled_count = 0;       // set by the payroll run
    std::array<double, 3> reserved_654{};
    double employer_base = 0;  // base of the employer contributions that follow unemployment
    double unemployment_base = 0;
    // From 2018 the first two hold the employer's work insurance contribution
    // (CAM) and the non-taxable amount taken off the bases (see below).
    std::array<double, 4> reserved_684{};
    double tech_unemployment_pay = 0;
    char mark_714 = ' ';
    char mark_715 = ' ';

    // The image the record was decoded from (zeros for a fresh record).
    std::array<std::uint8_t, kSize> raw{};

    // From 2018: CAM of the line (its base is employer_base) and the
    // non-taxable amount of a minimum-wage earner. 0 before 2018 (the old
    // program leaves them 0), summed by AddResult like every amount.
    double& work_insurance() { return reserved_684[0]; }
    double work_insurance() const { return reserved_684[0]; }
    double& non_taxable_amount() { return reserved_684[1]; }
    double non_taxable_amount() const { return reserved_684[1]; }
};

// Decoding takes an image of exactly 716 bytes (std::invalid_argument
// otherwise). Encoding writes every field over a copy of `raw`; a real whose
// value did not change keeps its stored bytes. Throws common::Real6RangeError
// (nothing produced) for a value the 6-byte real cannot hold.
PayrollResult DecodePayrollResult(common::ConstBytes image);
std::array<std::uint8_t, kPayrollResultSize> EncodePayrollResult(const PayrollResult& result);

// The first field of a 716-byte image (a line's result or a total of
// CENmm.DAT) that no genuine result holds: a total code that is not a number,
// amounts and hours beyond common::kMaxAmount, a count beyond kMaxCount.
std::optional<common::FieldFault> PayrollResultFault(common::ConstBytes image);

// Every amount and count 0 (stored as zero bytes), result_key empty (its tail
// bytes kept), result_mark '0', the two marks at 714 and 715 ' '.
void ClearResult(PayrollResult& result);

// Adds person_count and every amount from offset 12 to 713 (arrays element by
// element, the reserved amounts too) into `totals`; keys and marks unchanged.
void AddResult(PayrollResult& totals, const PayrollResult& result);

}  // namespace payroll
