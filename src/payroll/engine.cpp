#include "payroll/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/numeric.h"
#include "payroll/period_rules.h"

namespace payroll {

namespace {

using personnel::EmployeeIncomeRecord;
using personnel::EmployeeRecord;

// Technical-unemployment indemnity, as a share of the pay for the hours.
constexpr double kTechUnemploymentShare = 0.75;
// From 2011 the pension base gets this share of the average wage per medical-leave norm.
constexpr double kSickPensionAverageShare = 0.35;
// Personal deduction: full below the lower threshold, none from the upper one,
// rounded up to a multiple of the step.
constexpr double kDeductionLowerThreshold = 1000;
constexpr double kDeductionUpperThreshold = 3000;
constexpr double kDeductionStep = 10;
constexpr int kMaxDependantEntries = 10;
constexpr int kMaxDependantsCounted = 4;
// Until 2017 the flat tax; from 2018 these conventions pay the month's rate.
constexpr double kConventionsTaxed16Rate = 0.16;
// PayrollLine::contract_code of a suspended contract.
constexpr char kContractSuspended = '3';

// The dates the rules changed, as year * 100 + month of the first month of the
// new rule.
constexpr int kNewCurrencyFrom = 200507;  // taxable income in tenths, not thousands
constexpr int kAuditorsOwePensionFrom = 200708;
constexpr int kUnemploymentOnGrossFrom = 200801;  // before: on the base salary
constexpr int kPensionUncappedFrom = 200801;      // no cap in 2008..2010
constexpr int kPensionersEmployerBaseOnGrossFrom = 200905;
constexpr int kPensionCappedAgainFrom = 201101;
constexpr int kSickPensionOnAverageWageFrom = 201101;  // before: on the minimum wage
constexpr int kAuditorsPaidByHoursFrom = 201101;

// Whole units, a half (and a fraction just under it) away from zero.
double RoundHalfAwayFromZero(double x) {
    return common::RoundDecimals(0, x);
}

// x / divisor, 0 when the divisor is not positive (a line without a norm).
double PerNorm(double x, double divisor) {
    return divisor > 0 ? x / divisor : 0.0;
}

// A stored code (Real6) as a whole number; a value outside the int range is no code.
int WholeCode(double v) {
    const double t = std::trunc(v);
    return (t > -1e9 && t < 1e9) ? static_cast<int>(t) : -1;
}

bool IsEmployeeCategory(int c) {
    return c == kCategoryNormal || c == kCategoryTaxExempt || c == kCategoryUnnamedEmployees ||
           c == kCategoryUnnamedTaxExempt;
}

bool TakesPersonalDeduction(int c) {
    return IsEmployeeCategory(c) || c == kCategoryPensionersWithContract;
}

bool HasHourlyPay(int c, int ym) {
    return TakesPersonalDeduction(c) || c == kCategoryOwner ||
           (c == kCategoryAuditors && ym >= kAuditorsPaidByHoursFrom);
}

bool OwesPension(int c, int ym) {
    switch (c) {
        case kCategoryNormal:
        case kCategoryOwner:
        case kCategoryTaxExempt:
        case kCategoryUnnamedEmployees:
        case kCategoryUnnamedTaxExempt:
        case kCategoryConventionsWithCas:
        case kCategoryPensionersWithContract:
        case kCategoryCopyrightContracts:
        case kCategoryCivilCodeContracts:
            return true;
        case kCategoryAuditors:
            return ym >= kAuditorsOwePensionFrom;
        default:
            return false;
    }
}

bool IsTaxExempt(int c) {
    return c == kCategoryOwner || c == kCategoryTaxExempt || c == kCategoryUnnamedTaxExempt;
}

int CheckedMonth(const common::CalendarDate& date) {
    if (date.month < 1 || date.month > 12) {
        throw std::out_of_range("payroll month " + std::to_string(date.month) + " outside 1..12");
    }
    return date.month;
}

int DependantsInMonth(const EmployeeRecord& employee, int m) {
    int n = 0;
    for (int i = 0; i < kMaxDependantEntries; ++i) {
        if (employee.dependants[i].month_units[m - 1] > 0.01) ++n;
    }
    return std::min(n, kMaxDependantsCounted);
}

// The dependants of the month marked as school children of this parent.
int SchoolChildrenInMonth(const EmployeeRecord& employee, int m) {
    int n = 0;
    for (int i = 0; i < kMaxDependantEntries; ++i) {
        const personnel::DependantEntry& d = employee.dependants[i];
        if (d.relationship == kSchoolChild && d.month_units[m - 1] > 0.01) ++n;
    }
    return n;
}

// D = (1 - f) * (base + extra * n), rounded up to a multiple of 10.
double PersonalDeduction(const company::TaxTable& tax, double g, int dependants) {
    const double f = std::min(1.0, std::max(0.0, g - kDeductionLowerThreshold) /
                                       (kDeductionUpperThreshold - kDeductionLowerThreshold));
    const double d = (1 - f) * (tax.base_deduction + tax.extra_deduction * dependants);
    const double q = std::trunc(d / kDeductionStep);
    if (std::fabs(d - kDeductionStep * q) > 0.00001) {
        return RoundHalfAwayFromZero(kDeductionStep * (q + 1));
    }
    return RoundHalfAwayFromZero(kDeductionStep * q);
}

int ClampCount(int count, int max) {
    return std::clamp(count, 0, max);
}

// What every section of a pass reads: the month, the line's codes and norm,
// and the employee's hours of the month.
struct PassFacts {
    int m;
    int y;
    int ym;  // y * 100 + m
    double stored_hours;
    double fund_sick_hours;
    double vacation_hours;
    double sick_hours;
    double other_income;  // meal tickets and other values of the month
    double norm;          // the part-time norm
    bool zero_norm;
    int type;     // deduction type
    int insured;  // insured code
    int cat;
};

PassFacts FactsOf(const common::CalendarDate& month_date, const EmployeeIncomeRecord& income,
                  const PayrollLine& line) {
    PassFacts f;
    f.m = CheckedMonth(month_date);
    f.y = month_date.year;
    f.ym = f.y * 100 + f.m;
    const auto& hist = income.monthly_history.values;
    const int col = f.m - 1;
    f.stored_hours = hist[personnel::kHoursWorked][col];
    f.fund_sick_hours = hist[personnel::kSickHoursFund][col];
    f.vacation_hours = hist[personnel::kVacationHours][col];
    f.sick_hours = hist[personnel::kSickHours][col];
    f.other_income = hist[personnel::kOtherIncome][col];
    f.norm = PartTimeNormExact(line.norm_hours, line.part_time_code);
    f.zero_norm = !(f.norm > 0);
    f.type = WholeCode(line.deduction_type);
    f.insured = WholeCode(line.insured_code);
    f.cat = line.category;
    return f;
}

// Base pay and bonuses: returns the pay so far; `s` (the unemployment base of
// the old rule) gets the '*' bonuses of the employees.
double BasePayAndBonuses(const PassFacts& f, const EngineInputs& in,
                         const EmployeeIncomeRecord& income, PayrollResult& r,
                         const PayrollLine& line, double& s) {
    const company::CompanySettings& company = in.company;
    if (!HasHourlyPay(f.cat, f.ym)) {
        // The conventions: the line's own norm, no part time, coefficients or bonuses.
        const double p =
            RoundHalfAwayFromZero(PerNorm(line.base_salary * line.hours_worked, line.norm_hours));
        r.base_pay = p;
        return p;
    }
    double p = RoundHalfAwayFromZero(PerNorm(line.base_salary * line.hours_worked, f.norm));
    // Overtime does not raise the base of the percent bonuses above the base salary.
    const double bonus_base = f.zero_norm ? 0.0 : line.hours_worked > f.norm ? line.base_salary : p;
    p = RoundHalfAwayFromZero(p * line.salary_percent);
    if (income.salary_multiplier > 0) p = RoundHalfAwayFromZero(p * income.salary_multiplier);
    r.base_pay = p;

    const int n_base =
        ClampCount(company.bonus_count[company::kBonusGroupPercentBase], company::kMaxBonusNames);
    for (int i = 0; i < n_base; ++i) {
        const double a = RoundHalfAwayFromZero(bonus_base * 0.01 * line.bonus_percent_base[i]);
        p += a;
        r.bonus_amounts[PayrollResult::kPercentBaseBonuses + i] = a;
        if (company.bonus_flag[company::kBonusGroupPercentBase][i] == '*' &&
            IsEmployeeCategory(f.cat)) {
            s += a;
        }
    }
    const double hourly = PerNorm(line.base_salary, f.norm);
    const int n_hours =
        ClampCount(company.bonus_count[company::kBonusGroupPercentHours], company::kMaxBonusNames);
    for (int i = 0; i < n_hours; ++i) {
        const double a = RoundHalfAwayFromZero(line.bonus_percent_hours[i] * hourly *
                                               line.bonus_hours[i] * 0.01);
        p += a;
        r.bonus_amounts[PayrollResult::kPercentHoursBonuses + i] = a;
        r.bonus_amounts[PayrollResult::kPercentHoursBonusHours + i] = line.bonus_hours[i];
    }
    const int n_fixed =
        ClampCount(company.bonus_count[company::kBonusGroupFixed], company::kMaxBonusNames);
    for (int i = 0; i < n_fixed; ++i) {
        // 'x': paid outside the gross (no pension or unemployment), still taxed and in health.
        if (company.bonus_flag[company::kBonusGroupFixed][i] == 'x') {
            r.non_gross_bonuses += line.bonus_fixed[i];
        } else {
            p += line.bonus_fixed[i];
        }
        r.bonus_amounts[PayrollResult::kFixedBonuses + i] = line.bonus_fixed[i];
    }
    return p;
}

// Leave pay, adjustments and premiums onto the pay `p`, then the gross; type 2
// keeps the entered gross and derives the adjustments from it.
void LeavePayAndGross(const PassFacts& f, const EmployeeIncomeRecord& income, PayrollResult& r,
                      PayrollLine& line, double p) {
    const int col = f.m - 1;
    p += line.vacation_pay + line.sick_pay;
    r.vacation_bonus = income.monthly_history.values[personnel::kVacationBonus][col];
    r.vacation_hours = f.vacation_hours;
    r.vacation_pay = line.vacation_pay;
    r.sick_hours = f.sick_hours;
    r.fund_sick_hours = f.fund_sick_hours;
    r.sick_pay = line.sick_pay;
    r.sick_pay_fund = line.sick_pay_fund;

    if (line.calc_type != kCalcFromGross) p += line.adjustments;
    p += line.premiums;
    r.premiums = line.premiums;
    if (line.calc_type != kCalcFromGross) {
        line.gross = RoundHalfAwayFromZero(p);
    } else {
        line.adjustments = line.gross - RoundHalfAwayFromZero(p);
    }
}

void TechnicalUnemployment(const PassFacts& f, PayrollResult& r, PayrollLine& line) {
    if (f.type == kTechUnemploymentWholeMonth) {
        line.tech_unemployment_pay = RoundHalfAwayFromZero(
            PerNorm(line.base_salary * line.hours_worked, f.norm) * kTechUnemploymentShare);
        line.gross = 0;
    } else if (f.type == kTechUnemploymentFromWorked || f.type == kTechUnemploymentPartial) {
        line.tech_unemployment_pay =
            RoundHalfAwayFromZero(PerNorm(line.base_salary * line.tech_unemployment_hours, f.norm) *
                                  kTechUnemploymentShare);
    }
    r.adjustments = line.adjustments;
    r.gross = line.gross;
    r.tech_unemployment_pay = line.tech_unemployment_pay;
}

// The non-taxable amount of a minimum-wage earner (from 2023), taken off the
// bases of CAS, CASS, CAM and the tax.
double NonTaxableOf(const PassFacts& f, const company::TaxTable& tax, const PayrollResult& r,
                    const PayrollLine& line) {
    NonTaxableFacts n;
    n.ym = f.ym;
    n.main_function = f.type != kDeductionNone && f.type != kTechUnemploymentWholeMonth;
    n.employee = TakesPersonalDeduction(f.cat);
    n.full_time = !f.zero_norm && f.norm == line.norm_hours;
    n.labour_contract = line.contract_code != '2';
    n.base_salary = line.base_salary;
    n.gross = line.gross;
    n.non_gross_bonuses = r.non_gross_bonuses;
    n.other_income = f.other_income;
    return NonTaxableAmount(tax, n);
}

// Pension (CAS).
void Pension(const PassFacts& f, const company::TaxTable& tax, PayrollResult& r,
             PayrollLine& line) {
    const bool owes = OwesPension(f.cat, f.ym);
    if (owes) {
        if (Rules2018(f.ym)) {
            // The medical-leave pay is in the base (unless the line keeps it apart),
            // without a ceiling.
            r.pension_base_sick = 0;
            const double apart = f.insured == kInsuredSickLeaveApart ? line.sick_pay : 0;
            line.pension_base = line.gross - apart - r.non_taxable_amount();
        } else {
            double x = 0;
            if (f.sick_hours != 0 && f.insured != kInsuredSickLeaveApart) {
                x = f.ym < kSickPensionOnAverageWageFrom
                        ? RoundHalfAwayFromZero(PerNorm(f.sick_hours * tax.minimum_wage, f.norm))
                        : RoundHalfAwayFromZero(PerNorm(
                              f.sick_hours * tax.average_wage * kSickPensionAverageShare, f.norm));
            }
            r.pension_base_sick = x;
            line.pension_base = line.gross - line.sick_pay + x;
            const double cap = kPensionCapAverageWages * tax.average_wage;
            const bool capped = f.ym < kPensionUncappedFrom || f.ym >= kPensionCappedAgainFrom;
            if (line.pension_base > cap && capped) line.pension_base = cap;
        }
        line.pension_contribution = RoundHalfAwayFromZero(line.pension_base * tax.cas_employee);
    } else {
        line.pension_base = 0;
        line.pension_contribution = 0;
    }
    const bool apart = f.insured == kInsuredSickLeaveApart;
    r.sick_pay_code2 = apart ? line.sick_pay : 0;
    r.sick_pay_fund_code2 = apart ? line.sick_pay_fund : 0;
    if (f.type == kTechUnemploymentWholeMonth) {
        line.pension_base = 0;
        line.pension_contribution = 0;
        r.sick_pay_code2 = 0;
        r.sick_pay_fund_code2 = 0;
    }
    // Category 9 carries its pension contribution as deduction 29.
    if (f.cat == kCategoryConventionsWithCas && owes) {
        line.deductions[PayrollLine::kDeductionCount - 1] = line.pension_contribution;
    }
    r.pension_base = line.pension_base;
    r.pension_contribution = line.pension_contribution;
}

// Unemployment; `s` is the old rule's base from BasePayAndBonuses.
void Unemployment(const PassFacts& f, const EngineInputs& in, const EmployeeRecord& employee,
                  PayrollResult& r, PayrollLine& line, double s) {
    const company::TaxTable& tax = in.tax;
    double unemployment = 0;
    if (IsEmployeeCategory(f.cat) && f.type != kTechUnemploymentWholeMonth) {
        if (in.company.company_type_flag == '1' || f.ym >= kUnemploymentOnGrossFrom) {
            s = line.gross - line.sick_pay_fund;
        } else {
            // Old rule: the base salary (with the '*' bonuses) for the hours of the month.
            double h = f.norm;
            const bool hired_in_month =
                employee.hire_date.month == f.m && employee.hire_date.year == f.y;
            const bool left_in_month =
                employee.leave_date.month == f.m && employee.leave_date.year == f.y;
            if (hired_in_month || left_in_month || line.contract_code == kContractSuspended) {
                h = f.vacation_hours + line.hours_worked;
                if (f.insured != kInsuredWithoutUnemployment) h += f.sick_hours;
            }
            s = PerNorm(s * h, f.norm);
        }
        unemployment = RoundHalfAwayFromZero(s * tax.unemployment_employee);
        if (s > 0 && unemployment == 0) unemployment = 1;
        if (f.insured == kInsuredWithoutUnemployment) {
            s = 0;
            unemployment = 0;
        }
    } else {
        s = 0;
    }
    // A whole month on fund medical leave, no hours at all, or nothing worked for code 1.
    // (Without a norm "fund hours equal to the norm" means nothing.)
    if ((!f.zero_norm && f.fund_sick_hours == f.norm) ||
        (f.fund_sick_hours != 0 &&
         f.vacation_hours + line.hours_worked + f.sick_hours - f.fund_sick_hours == 0) ||
        (f.stored_hours + f.vacation_hours == 0 && f.insured == kInsuredFundSickLeave)) {
        s = 0;
        unemployment = 0;
    }
    line.unemployment_contribution = unemployment;
    r.unemployment_contribution = unemployment;
    r.unemployment_base = s;
    r.employer_base =
        (f.cat == kCategoryPensionersWithContract && f.ym >= kPensionersEmployerBaseOnGrossFrom)
            ? line.gross
            : s;
    if (tax.owes_risk_fund == 0) r.employer_base = 0;
}

// From 2018: no unemployment contribution of the employee; the employer's
// CAM on the gross of the employees without the fund's medical-leave pay and
// the non-taxable amount (employer_base).
void WorkInsurance(const PassFacts& f, const company::TaxTable& tax, PayrollResult& r,
                   PayrollLine& line) {
    line.unemployment_contribution = 0;
    r.unemployment_contribution = 0;
    r.unemployment_base = 0;
    double base = 0;
    if ((IsEmployeeCategory(f.cat) || f.cat == kCategoryPensionersWithContract) &&
        f.type != kTechUnemploymentWholeMonth) {
        base = std::max(0.0, line.gross - line.sick_pay_fund - r.non_taxable_amount());
    }
    r.employer_base = base;
    r.work_insurance() = RoundHalfAwayFromZero(base * tax.work_insurance_rate);
}

void Health(const PassFacts& f, const company::TaxTable& tax, PayrollResult& r, PayrollLine& line) {
    double health = 0;
    double health_base = 0;
    if (f.cat != kCategoryConventionsTaxed16 && Rules2018(f.ym)) {
        // CASS: from 2024 the meal tickets and the medical-leave pay not exempted.
        health_base = line.gross + r.non_gross_bonuses - line.sick_pay - r.non_taxable_amount();
        if (f.ym >= kCassOnTicketsAndSickPayFrom) {
            health_base +=
                f.other_income +
                std::max(0.0, line.sick_pay - std::max(0.0, line.sick_pay_cass_exempt()));
        }
        health = RoundHalfAwayFromZero(health_base * tax.health_employee);
    } else if (f.cat != kCategoryConventionsTaxed16) {
        health = RoundHalfAwayFromZero((line.gross + r.non_gross_bonuses - line.sick_pay) *
                                       tax.health_employee);
        health_base = f.insured == kInsuredWithoutUnemployment
                          ? line.gross
                          : line.gross - line.sick_pay + r.non_gross_bonuses;
    }
    if (f.type == kTechUnemploymentWholeMonth) {
        health = 0;
        health_base = 0;
    }
    line.health_contribution = health;
    r.health_contribution = health;
    r.health_base = health_base;
}

// The deductions of the types whose name starts with '*'.
double FlaggedDeductions(const company::CompanySettings& company, const PayrollLine& line,
                         int deduction_count) {
    double flagged = 0;
    for (int i = 0; i < deduction_count; ++i) {
        const auto& name = company.deduction_types[i].name;
        if (!name.empty() && name.bytes[1] == '*') flagged += line.deductions[i];
    }
    return flagged;
}

// Taxable income: whole thousands of the old currency, tenths of the new one.
double TaxableIncome(double n, int ym) {
    if (ym < kNewCurrencyFrom) return std::trunc(n / 1000) * 1000;
    return RoundHalfAwayFromZero(n * 10) / 10;
}

double IncomeTax(const company::TaxTable& tax, int cat, bool rules_2018, double taxable) {
    if (IsTaxExempt(cat) || taxable < 0.01) return 0;
    if (cat == kCategoryConventionsTaxed16 && !rules_2018) {
        return RoundHalfAwayFromZero(taxable * kConventionsTaxed16Rate);
    }
    return RoundHalfAwayFromZero(taxable * tax.income_tax_rate);
}

// Deduction and tax of a pass: the income after the contributions and the '*'
// deductions, the personal deduction, the taxable income; returns the tax.
double DeductionAndTax(const EngineInputs& in, const EmployeeRecord& employee, int m, int ym,
                       double other_income, PayrollResult& r, const PayrollLine& line) {
    const company::TaxTable& tax = in.tax;
    const company::CompanySettings& company = in.company;
    const int cutoff_ym = in.rule_cutoff_date.year * 100 + in.rule_cutoff_date.month;
    const int deduction_count = ClampCount(company.deduction_count, company::kMaxDeductionTypes);
    const int type = WholeCode(line.deduction_type);
    const int insured = WholeCode(line.insured_code);
    const int cat = line.category;

    const bool rules_2018 = Rules2018(ym);
    double n = line.gross + r.non_gross_bonuses + other_income;
    r.other_taxable = other_income;
    if (rules_2018) n -= r.non_taxable_amount();
    n -= line.unemployment_contribution + line.pension_contribution + line.health_contribution;

    // Deductions of the '*' types come off the taxable base.
    double flagged = FlaggedDeductions(company, line, deduction_count);
    if (TakesPersonalDeduction(cat)) {
        if (n >= flagged) {
            n -= flagged;
        } else {
            // What was actually subtracted: N - deducted = net income holds also when
            // the contributions leave N below 0 (the deducted amount is then negative).
            flagged = n;
            n = 0;
        }
    }
    r.deducted_flagged = flagged;
    r.net_income = n;
    r.personal_deduction = 0;
    r.extra_deduction = 0;

    // Personal deduction (from 2018 by the period's band, on the gross before
    // the non-taxable amount; from 2023 with the supplements in extra_deduction).
    const double g = ym < cutoff_ym ? line.gross : line.gross + other_income;
    const bool takes = type != kDeductionNone && type != kTechUnemploymentWholeMonth;
    if (TakesPersonalDeduction(cat) && rules_2018) {
        if (takes) {
            const int y = ym / 100;
            r.personal_deduction = BasicDeduction(tax, ym, g, DependantsInMonth(employee, m));
            const bool young =
                YoungerAtMonthStart(employee.personal_code.str(), kYouthDeductionAge, m, y);
            r.extra_deduction =
                (young ? YouthDeduction(tax, ym, g) : 0) +
                SchoolChildrenDeduction(tax, ym, SchoolChildrenInMonth(employee, m));
        }
    }
    if (TakesPersonalDeduction(cat) && (rules_2018 || g < kDeductionUpperThreshold)) {
        if (!rules_2018 && takes) {
            r.personal_deduction = PersonalDeduction(tax, g, DependantsInMonth(employee, m));
        }
        if (n > r.personal_deduction) {
            n -= r.personal_deduction;
        } else {
            r.personal_deduction = n;
            n = 0;
        }
        if (n > r.extra_deduction) {
            n -= r.extra_deduction;
        } else {
            r.extra_deduction = n;
            n = 0;
        }
    }
    if (insured == kInsuredFundSickLeave || insured == kInsuredWithoutUnemployment) {
        n -= line.sick_pay_fund;
    }
    if (n < 0) n = 0;

    r.taxable_income = TaxableIncome(n, ym);
    const double tax_amount =
        type == kTechUnemploymentWholeMonth ? 0 : IncomeTax(tax, cat, rules_2018, r.taxable_income);
    r.income_tax = tax_amount;
    return tax_amount;
}

}  // namespace

double PartTimeNormExact(std::int32_t norm_hours, char part_time_code) {
    double eighths;
    switch (part_time_code) {
        case '1':
            eighths = 2;
            break;
        case '2':
            eighths = 4;
            break;
        case '3':
            eighths = 6;
            break;
        case '4':
            eighths = 3;
            break;
        case '5':
            eighths = 5;
            break;
        case '6':
            eighths = 7;
            break;
        case '7':
            eighths = 1;
            break;
        default:
            return norm_hours;
    }
    return norm_hours * (eighths / 8);
}

bool ComputePass(const EngineInputs& in, const common::CalendarDate& month_date,
                 const EmployeeRecord& employee, const EmployeeIncomeRecord& income,
                 PayrollResult& r, PayrollLine& line) {
    const PassFacts f = FactsOf(month_date, income, line);

    // Technical-unemployment hours.
    if (f.type != kTechUnemploymentPartial) line.tech_unemployment_hours = 0;
    line.tech_unemployment_pay = 0;
    if (f.type == kTechUnemploymentFromWorked) {
        line.tech_unemployment_hours = line.hours_worked;
        line.hours_worked = 0;
    }
    r.non_gross_bonuses = 0;
    r.hours_worked = line.hours_worked;
    r.death_allowance = income.monthly_history.values[personnel::kDeathAid][f.m - 1];

    // S: the unemployment base of the old rule (base salary and the '*' bonuses).
    double s = line.base_salary;
    const double p = BasePayAndBonuses(f, in, income, r, line, s);
    LeavePayAndGross(f, income, r, line, p);
    TechnicalUnemployment(f, r, line);
    if (Rules2018(f.ym)) r.non_taxable_amount() = NonTaxableOf(f, in.tax, r, line);
    Pension(f, in.tax, r, line);
    if (Rules2018(f.ym)) {
        WorkInsurance(f, in.tax, r, line);
    } else {
        Unemployment(f, in, employee, r, line, s);
    }
    Health(f, in.tax, r, line);

    // The hours entered as worked go back to the line.
    if (f.type == kTechUnemploymentFromWorked) {
        line.hours_worked = static_cast<std::int32_t>(line.tech_unemployment_hours);
    }
    return f.zero_norm;
}

namespace {

// The line's deductions into the result; their total, which is withheld.
double WithheldDeductions(const PayrollLine& line, int deduction_count, PayrollResult& r) {
    constexpr std::size_t kSlot29 = PayrollLine::kDeductionCount - 1;
    double deductions_total = 0;
    for (int i = 0; i < deduction_count; ++i) {
        deductions_total += line.deductions[i];
        r.deductions[i] = line.deductions[i];
    }
    // Category 9 shows its pension contribution as deduction 29; it is already
    // subtracted with the contributions, so it is not withheld a second time.
    if (line.category == kCategoryConventionsWithCas) {
        r.deductions[kSlot29] = line.deductions[kSlot29];
    }
    return deductions_total;
}

// The pass's rest to pay settled by the kind of calculation: kept as it is,
// or, for a reverse calculation, the adjusted field moved towards the rest
// asked for until it is reached (`done`).
void SettleRest(PayrollLine& line, double rest, EngineOutcome& outcome, bool& done) {
    switch (line.calc_type) {
        case kCalcNormal:
        case kCalcFromGross:
            line.rest_to_pay = rest;
            break;
        case kCalcReverseOnAdjustments:
        case kCalcReverseOnBaseSalary:
            if (std::fabs(rest - line.rest_to_pay) < kConvergenceTolerance) {
                done = true;
            } else if (outcome.passes >= kMaxPasses ||
                       (outcome.zero_norm && line.calc_type == kCalcReverseOnBaseSalary)) {
                // Out of passes, or a base salary that cannot change the pay: the line
                // keeps the adjusted field of this pass and its rest to pay.
                done = true;
                outcome.converged = false;
                line.rest_to_pay = rest;
            } else if (line.calc_type == kCalcReverseOnAdjustments) {
                line.adjustments += line.rest_to_pay - rest;
            } else {
                line.base_salary += line.rest_to_pay - rest;
            }
            break;
        default:
            break;
    }
}

}  // namespace

EngineOutcome ComputePayrollLine(const EngineInputs& in, const common::CalendarDate& month_date,
                                 const EmployeeRecord& employee, const EmployeeIncomeRecord& income,
                                 PayrollResult& r, PayrollLine& line) {
    const int m = CheckedMonth(month_date);
    const int y = month_date.year;
    const int col = m - 1;
    const auto& hist = income.monthly_history.values;
    const double other_income = hist[personnel::kOtherIncome][col];
    const double liquidation_paid = hist[personnel::kPaidTotal][col];
    const int ym = y * 100 + m;
    const int deduction_count = ClampCount(in.company.deduction_count, company::kMaxDeductionTypes);
    EngineOutcome outcome;
    bool done = !(line.calc_type == kCalcReverseOnAdjustments ||
                  line.calc_type == kCalcReverseOnBaseSalary);
    do {
        outcome.zero_norm = ComputePass(in, month_date, employee, income, r, line);
        ++outcome.passes;
        r.base_salary = line.base_salary;
        const int type = WholeCode(line.deduction_type);

        const double tax_amount = DeductionAndTax(in, employee, m, ym, other_income, r, line);

        const double deductions_total = WithheldDeductions(line, deduction_count, r);

        line.income_tax = tax_amount;
        if (type == kTechUnemploymentWholeMonth) {
            line.income_tax = 0;
            line.health_contribution = 0;
            line.unemployment_contribution = 0;
            line.pension_contribution = 0;
        }

        // Net pay and the rest to pay.
        const double net = line.gross + r.non_gross_bonuses -
                           (line.unemployment_contribution + line.pension_contribution +
                            line.income_tax + line.health_contribution);
        const double month_payments =
            line.vacation_paid + line.sick_paid + line.premiums_paid + liquidation_paid;
        const double rest = net - line.advance - month_payments - deductions_total;
        r.advance = line.advance;
        r.month_payments = month_payments;

        SettleRest(line, rest, outcome, done);
        r.pay_cash = line.rest_to_pay + line.tech_unemployment_pay;
    } while (!done);

    const int cat = line.category;
    r.gross_without_fund_sick = IsEmployeeCategory(cat) ? line.gross - line.sick_pay_fund : 0;
    if (WholeCode(line.deduction_type) == kTechUnemploymentWholeMonth)
        r.gross_without_fund_sick = 0;

    if (!employee.salary_card.empty()) {
        r.pay_card = r.pay_cash;
        r.pay_cash = 0;
    } else {
        r.pay_card = 0;
    }
    return outcome;
}

}  // namespace payroll
