#pragma once
// The rules of the calculation from January 2018, each from the month it took
// effect: the employee's CAS and CASS, the employer's CAM, no unemployment
// contribution; the personal deduction in lei by gross band (2018-2022) and in
// per cent of the minimum wage by 50-lei steps (from 2023) with the
// supplements for the young and for school children; the non-taxable amount of
// minimum-wage earners (2023-2026); CASS on meal tickets and medical leave from
// 2024. The amounts, rates and bands they apply are the month's coefficients
// (lines 12-18 of the coefficients file, company::TaxTable).

#include <string>
#include <string_view>
#include <vector>

#include "company/tax_table.h"
#include "personnel/deduction_units.h"

namespace payroll {

// First months (year * 100 + month) of the rules.
inline constexpr int kRules2018From = 201801;
inline constexpr int kDeductionPercentFrom = 202301;
inline constexpr int kNonTaxableFrom = 202301;
inline constexpr int kCassOnTicketsAndSickPayFrom = 202401;
// From 2025 the non-taxable threshold is on the gross without meal tickets and vouchers.
inline constexpr int kThresholdWithoutTicketsFrom = 202501;

// The age up to which the supplementary deduction for the young is given.
inline constexpr int kYouthDeductionAge = 26;
// The dependants of this relationship give the school children's deduction.
inline constexpr char kSchoolChild = personnel::kRelationshipSchoolChild;

inline bool Rules2018(int ym) {
    return ym >= kRules2018From;
}

enum class DeductionRegime { kUntil2017, kLei2018, kPercent2023 };
DeductionRegime DeductionRegimeOf(int ym);

// A deduction to the whole leu: a fraction above 50 bani goes up; exactly 50
// bani goes up with `half_up`, else it is dropped (fractions up to and
// including 50 bani are neglected).
double RoundDeduction(double x, bool half_up);

// The basic personal deduction for a gross G (the band is chosen on the full
// gross, before the non-taxable amount) and n dependants (4 or more count as 4):
// 2018-2022 the lei of the table less the decrease for each band started above
// the first threshold, none above the second; from 2023 the per cent of the
// minimum wage less the decrease (percentage points) for each band started above
// the minimum wage + the first threshold, none above the minimum wage + the
// second. 0 before 2018.
double BasicDeduction(const company::TaxTable& tax, int ym, double gross, int dependants);

// From 2023, for an employee under 26 (the month he turns 26 included) whose
// gross is within the basic deduction's ceiling: the per cent of the minimum wage.
double YouthDeduction(const company::TaxTable& tax, int ym, double gross);
// True when the personal code shows a person younger than `years` at the end
// of the month before (m, y); false for a code without a birth date.
bool YoungerAtMonthStart(std::string_view personal_code, int years, int month, int year);

// From 2023, the lei for each school child of the employee, whatever his gross.
double SchoolChildrenDeduction(const company::TaxTable& tax, int ym, int children);

// What decides the non-taxable amount of a line.
struct NonTaxableFacts {
    int ym = 0;
    bool main_function = false;    // a personal deduction is taken (type not 0 or 30)
    bool employee = false;         // an employee category
    bool full_time = false;        // full-time work norm
    bool labour_contract = false;  // not a civil agreement
    double base_salary = 0;
    double gross = 0;
    double non_gross_bonuses = 0;  // vouchers paid outside the gross
    double other_income = 0;       // meal tickets and other values
};
// The amount (2023 on, while the table gives one) for a full-time employee in
// his main function whose base salary is the minimum wage and whose gross is
// at most the threshold: until 2024 the gross with the tickets and vouchers,
// from 2025 without them. Never more than the gross.
double NonTaxableAmount(const company::TaxTable& tax, const NonTaxableFacts& f);

// The rules and values a month is computed with, one line each, as the clerk
// checks them before the first run (the month's coefficients `tax`, after the
// period rules).
std::vector<std::string> DescribeMonthRules(const company::TaxTable& tax, int month, int year);

// What the declaration says of a month after 2011: its form is a later one.
inline constexpr int kLastDeclarationFormMonth = 201112;
inline constexpr std::string_view kDeclarationFormNotAvailable =
    "FORMULARUL DECLARATIEI 112 PENTRU ACEASTA LUNA NU ESTE INCA DISPONIBIL: NU S-A SCRIS NIMIC";

}  // namespace payroll
