#include "payroll/payroll_result.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/field_table.h"

namespace payroll {

namespace {

using R = PayrollResult;

using common::Field;
using namespace common::field_kinds;

constexpr auto kResultFields = common::MakeFieldTable<PayrollResult>(
    R::kSize, Field(R::kResultKey, 7, kText, &R::result_key),
    Field(R::kResultMark, 1, kChar, &R::result_mark),
    Field(R::kPersonCount, 4, kInt32, &R::person_count),
    Field(R::kBaseSalary, 6, kReal6, &R::base_salary),
    Field(R::kHoursWorked, 6, kReal6, &R::hours_worked),
    Field(R::kBasePay, 6, kReal6, &R::base_pay),
    Field(R::kVacationHours, 6, kReal6, &R::vacation_hours),
    Field(R::kVacationBonus, 6, kReal6, &R::vacation_bonus),
    Field(R::kVacationPay, 6, kReal6, &R::vacation_pay),
    Field(R::kSickHours, 6, kReal6, &R::sick_hours), Field(R::kSickPay, 6, kReal6, &R::sick_pay),
    Field(R::kFundSickHours, 6, kReal6, &R::fund_sick_hours),
    Field(R::kSickPayFund, 6, kReal6, &R::sick_pay_fund),
    Field(R::kSickPayCode2, 6, kReal6, &R::sick_pay_code2),
    Field(R::kSickPayFundCode2, 6, kReal6, &R::sick_pay_fund_code2),
    Field(R::kPensionBaseSick, 6, kReal6, &R::pension_base_sick),
    Field(R::kPremiums, 6, kReal6, &R::premiums),
    Field(R::kAdjustments, 6, kReal6, &R::adjustments), Field(R::kGross, 6, kReal6, &R::gross),
    Field(R::kGrossWithoutFundSick, 6, kReal6, &R::gross_without_fund_sick),
    Field(R::kUnemploymentContribution, 6, kReal6, &R::unemployment_contribution),
    Field(R::kPensionBase, 6, kReal6, &R::pension_base),
    Field(R::kPensionContribution, 6, kReal6, &R::pension_contribution),
    Field(R::kHealthBase, 6, kReal6, &R::health_base),
    Field(R::kHealthContribution, 6, kReal6, &R::health_contribution),
    Field(R::kDeductedFlagged, 6, kReal6, &R::deducted_flagged),
    Field(R::kNetIncome, 6, kReal6, &R::net_income),
    Field(R::kPersonalDeduction, 6, kReal6, &R::personal_deduction),
    Field(R::kExtraDeduction, 6, kReal6, &R::extra_deduction),
    Field(R::kTaxableIncome, 6, kReal6, &R::taxable_income),
    Field(R::kOtherTaxable, 6, kReal6, &R::other_taxable),
    Field(R::kIncomeTax, 6, kReal6, &R::income_tax), Field(R::kAdvance, 6, kReal6, &R::advance),
    Field(R::kMonthPayments, 6, kReal6, &R::month_payments),
    Field(R::kPayCash, 6, kReal6, &R::pay_cash), Field(R::kPayCard, 6, kReal6, &R::pay_card),
    Field(R::kBonusAmounts, 240, kReal6, &R::bonus_amounts),
    Field(R::kDeductions, 180, kReal6, &R::deductions),
    Field(R::kDeathAllowance, 6, kReal6, &R::death_allowance),
    Field(R::kNonGrossBonuses, 6, kReal6, &R::non_gross_bonuses),
    Field(R::kRunFundSickCode2, 6, kReal6, &R::run_fund_sick_code2),
    Field(R::kDisabledCount, 6, kReal6, &R::disabled_count),
    Field(R::kReserved654, 18, kReal6, &R::reserved_654),
    Field(R::kEmployerBase, 6, kReal6, &R::employer_base),
    Field(R::kUnemploymentBase, 6, kReal6, &R::unemployment_base),
    Field(R::kReserved684, 24, kReal6, &R::reserved_684),
    Field(R::kTechUnemploymentPay, 6, kReal6, &R::tech_unemployment_pay),
    Field(R::kMark714, 1, kChar, &R::mark_714), Field(R::kMark715, 1, kChar, &R::mark_715));
static_assert(common::FieldTableIsSound(kResultFields));
// Every slot from offset 12 to 713 is an amount of the table.
static_assert(common::RealBytes(kResultFields) == R::kAmountsEnd - R::kAmountsBegin);

// Calls f(offset, value of each record...) for every amount, arrays element by element.
template <typename F, typename... Results>
void ForEachAmount(F&& f, Results&... rs) {
    common::ForEachReal(kResultFields, f, rs...);
}

}  // namespace

PayrollResult DecodePayrollResult(common::ConstBytes image) {
    return common::DecodeRecord(kResultFields, image, "PayrollResult");
}

std::array<std::uint8_t, kPayrollResultSize> EncodePayrollResult(const PayrollResult& result) {
    return common::EncodeRecord(kResultFields, result);
}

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

void AddResult(PayrollResult& totals, const PayrollResult& result) {
    totals.person_count += result.person_count;
    ForEachAmount([](std::size_t, double& sum, const double& v) { sum += v; }, totals, result);
}

}  // namespace payroll
