#include "payroll/period_rules.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "payroll/calendar.h"
#include "personnel/personal_code.h"

namespace payroll {

namespace {

// Whole bands of `step` started above `from` (a gross of from + 1 starts the first).
double BandsAbove(double gross, double from, double step) {
    if (step <= 0 || gross <= from) return 0;
    // 1e-9: a gross exactly on a band's edge is in that band, not the next.
    return std::ceil((gross - from) / step - 1e-9);
}

int CountedDependants(int dependants) {
    return std::clamp(dependants, 0, 4);
}

}  // namespace

DeductionRegime DeductionRegimeOf(int ym) {
    if (ym >= kDeductionPercentFrom) return DeductionRegime::kPercent2023;
    if (ym >= kRules2018From) return DeductionRegime::kLei2018;
    return DeductionRegime::kUntil2017;
}

double RoundDeduction(double x, bool half_up) {
    const double whole = std::floor(x);
    const double fraction = x - whole;
    // Cents: the products are per cent of whole lei, so 2 decimals are exact.
    const double cents = std::round(fraction * 100);
    if (cents > 50 || (cents == 50 && half_up)) return whole + 1;
    return whole;
}

double BasicDeduction(const company::TaxTable& tax, int ym, double gross, int dependants) {
    const double table =
        tax.deductionByDependants[static_cast<std::size_t>(CountedDependants(dependants))];
    switch (DeductionRegimeOf(ym)) {
        case DeductionRegime::kUntil2017:
            return 0;
        case DeductionRegime::kLei2018: {
            if (gross > tax.deductionNoneAbove) return 0;
            const double d =
                table - tax.deductionStepDecrease *
                            BandsAbove(gross, tax.deductionFullUpTo, tax.deductionStep);
            return std::max(0.0, common::RoundDecimals(0, d));
        }
        case DeductionRegime::kPercent2023: {
            const double m = tax.minimumWage;
            if (gross > m + tax.deductionNoneAbove) return 0;
            const double percent =
                table - tax.deductionStepDecrease *
                            BandsAbove(gross, m + tax.deductionFullUpTo, tax.deductionStep);
            if (percent <= 0) return 0;
            return RoundDeduction(percent * m / 100, tax.deductionHalfUp != 0);
        }
    }
    return 0;
}

double YouthDeduction(const company::TaxTable& tax, int ym, double gross) {
    if (DeductionRegimeOf(ym) != DeductionRegime::kPercent2023) return 0;
    if (gross > tax.minimumWage + tax.deductionNoneAbove) return 0;
    return RoundDeduction(tax.youthDeductionPercent * tax.minimumWage / 100,
                          tax.deductionHalfUp != 0);
}

bool YoungerAtMonthStart(std::string_view personal_code, int years, int month, int year) {
    const int before_month = month == 1 ? 12 : month - 1;
    const int before_year = month == 1 ? year - 1 : year;
    const int age = personnel::FullYearsFromPersonalCode(
        personal_code, DaysInMonth(before_month, before_year), before_month, before_year);
    return age >= 0 && age < years;
}

double SchoolChildrenDeduction(const company::TaxTable& tax, int ym, int children) {
    if (DeductionRegimeOf(ym) != DeductionRegime::kPercent2023 || children <= 0) return 0;
    return common::RoundDecimals(0, tax.schoolChildDeduction * children);
}

double NonTaxableAmount(const company::TaxTable& tax, const NonTaxableFacts& f) {
    if (f.ym < kNonTaxableFrom || tax.nonTaxableAmount <= 0) return 0;
    if (!f.main_function || !f.employee || !f.full_time || !f.labour_contract) return 0;
    if (tax.minimumWage <= 0 || std::fabs(f.base_salary - tax.minimumWage) >= 0.005) return 0;
    const double measured = f.ym >= kThresholdWithoutTicketsFrom
                                ? f.gross
                                : f.gross + f.non_gross_bonuses + f.other_income;
    if (measured > tax.nonTaxableThreshold + 0.005) return 0;
    return std::clamp(tax.nonTaxableAmount, 0.0, std::max(0.0, f.gross));
}

}  // namespace payroll
