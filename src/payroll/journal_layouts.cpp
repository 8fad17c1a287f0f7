#include "payroll/journal_layouts.h"

#include "common/journal_layout.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"

namespace payroll {

namespace {

using common::JournalValue;
constexpr JournalValue kText = JournalValue::kText;
constexpr JournalValue kChar = JournalValue::kChar;
constexpr JournalValue kInt = JournalValue::kInt32;
constexpr JournalValue kReal = JournalValue::kReal6;

}  // namespace

void RegisterJournalLayouts() {
    using L = PayrollLine;
    common::RecordLayout line =
        common::MakeLayout("STAT##.DAT", L::kSize,
                           {{L::kEmployeeCode, kText, "employee_code"},
                            {L::kOccupationCode, kText, "occupation_code"},
                            {L::kSurname, kText, "surname"},
                            {L::kFirstName, kText, "first_name"},
                            {L::kCategory, kInt, "category"},
                            {L::kPaymentPlace, kInt, "payment_place"},
                            {L::kCalcType, kInt, "calc_type"},
                            {L::kHoursWorked, kInt, "hours_worked", 1, false, true},
                            {L::kNormHours, kInt, "norm_hours"},
                            {L::kPersonalCode, kText, "personal_code"},
                            {L::kBaseSalary, kReal, "base_salary", 1, false, true},
                            {L::kAdvance, kReal, "advance"},
                            {L::kDeductionType, kReal, "deduction_type"},
                            {L::kRestToPay, kReal, "rest_to_pay", 1, false, true},
                            {L::kInsuredCode, kReal, "insured_code"},
                            {L::kGross, kReal, "gross", 1, false, true},
                            {L::kIncomeTax, kReal, "income_tax", 1, false, true},
                            {L::kHealthContribution, kReal, "health_contribution"},
                            {L::kPensionBase, kReal, "pension_base"},
                            {L::kUnemploymentContribution, kReal, "unemployment_contribution"},
                            {L::kPensionContribution, kReal, "pension_contribution"},
                            {L::kReserved156, kReal, "reserved_156"},
                            {L::kBonusPercentBase, kReal, "bonus_percent_base", L::kBonusCount},
                            {L::kBonusPercentHours, kReal, "bonus_percent_hours", L::kBonusCount},
                            {L::kBonusFixed, kReal, "bonus_fixed", L::kBonusCount},
                            {L::kBonusHours, kReal, "bonus_hours", L::kBonusCount},
                            {L::kSalaryPercent, kReal, "salary_percent"},
                            {L::kVacationPay, kReal, "vacation_pay"},
                            {L::kSickPay, kReal, "sick_pay"},
                            {L::kSickPayFund, kReal, "sick_pay_fund"},
                            {L::kPremiums, kReal, "premiums"},
                            {L::kVacationPaid, kReal, "vacation_paid"},
                            {L::kSickPaid, kReal, "sick_paid"},
                            {L::kPremiumsPaid, kReal, "premiums_paid"},
                            {L::kAdjustments, kReal, "adjustments"},
                            {L::kDeductions, kReal, "deductions", L::kDeductionCount},
                            {L::kTechUnemploymentHours, kReal, "tech_unemployment_hours"},
                            {L::kTechUnemploymentPay, kReal, "tech_unemployment_pay"},
                            {L::kReserved648, kReal, "reserved_648", 3},
                            {L::kPartTimeCode, kChar, "part_time_code"},
                            {L::kContractCode, kChar, "contract_code"}});
    line.code_offset = L::kEmployeeCode;
    common::RegisterRecordLayout(std::move(line));

    using R = PayrollResult;
    common::RegisterRecordLayout(
        common::MakeLayout("CEN##.DAT", R::kSize,
                           {{R::kResultKey, kText, "result_key"},
                            {R::kResultMark, kChar, "result_mark"},
                            {R::kPersonCount, kInt, "person_count", 1, false, true},
                            {R::kBaseSalary, kReal, "base_salary"},
                            {R::kHoursWorked, kReal, "hours_worked"},
                            {R::kBasePay, kReal, "base_pay"},
                            {R::kVacationHours, kReal, "vacation_hours"},
                            {R::kVacationBonus, kReal, "vacation_bonus"},
                            {R::kVacationPay, kReal, "vacation_pay"},
                            {R::kSickHours, kReal, "sick_hours"},
                            {R::kSickPay, kReal, "sick_pay"},
                            {R::kFundSickHours, kReal, "fund_sick_hours"},
                            {R::kSickPayFund, kReal, "sick_pay_fund"},
                            {R::kSickPayCode2, kReal, "sick_pay_code2"},
                            {R::kSickPayFundCode2, kReal, "sick_pay_fund_code2"},
                            {R::kPensionBaseSick, kReal, "pension_base_sick"},
                            {R::kPremiums, kReal, "premiums"},
                            {R::kAdjustments, kReal, "adjustments"},
                            {R::kGross, kReal, "gross", 1, false, true},
                            {R::kGrossWithoutFundSick, kReal, "gross_without_fund_sick"},
                            {R::kUnemploymentContribution, kReal, "unemployment_contribution"},
                            {R::kPensionBase, kReal, "pension_base"},
                            {R::kPensionContribution, kReal, "pension_contribution"},
                            {R::kHealthBase, kReal, "health_base"},
                            {R::kHealthContribution, kReal, "health_contribution"},
                            {R::kDeductedFlagged, kReal, "deducted_flagged"},
                            {R::kNetIncome, kReal, "net_income"},
                            {R::kPersonalDeduction, kReal, "personal_deduction"},
                            {R::kExtraDeduction, kReal, "extra_deduction"},
                            {R::kTaxableIncome, kReal, "taxable_income"},
                            {R::kOtherTaxable, kReal, "other_taxable"},
                            {R::kIncomeTax, kReal, "income_tax", 1, false, true},
                            {R::kAdvance, kReal, "advance"},
                            {R::kMonthPayments, kReal, "month_payments"},
                            {R::kPayCash, kReal, "pay_cash"},
                            {R::kPayCard, kReal, "pay_card"},
                            {R::kBonusAmounts, kReal, "bonus_amounts", 40},
                            {R::kDeductions, kReal, "deductions", 30},
                            {R::kDeathAllowance, kReal, "death_allowance"},
                            {R::kNonGrossBonuses, kReal, "non_gross_bonuses"},
                            {R::kRunFundSickCode2, kReal, "run_fund_sick_code2"},
                            {R::kDisabledCount, kReal, "disabled_count"},
                            {R::kReserved654, kReal, "reserved_654", 3},
                            {R::kEmployerBase, kReal, "employer_base"},
                            {R::kUnemploymentBase, kReal, "unemployment_base"},
                            {R::kReserved684, kReal, "reserved_684", 4},
                            {R::kTechUnemploymentPay, kReal, "tech_unemployment_pay"},
                            {R::kMark714, kChar, "mark_714"},
                            {R::kMark715, kChar, "mark_715"}}));
}

}  // namespace payroll
