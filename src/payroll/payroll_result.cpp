/*
 * Maps a payroll result to and from its stored 716-byte image, and clears and sums results, all
 * from one table of fields. The table ties an offset, a stored size and a kind to a struct member,
 * so decoding, encoding, range checks and the walk over the amounts share one layout. The payroll
 * run clears a result before each calculation, adds the kept lines into place totals, and encodes
 * those totals for the results file. Compile-time checks tie the table to the offsets declared
 * with the struct.
 */
#include "payroll/payroll_result.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/field_table.h"
#include "common/record_limits.h"

namespace payroll {

namespace {

using R = PayrollResult;

using common::Field;
using namespace common::field_kinds;

// A result is one line or the total of a payment place: its amounts, hours
// included, are sums of lines, each within any real payroll.
constexpr common::FieldLimits Amount(const char* label) {
    // The range is symmetric: a negative amount is within limits, and so is a negative total.
    return common::InRange(label, -common::kMaxAmount, common::kMaxAmount);
}
// Not below zero. It serves the 4-byte person_count and also disabled_count, which is stored as a
// 6-byte real and is therefore summed with the amounts.
constexpr common::FieldLimits Count(const char* label) {
    return common::InRange(label, 0, common::kMaxCount);
}

// An array takes one row with its whole size: bonus_amounts has 40 reals of 6 bytes, 240 in all,
// so it runs from 210 to 449 and deductions starts at 450. The 30 reals of deductions take 180
// bytes and end where death_allowance begins, at 630. The three mark characters carry no limits.
constexpr auto kResultFields = common::MakeFieldTable<PayrollResult>(
    R::kSize,
    Field(R::kResultKey, 7, kText, &R::result_key)
        .Within(common::EmployeeCodeText("CODUL TOTALULUI")),
    Field(R::kResultMark, 1, kChar, &R::result_mark),
    Field(R::kPersonCount, 4, kInt32, &R::person_count).Within(Count("NUMAR PERSOANE")),
    Field(R::kBaseSalary, 6, kReal6, &R::base_salary).Within(Amount("TARIFAR")),
    Field(R::kHoursWorked, 6, kReal6, &R::hours_worked).Within(Amount("ORE LUCRATE")),
    Field(R::kBasePay, 6, kReal6, &R::base_pay).Within(Amount("REALIZAT DIN ORE")),
    Field(R::kVacationHours, 6, kReal6, &R::vacation_hours).Within(Amount("ORE CO")),
    Field(R::kVacationBonus, 6, kReal6, &R::vacation_bonus).Within(Amount("PRIMA CO")),
    Field(R::kVacationPay, 6, kReal6, &R::vacation_pay).Within(Amount("VALOARE CO")),
    Field(R::kSickHours, 6, kReal6, &R::sick_hours).Within(Amount("ORE CM")),
    Field(R::kSickPay, 6, kReal6, &R::sick_pay).Within(Amount("VALOARE CM")),
    Field(R::kFundSickHours, 6, kReal6, &R::fund_sick_hours).Within(Amount("ORE CM DIN CAS")),
    Field(R::kSickPayFund, 6, kReal6, &R::sick_pay_fund).Within(Amount("CM DIN CAS")),
    Field(R::kSickPayCode2, 6, kReal6, &R::sick_pay_code2).Within(Amount("CM ASIGURAT 2")),
    Field(R::kSickPayFundCode2, 6, kReal6, &R::sick_pay_fund_code2)
        .Within(Amount("CM DIN CAS ASIGURAT 2")),
    Field(R::kPensionBaseSick, 6, kReal6, &R::pension_base_sick).Within(Amount("BAZA CAS CM")),
    Field(R::kPremiums, 6, kReal6, &R::premiums).Within(Amount("PRIME")),
    Field(R::kAdjustments, 6, kReal6, &R::adjustments).Within(Amount("REGULARIZARI")),
    Field(R::kGross, 6, kReal6, &R::gross).Within(Amount("REALIZAT")),
    Field(R::kGrossWithoutFundSick, 6, kReal6, &R::gross_without_fund_sick)
        .Within(Amount("REALIZAT FARA CM DIN CAS")),
    Field(R::kUnemploymentContribution, 6, kReal6, &R::unemployment_contribution)
        .Within(Amount("SOMAJ")),
    Field(R::kPensionBase, 6, kReal6, &R::pension_base).Within(Amount("BAZA CAS")),
    Field(R::kPensionContribution, 6, kReal6, &R::pension_contribution).Within(Amount("CAS")),
    Field(R::kHealthBase, 6, kReal6, &R::health_base).Within(Amount("BAZA SANATATE")),
    Field(R::kHealthContribution, 6, kReal6, &R::health_contribution).Within(Amount("SANATATE")),
    Field(R::kDeductedFlagged, 6, kReal6, &R::deducted_flagged)
        .Within(Amount("RETINERI DEDUCTIBILE")),
    Field(R::kNetIncome, 6, kReal6, &R::net_income).Within(Amount("VENIT NET")),
    Field(R::kPersonalDeduction, 6, kReal6, &R::personal_deduction)
        .Within(Amount("DEDUCERE DE BAZA")),
    Field(R::kExtraDeduction, 6, kReal6, &R::extra_deduction)
        .Within(Amount("DEDUCERE SUPLIMENTARA")),
    Field(R::kTaxableIncome, 6, kReal6, &R::taxable_income).Within(Amount("IMPOZABIL")),
    Field(R::kOtherTaxable, 6, kReal6, &R::other_taxable)
        .Within(Amount("ALTE VENITURI IMPOZABILE")),
    Field(R::kIncomeTax, 6, kReal6, &R::income_tax).Within(Amount("IMPOZIT")),
    Field(R::kAdvance, 6, kReal6, &R::advance).Within(Amount("AVANS")),
    Field(R::kMonthPayments, 6, kReal6, &R::month_payments).Within(Amount("PLATI IN LUNA")),
    Field(R::kPayCash, 6, kReal6, &R::pay_cash).Within(Amount("REST PRIN CASA")),
    Field(R::kPayCard, 6, kReal6, &R::pay_card).Within(Amount("REST PE CARD")),
    Field(R::kBonusAmounts, 240, kReal6, &R::bonus_amounts).Within(Amount("SPORURI")),
    Field(R::kDeductions, 180, kReal6, &R::deductions).Within(Amount("RETINERI")),
    Field(R::kDeathAllowance, 6, kReal6, &R::death_allowance).Within(Amount("AJUTOR DECES")),
    Field(R::kNonGrossBonuses, 6, kReal6, &R::non_gross_bonuses)
        .Within(Amount("SPORURI IN AFARA BRUTULUI")),
    Field(R::kRunFundSickCode2, 6, kReal6, &R::run_fund_sick_code2)
        .Within(Amount("CM DIN CAS AL RULARII")),
    Field(R::kDisabledCount, 6, kReal6, &R::disabled_count)
        .Within(Count("PERSOANE CU DIZABILITATI")),
    Field(R::kReserved654, 18, kReal6, &R::reserved_654).Within(Amount("REZERVAT")),
    Field(R::kEmployerBase, 6, kReal6, &R::employer_base).Within(Amount("BAZA ANGAJATOR")),
    Field(R::kUnemploymentBase, 6, kReal6, &R::unemployment_base).Within(Amount("BAZA SOMAJ")),
    Field(R::kReserved684, 24, kReal6, &R::reserved_684).Within(Amount("REZERVAT")),
    Field(R::kTechUnemploymentPay, 6, kReal6, &R::tech_unemployment_pay)
        .Within(Amount("SOMAJ TEHNIC")),
    Field(R::kMark714, 1, kChar, &R::mark_714), Field(R::kMark715, 1, kChar, &R::mark_715));
// The second check compares 714 - 12 = 702 bytes, or 117 reals of 6 bytes, with the real fields of
// the table. A row dropped or given the wrong size stops the build; without the check, ClearResult
// and AddResult would silently pass over that amount.
static_assert(common::FieldTableIsSound(kResultFields));
// Every slot from offset 12 to 713 is an amount of the table.
static_assert(common::RealBytes(kResultFields) == R::kAmountsEnd - R::kAmountsBegin);

// Calls f(offset, value of each record...) for every amount, arrays element by element.
template <typename F, typename... Results>
void ForEachAmount(F&& f, Results&... rs) {
    common::ForEachReal(kResultFields, f, rs...);
}

}  // namespace

// Checks the stored bytes directly, so a caller can refuse an image without decoding it first.
std::optional<common::FieldFault> PayrollResultFault(common::ConstBytes image) {
    return common::FirstFieldOutOfLimits(kResultFields, image);
}

PayrollResult DecodePayrollResult(common::ConstBytes image) {
    return common::DecodeRecord(kResultFields, image, "PayrollResult");
}

std::array<std::uint8_t, kPayrollResultSize> EncodePayrollResult(const PayrollResult& result) {
    return common::EncodeRecord(kResultFields, result);
}

// Clears both the values and their stored bytes. Encoding keeps the old bytes of a real whose
// value did not change, so zeroing the members alone could leave bytes of an earlier image. The
// mark is the character '0', not a zero byte.
void ClearResult(PayrollResult& result) {
    result.result_key = std::string_view();
    result.result_mark = '0';
    result.person_count = 0;
    ForEachAmount([](std::size_t, double& v) { v = 0; }, result);
    // A cleared amount is stored as six zero bytes, like any 0 written.
    std::fill(result.raw.begin() + R::kAmountsBegin, result.raw.begin() + R::kAmountsEnd, 0);
    result.mark_714 = ' ';
    result.mark_715 = ' ';
}

// person_count is an integer, outside the walk over the reals, and is added by itself.
// disabled_count goes with the amounts: lines holding 1, 0 and 1 give a place total of 2. Nothing
// is rounded or range-checked here, and totals must have been cleared before the first line is
// added.
void AddResult(PayrollResult& totals, const PayrollResult& result) {
    totals.person_count += result.person_count;
    ForEachAmount([](std::size_t, double& sum, const double& v) { sum += v; }, totals, result);
}

}  // namespace payroll
