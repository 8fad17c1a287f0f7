#include "payroll/payroll_result.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace payroll {

namespace {

using R = PayrollResult;

struct ScalarField {
    std::size_t offset;
    double R::*field;
};

// Every single amount of the record, in file order.
constexpr ScalarField kScalars[] = {
    {R::kBaseSalary, &R::base_salary},
    {R::kHoursWorked, &R::hours_worked},
    {R::kBasePay, &R::base_pay},
    {R::kVacationHours, &R::vacation_hours},
    {R::kVacationBonus, &R::vacation_bonus},
    {R::kVacationPay, &R::vacation_pay},
    {R::kSickHours, &R::sick_hours},
    {R::kSickPay, &R::sick_pay},
    {R::kFundSickHours, &R::fund_sick_hours},
    {R::kSickPayFund, &R::sick_pay_fund},
    {R::kSickPayCode2, &R::sick_pay_code2},
    {R::kSickPayFundCode2, &R::sick_pay_fund_code2},
    {R::kPensionBaseSick, &R::pension_base_sick},
    {R::kPremiums, &R::premiums},
    {R::kAdjustments, &R::adjustments},
    {R::kGross, &R::gross},
    {R::kGrossWithoutFundSick, &R::gross_without_fund_sick},
    {R::kUnemploymentContribution, &R::unemployment_contribution},
    {R::kPensionBase, &R::pension_base},
    {R::kPensionContribution, &R::pension_contribution},
    {R::kHealthBase, &R::health_base},
    {R::kHealthContribution, &R::health_contribution},
    {R::kDeductedFlagged, &R::deducted_flagged},
    {R::kNetIncome, &R::net_income},
    {R::kPersonalDeduction, &R::personal_deduction},
    {R::kExtraDeduction, &R::extra_deduction},
    {R::kTaxableIncome, &R::taxable_income},
    {R::kOtherTaxable, &R::other_taxable},
    {R::kIncomeTax, &R::income_tax},
    {R::kAdvance, &R::advance},
    {R::kMonthPayments, &R::month_payments},
    {R::kPayCash, &R::pay_cash},
    {R::kPayCard, &R::pay_card},
    {R::kDeathAllowance, &R::death_allowance},
    {R::kNonGrossBonuses, &R::non_gross_bonuses},
    {R::kRunFundSickCode2, &R::run_fund_sick_code2},
    {R::kDisabledCount, &R::disabled_count},
    {R::kEmployerBase, &R::employer_base},
    {R::kUnemploymentBase, &R::unemployment_base},
    {R::kTechUnemploymentPay, &R::tech_unemployment_pay},
};

// Every amount slot from offset 12 to 713 is a field of the table or of an array.
static_assert(std::size(kScalars) + 40 + 30 + 3 + 4 == (R::kAmountsEnd - R::kAmountsBegin) / 6);

// Calls f(offset, value of each record...) for every amount, arrays element by element.
template <typename F, typename... Results>
void ForEachAmount(F&& f, Results&... rs) {
    for (const ScalarField& s : kScalars) f(s.offset, rs.*(s.field)...);
    for (std::size_t i = 0; i < R::kBonusAmountCount; ++i)
        f(R::kBonusAmounts + 6 * i, rs.bonus_amounts[i]...);
    for (std::size_t i = 0; i < R::kDeductionCount; ++i)
        f(R::kDeductions + 6 * i, rs.deductions[i]...);
    for (std::size_t i = 0; i < 3; ++i) f(R::kReserved654 + 6 * i, rs.reserved_654[i]...);
    for (std::size_t i = 0; i < 4; ++i) f(R::kReserved684 + 6 * i, rs.reserved_684[i]...);
}

}  // namespace

PayrollResult DecodePayrollResult(common::ConstBytes image) {
    common::CheckImageSize(image, kPayrollResultSize, "PayrollResult");
    PayrollResult r;
    std::copy(image.begin(), image.end(), r.raw.begin());
    r.result_key = common::GetText<6>(image, R::kResultKey);
    r.result_mark = common::GetChar(image, R::kResultMark);
    r.person_count = common::GetI32(image, R::kPersonCount);
    ForEachAmount([&](std::size_t off, double& v) { v = common::GetReal6(image, off); }, r);
    r.mark_714 = common::GetChar(image, R::kMark714);
    r.mark_715 = common::GetChar(image, R::kMark715);
    return r;
}

std::array<std::uint8_t, kPayrollResultSize> EncodePayrollResult(const PayrollResult& result) {
    std::array<std::uint8_t, kPayrollResultSize> image = result.raw;
    const common::Bytes out(image);
    common::PutText(out, R::kResultKey, result.result_key);
    common::PutChar(out, R::kResultMark, result.result_mark);
    common::PutI32(out, R::kPersonCount, result.person_count);
    ForEachAmount([&](std::size_t off, const double& v) { common::PutReal6Kept(out, off, v); },
                  result);
    common::PutChar(out, R::kMark714, result.mark_714);
    common::PutChar(out, R::kMark715, result.mark_715);
    return image;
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
