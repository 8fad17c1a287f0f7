/*
 * Describes each stored field once: its offset, its length in bytes, its storage kind, the member
 * that holds it and, where there are any, the limits of its value. The functions of
 * payroll_line.cpp hand this one table to the shared record code, which decodes and encodes by it,
 * looks for the first field out of its limits and finds the reals to clear. Offsets come from the
 * constants of PayrollLine while lengths are written out here, so a change of layout has to be
 * made in both places.
 */
#pragma once
// The field table of PayrollLine: the layout of STATmm.DAT, and what a genuine
// line holds in each field. Beside the line's codec, it serves the passes over
// a whole month that read or write one field of a stored line
// (common::ReadField, common::SpotOf).

#include "common/field_table.h"
#include "common/record_limits.h"
#include "payroll/payroll_line.h"

namespace payroll {

namespace line_fields {

using L = PayrollLine;
using common::Field;
using namespace common::field_kinds;
using common::Amount;
using common::BonusPercent;
using common::MonthHours;

inline constexpr auto kPayrollLineFields = common::MakeFieldTable<PayrollLine>(
    L::kSize,
    Field(L::kEmployeeCode, 7, kText, &L::employee_code).Within(common::EmployeeCodeText("MARCA")),
    Field(L::kOccupationCode, 7, kText, &L::occupation_code),
    Field(L::kSurname, 21, kText, &L::surname), Field(L::kFirstName, 21, kText, &L::first_name),
    Field(L::kCategory, 4, kInt32, &L::category).Within(common::InRange("CATEGORIA", 0, 99)),
    Field(L::kPaymentPlace, 4, kInt32, &L::payment_place),
    Field(L::kCalcType, 4, kInt32, &L::calc_type)
        .Within(common::InRange("TIPUL CALCULULUI", 0, 99)),
    Field(L::kHoursWorked, 4, kInt32, &L::hours_worked).Within(MonthHours("ORE LUCRATE")),
    Field(L::kNormHours, 4, kInt32, &L::norm_hours).Within(MonthHours("NORMA DE ORE")),
    Field(L::kPersonalCode, 14, kText, &L::personal_code),
    Field(L::kBaseSalary, 6, kReal6, &L::base_salary)
        .Within(common::InRange("SALARIUL DE BAZA", 0, common::kMaxAmount)),
    Field(L::kAdvance, 6, kReal6, &L::advance).Within(Amount("AVANS")),
    Field(L::kDeductionType, 6, kReal6, &L::deduction_type)
        .Within(common::InRange("TIPUL DEDUCERII", 0, 99)),
    Field(L::kRestToPay, 6, kReal6, &L::rest_to_pay).Within(Amount("REST DE PLATA")),
    Field(L::kInsuredCode, 6, kReal6, &L::insured_code)
        .Within(common::InRange("CODUL DE ASIGURAT", 0, 9999)),
    Field(L::kGross, 6, kReal6, &L::gross).Within(Amount("REALIZAT")),
    Field(L::kIncomeTax, 6, kReal6, &L::income_tax).Within(Amount("IMPOZIT")),
    Field(L::kHealthContribution, 6, kReal6, &L::health_contribution).Within(Amount("SANATATE")),
    Field(L::kPensionBase, 6, kReal6, &L::pension_base).Within(Amount("BAZA CAS")),
    Field(L::kUnemploymentContribution, 6, kReal6, &L::unemployment_contribution)
        .Within(Amount("SOMAJ")),
    Field(L::kPensionContribution, 6, kReal6, &L::pension_contribution).Within(Amount("CAS")),
    Field(L::kReserved156, 6, kReal6, &L::reserved_156).Within(Amount("REZERVAT")),
    Field(L::kBonusPercentBase, 60, kReal6, &L::bonus_percent_base)
        .Within(BonusPercent("PROCENT SPOR DIN SALAR")),
    Field(L::kBonusPercentHours, 60, kReal6, &L::bonus_percent_hours)
        .Within(BonusPercent("PROCENT SPOR ORAR")),
    Field(L::kBonusFixed, 60, kReal6, &L::bonus_fixed).Within(Amount("SPOR IN SUMA FIXA")),
    Field(L::kBonusHours, 60, kReal6, &L::bonus_hours)
        .Within(common::InRange("ORE CU SPOR", -common::kMaxMonthHours, common::kMaxMonthHours)),
    Field(L::kSalaryPercent, 6, kReal6, &L::salary_percent)
        .Within(common::InRange("PROCENT DIN SALAR", 0, common::kMaxPayFactor)),
    Field(L::kVacationPay, 6, kReal6, &L::vacation_pay).Within(Amount("VALOARE CO")),
    Field(L::kSickPay, 6, kReal6, &L::sick_pay).Within(Amount("VALOARE CM")),
    Field(L::kSickPayFund, 6, kReal6, &L::sick_pay_fund).Within(Amount("CM DIN CAS")),
    Field(L::kPremiums, 6, kReal6, &L::premiums).Within(Amount("PRIME")),
    Field(L::kVacationPaid, 6, kReal6, &L::vacation_paid).Within(Amount("CO PLATIT")),
    Field(L::kSickPaid, 6, kReal6, &L::sick_paid).Within(Amount("CM PLATIT")),
    Field(L::kPremiumsPaid, 6, kReal6, &L::premiums_paid).Within(Amount("PRIME PLATITE")),
    Field(L::kAdjustments, 6, kReal6, &L::adjustments).Within(Amount("REGULARIZARI")),
    Field(L::kDeductions, 180, kReal6, &L::deductions).Within(Amount("RETINERI")),
    Field(L::kTechUnemploymentHours, 6, kReal6, &L::tech_unemployment_hours)
        .Within(common::InRange("ORE SOMAJ TEHNIC", 0, common::kMaxMonthHours)),
    Field(L::kTechUnemploymentPay, 6, kReal6, &L::tech_unemployment_pay)
        .Within(Amount("SUMA SOMAJ TEHNIC")),
    Field(L::kReserved648, 18, kReal6, &L::reserved_648).Within(Amount("REZERVAT")),
    Field(L::kPartTimeCode, 1, kChar, &L::part_time_code),
    Field(L::kContractCode, 1, kChar, &L::contract_code));

}  // namespace line_fields

using line_fields::kPayrollLineFields;
// The check runs during compilation, so the table and everything used to build it must stay
// constexpr. The last entry, one byte at offset 667, ends exactly at the record size of 668.
static_assert(common::FieldTableIsSound(kPayrollLineFields));

}  // namespace payroll
