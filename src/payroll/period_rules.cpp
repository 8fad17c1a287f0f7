/*
 * Computes the personal deductions and the non-taxable amount of a payroll line for a given month,
 * and puts the month's rules into Romanian text lines. The month travels as year * 100 + month; it
 * picks the deduction regime, and the regime decides whether the same table fields are read as lei
 * or as per cent of the minimum wage. The coefficients passed in must therefore belong to that
 * same month. The functions keep no state between calls, and an amount whose rule does not apply
 * comes back as 0. The text is partly built by calling the calculating functions, so those figures
 * follow any change made to them.
 */
#include "payroll/period_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numeric.h"
#include "payroll/calendar.h"
#include "personnel/personal_code.h"

namespace payroll {

namespace {

// Whole bands of `step` started above `from` (a gross of from + 1 starts the first).
double BandsAbove(double gross, double from, double step) {
    // A step of 0 would divide by zero, so it counts as no bands and leaves the deduction whole.
    // With from 2000 and step 50, a gross of 2050 gives 1 band and 2051 gives 2.
    if (step <= 0 || gross <= from) return 0;
    // 1e-9: a gross exactly on a band's edge is in that band, not the next.
    return std::ceil((gross - from) / step - 1e-9);
}

// The result indexes the five entries of deduction_by_dependants, so a negative count has to
// become 0 as well as a large one 4.
int CountedDependants(int dependants) {
    return std::clamp(dependants, 0, 4);
}

}  // namespace

DeductionRegime DeductionRegimeOf(int ym) {
    // The newest regime is tested first: 202301 also passes the 2018 test, so the reverse order
    // would never reach kPercent2023.
    if (ym >= kDeductionPercentFrom) return DeductionRegime::kPercent2023;
    if (ym >= kRules2018From) return DeductionRegime::kLei2018;
    return DeductionRegime::kUntil2017;
}

double RoundDeduction(double x, bool half_up) {
    const double whole = std::floor(x);
    const double fraction = x - whole;
    // Cents: the products are per cent of whole lei, so 2 decimals are exact.
    const double cents = std::round(fraction * 100);
    // The comparison is made on rounded cents, so binary noise cannot decide the half. 610.50
    // gives 611 with half_up and 610 without; 610.51 gives 611 either way. A product that lands
    // just under a whole leu has 100 cents and goes up to it.
    if (cents > 50 || (cents == 50 && half_up)) return whole + 1;
    return whole;
}

double BasicDeduction(const company::TaxTable& tax, int ym, double gross, int dependants) {
    const double table =
        tax.deduction_by_dependants[static_cast<std::size_t>(CountedDependants(dependants))];
    switch (DeductionRegimeOf(ym)) {
        case DeductionRegime::kUntil2017:
            return 0;
        case DeductionRegime::kLei2018: {
            // A gross equal to the ceiling still gets what the bands leave; the deduction stops
            // just above it.
            if (gross > tax.deduction_none_above) return 0;
            const double d =
                table - tax.deduction_step_decrease *
                            BandsAbove(gross, tax.deduction_full_up_to, tax.deduction_step);
            // The decreases can exceed the table's value, and a deduction must not turn negative
            // and raise the tax base.
            return std::max(0.0, common::RoundDecimals(0, d));
        }
        case DeductionRegime::kPercent2023: {
            // In this regime both thresholds are distances above the minimum wage, not gross
            // amounts.
            const double m = tax.minimum_wage;
            if (gross > m + tax.deduction_none_above) return 0;
            // For example, with a minimum wage of 3000, a first threshold of 0, a step of 50, a
            // decrease of 0.5 and a table value of 20, a gross of 3120 starts 3 bands: 20 - 1.5 =
            // 18.5 per cent, or 555 lei.
            const double percent =
                table - tax.deduction_step_decrease *
                            BandsAbove(gross, m + tax.deduction_full_up_to, tax.deduction_step);
            // Without this a negative per cent would pass through the rounding as a negative
            // deduction.
            if (percent <= 0) return 0;
            return RoundDeduction(percent * m / 100, tax.deduction_half_up != 0);
        }
    }
    return 0;
}

// The age is not tested here; that is a separate question, answered by YoungerAtMonthStart. Unlike
// the basic deduction, the amount does not shrink with the gross: it is whole up to the ceiling
// and 0 above.
double YouthDeduction(const company::TaxTable& tax, int ym, double gross) {
    if (DeductionRegimeOf(ym) != DeductionRegime::kPercent2023) return 0;
    if (gross > tax.minimum_wage + tax.deduction_none_above) return 0;
    return RoundDeduction(tax.youth_deduction_percent * tax.minimum_wage / 100,
                          tax.deduction_half_up != 0);
}

bool YoungerAtMonthStart(std::string_view personal_code, int years, int month, int year) {
    // The age is taken on the last day of the previous month, so for January that is 31 December
    // of the year before.
    const int before_month = month == 1 ? 12 : month - 1;
    const int before_year = month == 1 ? year - 1 : year;
    const int age = personnel::FullYearsFromPersonalCode(
        personal_code, DaysInMonth(before_month, before_year), before_month, before_year);
    // A negative age stands for a code without a birth date; without the first test it would count
    // as younger than any limit.
    return age >= 0 && age < years;
}

double SchoolChildrenDeduction(const company::TaxTable& tax, int ym, int children) {
    if (DeductionRegimeOf(ym) != DeductionRegime::kPercent2023 || children <= 0) return 0;
    return common::RoundDecimals(0, tax.school_child_deduction * children);
}

double NonTaxableAmount(const company::TaxTable& tax, const NonTaxableFacts& f) {
    if (f.ym < kNonTaxableFrom || tax.non_taxable_amount <= 0) return 0;
    if (!f.main_function || !f.employee || !f.full_time || !f.labour_contract) return 0;
    // Amounts are doubles, so equality means within half a cent. A minimum wage of 0 is refused
    // first, or an empty base salary would match it.
    if (tax.minimum_wage <= 0 || std::fabs(f.base_salary - tax.minimum_wage) >= 0.005) return 0;
    // With a gross of 4000, tickets of 400 and a threshold of 4300, December 2024 measures 4400
    // and gives nothing, while January 2025 measures 4000 and qualifies.
    const double measured = f.ym >= kThresholdWithoutTicketsFrom
                                ? f.gross
                                : f.gross + f.non_gross_bonuses + f.other_income;
    if (measured > tax.non_taxable_threshold + 0.005) return 0;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. An amount of 200 on a gross of 150 gives 150.
    return std::clamp(tax.non_taxable_amount, 0.0, std::max(0.0, f.gross));
}

namespace {

// Formats may hold up to four conversions, all for doubles; unused arguments are ignored. Text
// beyond 255 characters is cut.
std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// Takes a fraction, 0.25 printing as "25.00 %". The deduction percentages are already in per cent
// and must not go through here.
std::string Percent(double rate) {
    return Printf("%.2f %%", rate * 100);
}

std::string Lei(double amount) {
    return Printf("%.0f LEI", amount);
}

}  // namespace

std::vector<std::string> DescribeMonthRules(const company::TaxTable& tax, int month, int year) {
    const int ym = year * 100 + month;
    std::vector<std::string> out;
    char title[64];
    std::snprintf(title, sizeof title, "REGULILE LUNII %02d.%04d", month, year);
    out.emplace_back(title);
    out.push_back("SALARIU MINIM BRUT: " + Lei(tax.minimum_wage) +
                  ", SALARIU MEDIU BRUT: " + Lei(tax.average_wage));
    out.push_back("IMPOZIT PE SALARIU: " + Percent(tax.income_tax_rate));
    if (!Rules2018(ym)) {
        out.emplace_back("REGULI 2005-2011 (CONTRIBUTII PE AMBELE PARTI, COEFICIENTII LUNII)");
        // The employer's share is not stored: it is the full rate less the employee's part.
        out.push_back("CAS ASIGURAT: " + Percent(tax.cas_employee) +
                      ", ANGAJATOR: " + Percent(tax.cas_normal - tax.cas_employee));
        out.push_back("SOMAJ ASIGURAT: " + Percent(tax.unemployment_employee) +
                      ", ANGAJATOR: " + Percent(tax.unemployment_employer));
        out.push_back("SANATATE ASIGURAT: " + Percent(tax.health_employee) +
                      ", ANGAJATOR: " + Percent(tax.health_employer));
        out.push_back("FNUASS: " + Percent(tax.sick_leave_fund) +
                      ", FOND GARANTARE: " + Percent(tax.wage_guarantee_fund) +
                      ", RISC: " + Percent(tax.work_accident_risk));
        out.push_back("DEDUCERE PERSONALA: " + Lei(tax.base_deduction) + " + " +
                      Lei(tax.extra_deduction) +
                      " PE PERSOANA IN INTRETINERE, DESCRESCATOARE PENTRU BRUT INTRE 1000 SI "
                      "3000, NIMIC DE LA 3000");
    } else {
        out.emplace_back(
            "REGULI DIN 01.2018: CAS SI CASS LA ASIGURAT, CAM LA ANGAJATOR, FARA SOMAJ");
        out.push_back("CAS ASIGURAT: " + Percent(tax.cas_employee) +
                      " (FARA PLAFON, CU INDEMNIZATIILE DE CONCEDIU MEDICAL)");
        out.push_back("CASS ASIGURAT: " + Percent(tax.health_employee));
        out.emplace_back("SOMAJ ASIGURAT: NU SE DATOREAZA");
        out.push_back("CAM ANGAJATOR: " + Percent(tax.work_insurance_rate) +
                      " (FARA INDEMNIZATIILE CM DIN FNUASS)");
        out.push_back(
            "CAS ANGAJATOR CONDITII DEOSEBITE: " + Percent(tax.cas_difficult - tax.cas_employee) +
            ", SPECIALE: " + Percent(tax.cas_special - tax.cas_employee));
        const auto& d = tax.deduction_by_dependants;
        if (DeductionRegimeOf(ym) == DeductionRegime::kLei2018) {
            // Five values need two calls, as Printf takes four.
            out.push_back("DEDUCERE PERSONALA (LEI, 0/1/2/3/4+ PERSOANE): " +
                          Printf("%.0f / %.0f / %.0f / %.0f", d[0], d[1], d[2], d[3]) +
                          Printf(" / %.0f", d[4]));
            out.push_back(
                Printf("  INTREAGA PANA LA UN BRUT DE %.0f LEI, MINUS %.2f LEI PE FIECARE "
                       "%.0f LEI INCEPUTI PESTE, NIMIC PESTE %.0f LEI",
                       tax.deduction_full_up_to, tax.deduction_step_decrease, tax.deduction_step,
                       tax.deduction_none_above));
        } else {
            out.push_back("DEDUCERE PERSONALA (% DIN SALARIUL MINIM, 0/1/2/3/4+ PERSOANE): " +
                          Printf("%.1f / %.1f / %.1f / %.1f", d[0], d[1], d[2], d[3]) +
                          Printf(" / %.1f", d[4]));
            out.push_back(
                Printf("  INTREAGA PANA LA UN BRUT DE %.0f LEI, MINUS %.2f PUNCTE PE "
                       "FIECARE %.0f LEI INCEPUTI PESTE, NIMIC PESTE %.0f LEI",
                       tax.minimum_wage + tax.deduction_full_up_to, tax.deduction_step_decrease,
                       tax.deduction_step, tax.minimum_wage + tax.deduction_none_above));
            std::string amounts = "  LA SALARIUL MINIM:";
            // These are the results of BasicDeduction at a gross equal to the minimum wage, for 0
            // to 4 dependants, rounding included.
            for (int n = 0; n <= 4; ++n) {
                amounts += Printf(" %.0f", BasicDeduction(tax, ym, tax.minimum_wage, n));
            }
            out.push_back(amounts + " LEI");
            out.push_back("DEDUCERE SUPLIMENTARA SUB 26 ANI: " +
                          Printf("%.2f %% DIN SALARIUL MINIM = ", tax.youth_deduction_percent) +
                          Lei(YouthDeduction(tax, ym, tax.minimum_wage)) +
                          "; PE COPIL LA SCOALA: " + Lei(SchoolChildrenDeduction(tax, ym, 1)));
            out.push_back(tax.deduction_half_up != 0
                              ? "ROTUNJIRE DEDUCERI: 50 BANI IN SUS"
                              : "ROTUNJIRE DEDUCERI: PANA LA 50 BANI INCLUSIV IN JOS (ART. 66)");
        }
        // The same month and amount tests open NonTaxableAmount; keep them in step, or the text
        // will promise what the calculation refuses.
        if (ym >= kNonTaxableFrom && tax.non_taxable_amount > 0) {
            out.push_back("SUMA NETAXABILA: " + Lei(tax.non_taxable_amount) +
                          " (SALARIU DE BAZA = SALARIUL MINIM, NORMA INTREAGA, FUNCTIE DE BAZA), "
                          "BRUT " +
                          std::string(ym >= kThresholdWithoutTicketsFrom ? "FARA" : "CU") +
                          " TICHETE PANA LA " + Lei(tax.non_taxable_threshold));
        } else {
            out.emplace_back("SUMA NETAXABILA: NU SE ACORDA");
        }
        out.push_back(
            Printf("TICHETE DE MASA: VALOARE MAXIMA %.2f LEI; IMPOZIT", tax.meal_ticket_ceiling) +
            std::string(ym >= kCassOnTicketsAndSickPayFrom ? ", CASS" : "") + "; FARA CAS SI CAM");
        out.push_back(ym >= kCassOnTicketsAndSickPayFrom
                          ? "CONCEDII MEDICALE: CASS PE INDEMNIZATII, IN AFARA CELOR SCUTITE PRIN "
                            "CODUL LOR"
                          : "CONCEDII MEDICALE: FARA CASS PE INDEMNIZATII");
    }
    // Stands outside both branches, so it is also added for 2012 to 2017, which take the older
    // text.
    if (ym > kLastDeclarationFormMonth) out.emplace_back(kDeclarationFormNotAvailable);
    return out;
}

}  // namespace payroll
