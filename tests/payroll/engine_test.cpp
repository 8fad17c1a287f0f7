// The salary calculation, one fixture for every case: first the tables of
// worked cases, then the cases that need more than a row.
//
// Worked payroll cases, every figure computed by hand from the legal 2011 rates
// (tax 16 %, base deduction 250, 100 per dependant, minimum wage 670, average
// wage 2022, pension 10.5 %, unemployment 0.5 %, health 5.5 %). The same rates
// are used for the other years: the coefficients are data, the rules that change
// with the year are fixed in the calculation. Amounts round half up (x.5 -> x+1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "payroll/engine.h"
#include "payroll/payroll_result.h"
#include "support/fixture_date.h"
#include "support/tax_table_2011.h"

namespace {

using payroll::PayrollResult;

common::CalendarDate Date(int year, int month, int day = 1) {
    return fixture::Date(day, month, year);
}

// One employee and month. The default: category 0, full time, base salary 2000,
// the whole norm of 168 hours worked in March 2011 (also stored by the last run),
// no dependants, no bonuses, deduction type 15, paid in cash.
struct Scenario {
    company::TaxTable tax = fixture::Rates2011();
    company::CompanySettings company;
    common::CalendarDate cutoff = Date(2011, 1, 1);
    common::CalendarDate month = Date(2011, 3, 31);
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    payroll::PayrollLine line;
    PayrollResult result;
    payroll::EngineOutcome outcome;

    Scenario() {
        employee.hire_date = {1, 1, 2004};
        employee.leave_date = {0, 1, personnel::kNoLeaveYear};
        line.category = 0;
        line.calc_type = payroll::kCalcNormal;
        line.hours_worked = 168;
        line.norm_hours = 168;
        line.base_salary = 2000;
        line.deduction_type = 15;
        line.salary_percent = 1;
        line.part_time_code = '0';
        line.contract_code = '0';
        H(personnel::kHoursWorked) = 168;
        payroll::ClearResult(result);
    }

    // Another month, with the hours of the last run stored for it as well.
    void At(int year, int m) {
        income.monthly_history.values[personnel::kHoursWorked][month.month - 1] = 0;
        month = Date(year, m, 28);
        H(personnel::kHoursWorked) = 168;
    }
    double& H(int row) { return income.monthly_history.values[row][month.month - 1]; }
    void Dependants(int count) {
        for (int i = 0; i < count; ++i) employee.dependants[i].month_units[month.month - 1] = 1;
    }
    void Bonus(int group, int index, char flag) {
        company.bonus_count[group] = std::max(company.bonus_count[group], index + 1);
        company.bonus_flag[group][index] = flag;
    }
    // The group's list: as many bonuses as flags.
    void Bonuses(int group, const std::vector<char>& flags) {
        company.bonus_count[group] = static_cast<int>(flags.size());
        for (std::size_t i = 0; i < flags.size(); ++i) company.bonus_flag[group][i] = flags[i];
    }
    // A medical leave of 40 of the month's hours: 128 worked, 300 medical-leave pay
    // of which 200 from the fund (24 fund hours).
    void SickLeave40() {
        line.hours_worked = 128;
        H(personnel::kHoursWorked) = 128;
        H(personnel::kSickHours) = 40;
        H(personnel::kSickHoursFund) = 24;
        line.sick_pay = 300;
        line.sick_pay_fund = 200;
    }
    payroll::EngineOutcome Run() {
        const payroll::EngineInputs in{tax, company, cutoff};
        outcome = payroll::ComputePayrollLine(in, month, employee, income, result, line);
        return outcome;
    }
};

// The columns of every row, in this order.
struct Expected {
    double gross;
    double pension_base;
    double pension;
    double unemployment;
    double health;
    double personal_deduction;
    double taxable;
    double tax;
    double rest;
    double cash;
    double card;
};

struct Row {
    std::string what;
    std::function<void(Scenario&)> setup;
    Expected want;
    std::function<void(const Scenario&)> also = nullptr;
};

void RunRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scenario s;
        row.setup(s);
        s.Run();
        const Expected& w = row.want;
        EXPECT_EQ(s.line.gross, w.gross);
        EXPECT_EQ(s.result.gross, w.gross);
        EXPECT_EQ(s.line.pension_base, w.pension_base);
        EXPECT_EQ(s.result.pension_base, w.pension_base);
        EXPECT_EQ(s.line.pension_contribution, w.pension);
        EXPECT_EQ(s.line.unemployment_contribution, w.unemployment);
        EXPECT_EQ(s.line.health_contribution, w.health);
        EXPECT_EQ(s.result.personal_deduction, w.personal_deduction);
        EXPECT_EQ(s.result.taxable_income, w.taxable);
        EXPECT_EQ(s.line.income_tax, w.tax);
        EXPECT_EQ(s.line.rest_to_pay, w.rest);
        EXPECT_EQ(s.result.pay_cash, w.cash);
        EXPECT_EQ(s.result.pay_card, w.card);
        if (row.also) row.also(s);
    }
}

// The scenario as a fixture, for the cases that run it more than once or check
// more than the table's columns.
struct EngineTest : ::testing::Test, Scenario {
    using Scenario::Run;
};

auto Category(int c) {
    return [c](Scenario& s) {
        s.line.category = c;
        s.line.base_salary = 1000;
    };
}

TEST_F(EngineTest, CategoryRules) {
    // Base salary 1000 for the whole norm of March 2011 unless said otherwise.
    RunRows({
        // pension 105, unemployment 5, health 55; N = 1000 - 165 = 835; deduction 250 (G = 1000);
        // taxable 585, tax 93.6 -> 94; rest 1000 - 259 = 741.
        {"category 0", Category(0), {1000, 1000, 105, 5, 55, 250, 585, 94, 741, 741, 0}},
        // Owner: pension and health, no unemployment, no personal deduction, no tax.
        {"category 1", Category(1), {1000, 1000, 105, 0, 55, 0, 840, 0, 840, 840, 0}},
        // Tax exempt employee: everything of category 0 except the tax; rest 1000 - 165.
        {"category 2", Category(2), {1000, 1000, 105, 5, 55, 250, 585, 0, 835, 835, 0}},
        // Convention: health only; taxable 945, tax 151.2 -> 151; rest 1000 - 206.
        {"category 3", Category(3), {1000, 0, 0, 0, 55, 0, 945, 151, 794, 794, 0}},
        // Auditors owe the pension from August 2007: N = 840, tax 134.4 -> 134, rest 706.
        {"category 4, July 2007",
         [](Scenario& s) {
             Category(4)(s);
             s.At(2007, 7);
         },
         {1000, 0, 0, 0, 55, 0, 945, 151, 794, 794, 0}},
        {"category 4, August 2007",
         [](Scenario& s) {
             Category(4)(s);
             s.At(2007, 8);
         },
         {1000, 1000, 105, 0, 55, 0, 840, 134, 706, 706, 0}},
        {"category 4, 2011", Category(4), {1000, 1000, 105, 0, 55, 0, 840, 134, 706, 706, 0}},
        // Pensioners in convention and the unnamed 6: as the conventions.
        {"category 5", Category(5), {1000, 0, 0, 0, 55, 0, 945, 151, 794, 794, 0}},
        {"category 6", Category(6), {1000, 0, 0, 0, 55, 0, 945, 151, 794, 794, 0}},
        // 7 as 0, 8 as 2.
        {"category 7", Category(7), {1000, 1000, 105, 5, 55, 250, 585, 94, 741, 741, 0}},
        {"category 8", Category(8), {1000, 1000, 105, 5, 55, 250, 585, 0, 835, 835, 0}},
        // Convention with pension: 105 also shown as deduction 29 but withheld once, with the
        // contributions: rest 1000 - 105 - 55 - 134 = 706 (not 601).
        {"category 9",
         Category(9),
         {1000, 1000, 105, 0, 55, 0, 840, 134, 706, 706, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.deductions[29], 105);
             EXPECT_EQ(s.result.deductions[29], 105);
         }},
        // Pensioner with contract: pension, no unemployment, personal deduction 250;
        // N = 840 - 250 = 590, tax 94.4 -> 94; rest 1000 - 254 = 746. From May 2009 the
        // employer base is the gross; no fund-leave split for this category.
        {"category 10",
         Category(10),
         {1000, 1000, 105, 0, 55, 250, 590, 94, 746, 746, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.unemployment_base, 0);
             EXPECT_EQ(s.result.employer_base, 1000);
             EXPECT_EQ(s.result.gross_without_fund_sick, 0);
         }},
        // Taxed convention: no contribution at all, 16 % of 1000.
        {"category 11", Category(11), {1000, 0, 0, 0, 0, 0, 1000, 160, 840, 840, 0}},
        // ... 16 % even when the month's rate is 10 %; category 0 then pays 58.5 -> 59.
        {"category 11, rate 10 %",
         [](Scenario& s) {
             Category(11)(s);
             s.tax.income_tax_rate = 0.10;
         },
         {1000, 0, 0, 0, 0, 0, 1000, 160, 840, 840, 0}},
        {"category 0, rate 10 %",
         [](Scenario& s) {
             Category(0)(s);
             s.tax.income_tax_rate = 0.10;
         },
         {1000, 1000, 105, 5, 55, 250, 585, 59, 776, 776, 0}},
        // Authors' and civil-code contracts: pension and health, tax on 840.
        {"category 18", Category(18), {1000, 1000, 105, 0, 55, 0, 840, 134, 706, 706, 0}},
        {"category 19", Category(19), {1000, 1000, 105, 0, 55, 0, 840, 134, 706, 706, 0}},
    });
}

TEST_F(EngineTest, PayForHoursByCategory) {
    // Half-time work norm ('2': NORM 84), 84 hours, base 1000, salary coefficient 1.2,
    // employee coefficient 1.5, one bonus of 10 % of the base pay. The employee
    // categories: 1000 for the norm, * 1.2 = 1200, * 1.5 = 1800, bonus 10 % of the pay
    // before the coefficients = 100. The others: 1000 * 84 / 168 (the line's own norm)
    // = 500, nothing more.
    struct Case {
        int category;
        int year;
        double base_pay;
        double gross;
    };
    const std::vector<Case> cases = {
        {0, 2011, 1800, 1900}, {1, 2011, 1800, 1900},  {2, 2011, 1800, 1900}, {7, 2011, 1800, 1900},
        {8, 2011, 1800, 1900}, {10, 2011, 1800, 1900}, {4, 2011, 1800, 1900}, {4, 2010, 500, 500},
        {3, 2011, 500, 500},   {5, 2011, 500, 500},    {6, 2011, 500, 500},   {9, 2011, 500, 500},
        {11, 2011, 500, 500},  {18, 2011, 500, 500},   {19, 2011, 500, 500},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.At(c.year, 3);
        s.line.category = c.category;
        s.line.part_time_code = '2';
        s.line.hours_worked = 84;
        s.line.base_salary = 1000;
        s.line.salary_percent = 1.2;
        s.income.salary_multiplier = 1.5;
        s.Bonus(company::kBonusGroupPercentBase, 0, ' ');
        s.line.bonus_percent_base[0] = 10;
        s.Run();
        EXPECT_EQ(s.result.base_pay, c.base_pay) << c.category << " " << c.year;
        EXPECT_EQ(s.line.gross, c.gross) << c.category << " " << c.year;
    }
}

TEST_F(EngineTest, PartTimeNorms) {
    // Base salary 1680 (10 an hour full time), a bonus of 10 % of the base pay, at most
    // of the base salary when the hours pass the norm.
    struct Case {
        char code;
        int norm_hours;
        int hours;
        double base_salary;
        double base_pay;
        double bonus;
    };
    const std::vector<Case> cases = {
        {'0', 168, 168, 1680, 1680, 168},  // NORM 168
        {'1', 168, 21, 1680, 840, 84},     // NORM 42: half of it
        {'2', 168, 42, 1680, 840, 84},     // NORM 84
        {'3', 168, 63, 1680, 840, 84},     // NORM 126
        {'4', 168, 21, 1680, 560, 56},     // NORM 63: a third
        {'5', 168, 35, 1680, 560, 56},     // NORM 105
        {'6', 168, 49, 1680, 560, 56},     // NORM 147
        {'7', 168, 7, 1680, 560, 56},      // NORM 21
        {' ', 168, 84, 1680, 840, 84},     // any other code: the full norm
        {'9', 168, 84, 1680, 840, 84},
        // NORM 170 * 3/8 = 63.75, not truncated to 63: 1000 * 63 / 63.75 = 988.2 -> 988;
        // bonus 98.8 -> 99.
        {'4', 170, 63, 1000, 988, 99},
        // Overtime, twice the half norm: 3360, the bonus on the base salary only (168).
        {'2', 168, 168, 1680, 3360, 168},
        // Base salary 2000: the bonus base is the base pay, at most the base salary.
        {'0', 168, 168, 2000, 2000, 200},
        {'2', 168, 84, 2000, 2000, 200},
        {'2', 168, 168, 2000, 4000, 200},
        {'2', 168, 42, 2000, 1000, 100},
        {'7', 168, 21, 2000, 2000, 200},
        {'4', 168, 63, 2000, 2000, 200},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.line.part_time_code = c.code;
        s.line.norm_hours = c.norm_hours;
        s.line.hours_worked = c.hours;
        s.line.base_salary = c.base_salary;
        s.Bonus(company::kBonusGroupPercentBase, 0, ' ');
        s.line.bonus_percent_base[0] = 10;
        s.Run();
        EXPECT_EQ(s.result.base_pay, c.base_pay) << "'" << c.code << "' " << c.hours;
        EXPECT_EQ(s.result.bonus_amounts[0], c.bonus) << "'" << c.code << "' " << c.hours;
        EXPECT_EQ(s.line.gross, c.base_pay + c.bonus) << "'" << c.code << "' " << c.hours;
    }
}

// Base list: 10 % marked '*' and 5 %; hours list: 25 % for 10 hours and 100 % for 4
// hours (the first marked '*', which means nothing on that list); fixed: 150 marked 'x'
// (outside the gross) and 70.
void ThreeBonusLists(Scenario& s) {
    s.Bonus(company::kBonusGroupPercentBase, 0, '*');
    s.Bonus(company::kBonusGroupPercentBase, 1, ' ');
    s.line.bonus_percent_base[0] = 10;
    s.line.bonus_percent_base[1] = 5;
    s.Bonus(company::kBonusGroupPercentHours, 0, '*');
    s.Bonus(company::kBonusGroupPercentHours, 1, ' ');
    s.line.bonus_percent_hours[0] = 25;
    s.line.bonus_hours[0] = 10;
    s.line.bonus_percent_hours[1] = 100;
    s.line.bonus_hours[1] = 4;
    s.Bonus(company::kBonusGroupFixed, 0, 'x');
    s.Bonus(company::kBonusGroupFixed, 1, ' ');
    s.line.bonus_fixed[0] = 150;
    s.line.bonus_fixed[1] = 70;
}

void ExpectThreeBonusAmounts(const Scenario& s) {
    const auto& b = s.result.bonus_amounts;
    EXPECT_EQ(b[0], 200);
    EXPECT_EQ(b[1], 100);
    EXPECT_EQ(b[10], 30);  // 25 * 2000/168 * 10 * 0.01 = 29.76
    EXPECT_EQ(b[11], 48);  // 100 * 2000/168 * 4 * 0.01 = 47.62
    EXPECT_EQ(b[30], 10);
    EXPECT_EQ(b[31], 4);
    EXPECT_EQ(b[20], 150);
    EXPECT_EQ(b[21], 70);
    EXPECT_EQ(s.result.non_gross_bonuses, 150);
    EXPECT_EQ(s.result.health_base, 2598);
}

TEST_F(EngineTest, PayAndContributions) {
    RunRows({
        // 2000 for the norm: pension 210, unemployment 10, health 110; N = 1670; G = 2000:
        // f = 0.5, D = 125 -> 130; taxable 1540, tax 246.4 -> 246; rest 2000 - 576 = 1424.
        {"reference",
         [](Scenario&) {},
         {2000, 2000, 210, 10, 110, 130, 1540, 246, 1424, 1424, 0},
         [](const Scenario& s) {
             EXPECT_FALSE(s.outcome.zero_norm);
             EXPECT_EQ(s.outcome.passes, 1);
             EXPECT_EQ(s.result.net_income, 1670);
             EXPECT_EQ(s.result.base_pay, 2000);
             EXPECT_EQ(s.result.health_base, 2000);
             EXPECT_EQ(s.result.unemployment_base, 2000);
             EXPECT_EQ(s.result.employer_base, 2000);
             EXPECT_EQ(s.result.gross_without_fund_sick, 2000);
         }},
        // Base 10 % '*' = 200, hours 25 % of 2000/168 for 10 hours = 30, fixed 100 'x'
        // (outside the gross) and 50; a percentage beyond the list count is ignored.
        // Gross 2280: pension 239, unemployment 11 on 2280; health 131 on 2380;
        // G = 2280: D = 90; taxable 1909, tax 305; rest 2380 - 686 = 1694.
        {"bonuses of the three lists, the 'x' one outside the gross",
         [](Scenario& s) {
             s.Bonuses(company::kBonusGroupPercentBase, {'*'});
             s.Bonuses(company::kBonusGroupPercentHours, {' '});
             s.Bonuses(company::kBonusGroupFixed, {'x', ' '});
             s.line.bonus_percent_base[0] = 10;
             s.line.bonus_percent_hours[0] = 25;
             s.line.bonus_hours[0] = 10;
             s.line.bonus_fixed[0] = 100;
             s.line.bonus_fixed[1] = 50;
             s.line.bonus_percent_base[1] = 50;
         },
         {2280, 2280, 239, 11, 131, 90, 1909, 305, 1694, 1694, 0},
         [](const Scenario& s) {
             const auto& b = s.result.bonus_amounts;
             EXPECT_EQ(b[0], 200);
             EXPECT_EQ(b[1], 0);
             EXPECT_EQ(b[10], 30);
             EXPECT_EQ(b[30], 10);
             EXPECT_EQ(b[20], 100);
             EXPECT_EQ(b[21], 50);
             EXPECT_EQ(s.result.non_gross_bonuses, 100);
             EXPECT_EQ(s.result.unemployment_base, 2280);
             EXPECT_EQ(s.result.health_base, 2380);
         }},
        // 200 - 21 - 1 - 11 = 167 left of a possible deduction of 650.
        {"deduction never more than the income left",
         [](Scenario& s) {
             s.line.base_salary = 200;
             s.Dependants(4);
         },
         {200, 200, 21, 1, 11, 167, 0, 0, 167, 167, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.net_income, 167); }},
        {"paid by card",
         [](Scenario& s) { s.employee.salary_card = "RO49AAAA1B31007593840000"; },
         {2000, 2000, 210, 10, 110, 130, 1540, 246, 1424, 0, 1424}},
        // Gross 2000 + 200 + 100 + 30 + 48 + 70 = 2448, the 'x' 150 beside it. Pension
        // 257.04 -> 257, unemployment 12.24 -> 12, health 2598 * 0.055 = 142.89 -> 143;
        // N = 2598 - 412 = 2186; G = 2448: f = 0.724, D = 69 -> 70; taxable 2116, tax
        // 338.56 -> 339; rest 2598 - 751 = 1847.
        {"three bonus lists",
         ThreeBonusLists,
         {2448, 2448, 257, 12, 143, 70, 2116, 339, 1847, 1847, 0},
         [](const Scenario& s) {
             ExpectThreeBonusAmounts(s);
             EXPECT_EQ(s.result.unemployment_base, 2448);
         }},
        // March 2007, old unemployment rule: base salary + the '*' bonus of the base list
        // (not the '*' of the hours list) = 2200 -> 11; N = 2598 - 411 = 2187, taxable 2117,
        // tax 338.72 -> 339; rest 2598 - 750 = 1848.
        {"three bonus lists, 2007",
         [](Scenario& s) {
             s.At(2007, 3);
             ThreeBonusLists(s);
         },
         {2448, 2448, 257, 11, 143, 70, 2117, 339, 1848, 1848, 0},
         [](const Scenario& s) {
             ExpectThreeBonusAmounts(s);
             EXPECT_EQ(s.result.unemployment_base, 2200);
         }},
        // 144 hours: 1714.29 -> 1714, + vacation 300, adjustments 50, premiums 100 = 2164.
        // Pension 227.22 -> 227, unemployment 10.82 -> 11, health 119.02 -> 119; N = 1807;
        // f = 0.582, D = 104.5 -> 110; taxable 1697, tax 271.52 -> 272; rest 2164 - 629.
        {"vacation, adjustments, premiums",
         [](Scenario& s) {
             s.line.hours_worked = 144;
             s.H(personnel::kVacationHours) = 24;
             s.line.vacation_pay = 300;
             s.line.adjustments = 50;
             s.line.premiums = 100;
         },
         {2164, 2164, 227, 11, 119, 110, 1697, 272, 1535, 1535, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.base_pay, 1714);
             EXPECT_EQ(s.result.vacation_hours, 24);
             EXPECT_EQ(s.result.premiums, 100);
         }},
        // Deductions "*SINDICAT" 20 (off the taxable base) and "CHIRIE" 100; N = 1670 - 20
        // - 130 = 1520, tax 243.2 -> 243; net 2000 - 573 = 1427; rest 1427 - advance 500 -
        // paid (100 + 50 + 25 + 10 at liquidation) - deductions 120 = 622.
        {"advance, payments, deductions",
         [](Scenario& s) {
             s.company.deduction_count = 2;
             s.company.deduction_types[0].name = "*SINDICAT";
             s.company.deduction_types[1].name = "CHIRIE";
             s.line.deductions[0] = 20;
             s.line.deductions[1] = 100;
             s.line.advance = 500;
             s.line.vacation_paid = 100;
             s.line.sick_paid = 50;
             s.line.premiums_paid = 25;
             s.H(personnel::kPaidTotal) = 10;
         },
         {2000, 2000, 210, 10, 110, 130, 1520, 243, 622, 622, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.deducted_flagged, 20);
             EXPECT_EQ(s.result.month_payments, 185);
             EXPECT_EQ(s.result.deductions[1], 100);
         }},
        // A starred deduction of 500 on base 200: N = 200 - 33 = 167 is all that comes off;
        // nothing left for the personal deduction; rest 167 - 500.
        {"starred deduction above the income",
         [](Scenario& s) {
             s.line.base_salary = 200;
             s.company.deduction_count = 1;
             s.company.deduction_types[0].name = "*IMPRUMUT";
             s.line.deductions[0] = 500;
         },
         {200, 200, 21, 1, 11, 0, 0, 0, -333, -333, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.deducted_flagged, 167); }},
    });
}

TEST_F(EngineTest, TechnicalUnemployment) {
    RunRows({
        // Whole month: indemnity 2000 * 168/168 * 0.75 = 1500, gross 0, no contribution, no
        // deduction, no tax; the indemnity is paid beside the rest (cash or card).
        {"type 30",
         [](Scenario& s) {
             s.line.deduction_type = 30;
             s.Dependants(1);
         },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1500, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.tech_unemployment_pay, 1500);
             EXPECT_EQ(s.result.health_base, 0);
             EXPECT_EQ(s.result.gross_without_fund_sick, 0);
         }},
        {"type 30, card",
         [](Scenario& s) {
             s.line.deduction_type = 30;
             s.employee.salary_card = "RO49AAAA1B3100759384";
         },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1500}},
        // 128 hours entered as worked become unemployment hours: 2000 * 128/168 * 0.75 =
        // 1142.86 -> 1143; gross only the vacation pay 500: pension 52.5 -> 53, unemployment
        // 2.5 -> 3, health 27.5 -> 28; N = 416 - 250 = 166, tax 26.56 -> 27; rest 500 - 111
        // = 389, cash 389 + 1143.
        {"type 31",
         [](Scenario& s) {
             s.line.deduction_type = 31;
             s.line.hours_worked = 128;
             s.H(personnel::kVacationHours) = 40;
             s.line.vacation_pay = 500;
         },
         {500, 500, 53, 3, 28, 250, 166, 27, 389, 1532, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.tech_unemployment_pay, 1143);
             EXPECT_EQ(s.line.tech_unemployment_hours, 128);
             EXPECT_EQ(s.line.hours_worked, 128);
             EXPECT_EQ(s.result.hours_worked, 0);
             EXPECT_EQ(s.result.base_pay, 0);
         }},
        // 128 worked (1523.81 -> 1524) and 40 unemployment hours (357.14 -> 357): pension
        // 160.02 -> 160, unemployment 7.62 -> 8, health 83.82 -> 84; N = 1272; f = 0.262,
        // D = 184.5 -> 190; taxable 1082, tax 173.12 -> 173; rest 1524 - 425 = 1099.
        {"type 32",
         [](Scenario& s) {
             s.line.deduction_type = 32;
             s.line.hours_worked = 128;
             s.line.tech_unemployment_hours = 40;
         },
         {1524, 1524, 160, 8, 84, 190, 1082, 173, 1099, 1456, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.tech_unemployment_pay, 357);
             EXPECT_EQ(s.line.tech_unemployment_hours, 40);
         }},
    });
}

TEST_F(EngineTest, MedicalLeave) {
    // 128 hours worked (1524) + medical-leave pay 300 (200 from the fund) = gross 1824;
    // unemployment on 1824 - 200 = 8.12 -> 8; health on 1824 - 300: 83.82 -> 84.
    RunRows({
        // 2010: addition 40 * 670 / 168 = 159.52 -> 160; pension base 1824 - 300 + 160 =
        // 1684, pension 176.82 -> 177; N = 1555; f = 0.412, D = 147 -> 150; taxable 1405,
        // tax 224.8 -> 225; rest 1824 - 494 = 1330.
        {"2010, minimum wage",
         [](Scenario& s) {
             s.At(2010, 3);
             s.SickLeave40();
         },
         {1824, 1684, 177, 8, 84, 150, 1405, 225, 1330, 1330, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.pension_base_sick, 160);
             EXPECT_EQ(s.result.gross_without_fund_sick, 1624);
             EXPECT_EQ(s.result.unemployment_base, 1624);
             EXPECT_EQ(s.result.health_base, 1524);
             EXPECT_EQ(s.result.sick_pay_code2, 0);
         }},
        // 2011: 40 * 2022 * 0.35 / 168 = 168.5 -> 169; base 1693, pension 177.77 -> 178;
        // N = 1554 - 150 = 1404, tax 224.64 -> 225; rest 1824 - 495 = 1329.
        {"2011, 35 % of the average wage",
         [](Scenario& s) { s.SickLeave40(); },
         {1824, 1693, 178, 8, 84, 150, 1404, 225, 1329, 1329, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.pension_base_sick, 169); }},
        // Insured code 2: no addition, base 1524, pension 160; N = 1572 - 150 = 1422, tax
        // 227.52 -> 228; rest 1824 - 480 = 1344; the code-2 columns get the leave pay.
        {"insured code 2",
         [](Scenario& s) {
             s.SickLeave40();
             s.line.insured_code = 2;
         },
         {1824, 1524, 160, 8, 84, 150, 1422, 228, 1344, 1344, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.pension_base_sick, 0);
             EXPECT_EQ(s.result.sick_pay_code2, 300);
             EXPECT_EQ(s.result.sick_pay_fund_code2, 200);
         }},
        // Insured code 1: the fund pay comes off the taxable base: 1404 - 200 = 1204, tax
        // 192.64 -> 193; rest 1824 - 463 = 1361.
        {"insured code 1",
         [](Scenario& s) {
             s.SickLeave40();
             s.line.insured_code = 1;
         },
         {1824, 1693, 178, 8, 84, 150, 1204, 193, 1361, 1361, 0}},
        // Insured code 3: no unemployment; N = 1562 - 150 - 200 = 1212, tax 193.92 -> 194;
        // rest 1824 - 456 = 1368; health base the whole gross.
        {"insured code 3",
         [](Scenario& s) {
             s.SickLeave40();
             s.line.insured_code = 3;
         },
         {1824, 1693, 178, 0, 84, 150, 1212, 194, 1368, 1368, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.result.unemployment_base, 0);
             EXPECT_EQ(s.result.health_base, 1824);
         }},
        // Half norm ('2', NORM 84), 2010, base 1000: 64 hours 761.9 -> 762 + leave 150 = 912;
        // addition 20 * 670 / 84 = 159.52 -> 160; pension base 922, pension 96.81 -> 97;
        // unemployment 4.56 -> 5; health 762 * 0.055 = 41.91 -> 42; N = 768 - 250 = 518,
        // tax 82.88 -> 83; rest 912 - 227 = 685.
        {"part time, 2010",
         [](Scenario& s) {
             s.At(2010, 3);
             s.line.part_time_code = '2';
             s.line.base_salary = 1000;
             s.line.hours_worked = 64;
             s.H(personnel::kSickHours) = 20;
             s.line.sick_pay = 150;
         },
         {912, 922, 97, 5, 42, 250, 518, 83, 685, 685, 0}},
    });
}

TEST_F(EngineTest, PensionBaseCap) {
    // Base 20000: unemployment 100, health 1100, no personal deduction. Capped at 5 * 2022
    // = 10110: pension 1061.55 -> 1062; N = 17738, tax 2838.08 -> 2838; rest 14900.
    // Not capped (2008-2010): pension 2100; N = 16700, tax 2672; rest 14028.
    auto year = [](int y) {
        return [y](Scenario& s) {
            s.At(y, 3);
            s.line.base_salary = 20000;
        };
    };
    const Expected capped{20000, 10110, 1062, 100, 1100, 0, 17738, 2838, 14900, 14900, 0};
    const Expected free{20000, 20000, 2100, 100, 1100, 0, 16700, 2672, 14028, 14028, 0};
    RunRows({
        {"2007", year(2007), capped},
        {"2008", year(2008), free},
        {"2009", year(2009), free},
        {"2010", year(2010), free},
        {"2011", year(2011), capped},
        {"2012", year(2012), capped},
    });
}

TEST_F(EngineTest, Unemployment) {
    // Base 2000; 84 of 168 hours give a gross of 1000 (pension 105, health 55).
    auto half_month = [](int year, char company_type) {
        return [=](Scenario& s) {
            s.At(year, 3);
            s.company.company_type_flag = company_type;
            s.line.hours_worked = 84;
        };
    };
    // Hired, left or suspended in the month (2007): 84 hours + 16 vacation hours (pay 200),
    // gross 1200, pension 126, health 66.
    auto partial_month = [](std::function<void(Scenario&)> mark) {
        return [=](Scenario& s) {
            s.At(2007, 3);
            s.line.hours_worked = 84;
            s.H(personnel::kVacationHours) = 16;
            s.line.vacation_pay = 200;
            mark(s);
        };
    };
    // H = 100: 2000 * 100 / 168 = 1190.48, contribution 5.95 -> 6; N = 1002; f = 0.1,
    // D = 225 -> 230; N = 772, tax 123.52 -> 124; rest 1200 - 322 = 878.
    const Expected partial{1200, 1200, 126, 6, 66, 230, 772, 124, 878, 878, 0};
    RunRows({
        // Old rule (2007, company type '0'): the base salary for the whole norm, 2000 -> 10,
        // although only half was worked; N = 830 - 250 = 580, tax 92.8 -> 93; rest 737.
        {"2007, old rule, half month",
         half_month(2007, '0'),
         {1000, 1000, 105, 10, 55, 250, 580, 93, 737, 737, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.unemployment_base, 2000); }},
        // Company type '1' and from 2008: the gross, 1000 -> 5; N = 585, tax 94; rest 741.
        {"2007, company type 1",
         half_month(2007, '1'),
         {1000, 1000, 105, 5, 55, 250, 585, 94, 741, 741, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.unemployment_base, 1000); }},
        {"2008", half_month(2008, '0'), {1000, 1000, 105, 5, 55, 250, 585, 94, 741, 741, 0}},
        {"2007, hired in the month", partial_month([](Scenario& s) {
             s.employee.hire_date = {5, 3, 2007};
         }),
         partial,
         [](const Scenario& s) { EXPECT_NEAR(s.result.unemployment_base, 1190.476, 0.001); }},
        {"2007, left in the month", partial_month([](Scenario& s) {
             s.employee.leave_date = {20, 3, 2007};
         }),
         partial},
        {"2007, suspended contract", partial_month([](Scenario& s) { s.line.contract_code = '3'; }),
         partial},
        // Left in March of another year: the whole norm, 2000 -> 10; N = 998 - 230 = 768,
        // tax 122.88 -> 123; rest 1200 - 325 = 875.
        {"2007, left in March 2006",
         partial_month([](Scenario& s) {
             s.employee.leave_date = {20, 3, 2006};
         }),
         {1200, 1200, 126, 10, 66, 230, 768, 123, 875, 875, 0}},
        // Hired in the month with 24 medical-leave hours (pay 240 by the employer):
        // H = 16 + 84 + 24 = 124, 2000 * 124 / 168 = 1476.19 -> 7.38 -> 7. Gross 1440;
        // addition 24 * 670 / 168 = 95.71 -> 96, pension base 1296, pension 136.08 -> 136;
        // health 1200 * 0.055 = 66; N = 1231; f = 0.22, D = 195 -> 200; N = 1031, tax
        // 164.96 -> 165; rest 1440 - 374 = 1066.
        {"2007, hired in the month, medical leave",
         partial_month([](Scenario& s) {
             s.employee.hire_date = {5, 3, 2007};
             s.H(personnel::kSickHours) = 24;
             s.line.sick_pay = 240;
         }),
         {1440, 1296, 136, 7, 66, 200, 1031, 165, 1066, 1066, 0}},
        // Base 80: 0.4 rounds to 0, the minimum is 1. Pension 8.4 -> 8, health 4.4 -> 4;
        // N = 67, all of it deducted; rest 80 - 13 = 67.
        {"minimum 1",
         [](Scenario& s) { s.line.base_salary = 80; },
         {80, 80, 8, 1, 4, 67, 0, 0, 67, 67, 0}},
        // Old rule, hired in the month, one hour: 2000 / 168 = 11.9 -> 0.06 -> minimum 1.
        // Gross 11.9 -> 12, pension 1.26 -> 1, health 0.66 -> 1; N = 9; rest 9.
        {"minimum 1, old rule",
         [](Scenario& s) {
             s.At(2007, 3);
             s.employee.hire_date = {31, 3, 2007};
             s.line.hours_worked = 1;
         },
         {12, 12, 1, 1, 1, 9, 0, 0, 9, 9, 0}},
        // Whole norm on fund leave (168 fund hours): leave 1500 of which 1000 from the fund;
        // unemployment would be on 500 but is excluded. Addition 168 * 2022 * 0.35 / 168 =
        // 707.7 -> 708, pension 74.34 -> 74; health 0; N = 1426; f = 0.25, D = 187.5 -> 190;
        // N = 1236, tax 197.76 -> 198; rest 1500 - 272 = 1228.
        {"excluded: fund hours equal the norm",
         [](Scenario& s) {
             s.line.hours_worked = 0;
             s.H(personnel::kSickHours) = 168;
             s.H(personnel::kSickHoursFund) = 168;
             s.line.sick_pay = 1500;
             s.line.sick_pay_fund = 1000;
         },
         {1500, 708, 74, 0, 0, 190, 1236, 198, 1228, 1228, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.unemployment_base, 0); }},
        // The same with 160 fund hours: 500 -> 2.5 -> 3; N = 1423 - 190 = 1233, tax 197.28 ->
        // 197; rest 1500 - 274 = 1226.
        {"not excluded: 160 fund hours",
         [](Scenario& s) {
             s.line.hours_worked = 0;
             s.H(personnel::kSickHours) = 168;
             s.H(personnel::kSickHoursFund) = 160;
             s.line.sick_pay = 1500;
             s.line.sick_pay_fund = 1000;
         },
         {1500, 708, 74, 3, 0, 190, 1233, 197, 1226, 1226, 0}},
        // Only leave hours, all of them from the fund (40 of 40), plus adjustments 500:
        // gross 900, unemployment excluded. Addition 169, pension base 669, pension 70.25 ->
        // 70; health 500 * 0.055 = 27.5 -> 28; N = 802 - 250 = 552, tax 88.32 -> 88; rest
        // 900 - 186 = 714.
        {"excluded: no hours but the fund's",
         [](Scenario& s) {
             s.line.hours_worked = 0;
             s.H(personnel::kSickHours) = 40;
             s.H(personnel::kSickHoursFund) = 40;
             s.line.sick_pay = 400;
             s.line.sick_pay_fund = 300;
             s.line.adjustments = 500;
         },
         {900, 669, 70, 0, 28, 250, 552, 88, 714, 714, 0}},
        // Insured code 1 without stored hours (nor vacation): excluded; N = 1680 - 130 =
        // 1550, tax 248; rest 2000 - 568 = 1432. With code 0 it is not excluded.
        {"excluded: code 1 without stored hours",
         [](Scenario& s) {
             s.H(personnel::kHoursWorked) = 0;
             s.line.insured_code = 1;
         },
         {2000, 2000, 210, 0, 110, 130, 1550, 248, 1432, 1432, 0}},
        // ... not when vacation hours were stored: 10, the reference line.
        {"code 1 with vacation hours only",
         [](Scenario& s) {
             s.H(personnel::kHoursWorked) = 0;
             s.H(personnel::kVacationHours) = 16;
             s.line.insured_code = 1;
         },
         {2000, 2000, 210, 10, 110, 130, 1540, 246, 1424, 1424, 0}},
        {"code 0 without stored hours",
         [](Scenario& s) { s.H(personnel::kHoursWorked) = 0; },
         {2000, 2000, 210, 10, 110, 130, 1540, 246, 1424, 1424, 0}},
    });
}

TEST_F(EngineTest, EmployerBase) {
    struct Case {
        int category;
        int year;
        int month;
        int owes_risk_fund;
        double employer_base;
    };
    const std::vector<Case> cases = {
        {0, 2011, 3, 1, 2000},   // the unemployment base
        {0, 2011, 3, 0, 0},      // no risk fund owed
        {10, 2009, 4, 1, 0},     // pensioners: no unemployment base ...
        {10, 2009, 5, 1, 2000},  // ... the gross from May 2009
        {10, 2011, 3, 0, 0},    {3, 2011, 3, 1, 0},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.At(c.year, c.month);
        s.line.category = c.category;
        s.tax.owes_risk_fund = c.owes_risk_fund;
        s.Run();
        EXPECT_EQ(s.result.employer_base, c.employer_base)
            << c.category << " " << c.year << "-" << c.month << " " << c.owes_risk_fund;
    }
}

TEST_F(EngineTest, PersonalDeduction) {
    auto base = [](double salary, int dependants) {
        return [=](Scenario& s) {
            s.line.base_salary = salary;
            s.Dependants(dependants);
        };
    };
    // Other income of 1000 (meal tickets): taxed, not paid; N = 1835.
    auto other_income = [](common::CalendarDate cutoff) {
        return [=](Scenario& s) {
            s.line.base_salary = 1000;
            s.H(personnel::kOtherIncome) = 1000;
            s.cutoff = cutoff;
        };
    };
    RunRows({
        // G = 1000: (250 + 2 * 100) = 450 whole; N = 835 - 450 = 385, tax 61.6 -> 62;
        // rest 1000 - 227 = 773.
        {"1000, two dependants",
         base(1000, 2),
         {1000, 1000, 105, 5, 55, 450, 385, 62, 773, 773, 0}},
        // G = 2000: f = 0.5, 225 -> 230; N = 1670 - 230 = 1440, tax 230.4 -> 230; rest 1440.
        {"2000, two dependants",
         base(2000, 2),
         {2000, 2000, 210, 10, 110, 230, 1440, 230, 1440, 1440, 0}},
        // G = 3000: none; N = 2505, tax 400.8 -> 401; rest 3000 - 896 = 2104.
        {"3000, two dependants",
         base(3000, 2),
         {3000, 3000, 315, 15, 165, 0, 2505, 401, 2104, 2104, 0}},
        // G = 2999: 250 * 0.0005 = 0.125 -> 10; contributions 314.9 -> 315, 15.0 -> 15,
        // 164.9 -> 165; N = 2504 - 10 = 2494, tax 399.04 -> 399; rest 2999 - 894 = 2105.
        {"2999", base(2999, 0), {2999, 2999, 315, 15, 165, 10, 2494, 399, 2105, 2105, 0}},
        // Six dependants count as four: 650; N = 185, tax 29.6 -> 30; rest 805.
        {"six dependants", base(1000, 6), {1000, 1000, 105, 5, 55, 650, 185, 30, 805, 805, 0}},
        // G = 1500, one dependant: f = 0.25, 262.5 -> 270; contributions 157.5 -> 158, 7.5 ->
        // 8, 82.5 -> 83; N = 1251 - 270 = 981, tax 156.96 -> 157; rest 1500 - 406 = 1094.
        {"1500, one dependant",
         base(1500, 1),
         {1500, 1500, 158, 8, 83, 270, 981, 157, 1094, 1094, 0}},
        // G = 1400: f = 0.2, exactly 200 (not raised to 210); N = 1169 - 200 = 969, tax
        // 155.04 -> 155; rest 1400 - 386 = 1014.
        {"1400, exact multiple of 10",
         base(1400, 0),
         {1400, 1400, 147, 7, 77, 200, 969, 155, 1014, 1014, 0}},
        // Deduction type 0: none; N = 835, tax 133.6 -> 134; rest 701.
        {"deduction type 0",
         [base](Scenario& s) {
             base(1000, 2)(s);
             s.line.deduction_type = 0;
         },
         {1000, 1000, 105, 5, 55, 0, 835, 134, 701, 701, 0}},
        // Units 0.01 do not count, the eleventh entry is not read, another month's units do
        // not count: one dependant (0.5 in entry 10), 350; N = 485, tax 77.6 -> 78; rest 757.
        {"which dependants count",
         [](Scenario& s) {
             s.line.base_salary = 1000;
             s.employee.dependants[0].month_units[2] = 0.01;
             s.employee.dependants[1].month_units[3] = 1;
             s.employee.dependants[9].month_units[2] = 0.5;
             s.employee.dependants[10].month_units[2] = 1;
         },
         {1000, 1000, 105, 5, 55, 350, 485, 78, 757, 757, 0}},
        // Base 200, four dependants: only N = 200 - 33 = 167 can be deducted; rest 167.
        {"deduction limited to the income",
         base(200, 4),
         {200, 200, 21, 1, 11, 167, 0, 0, 167, 167, 0}},
        // Pensioner with contract, two dependants: 450; N = 840 - 450 = 390, tax 62.4 -> 62;
        // rest 1000 - 222 = 778.
        {"category 10, two dependants",
         [base](Scenario& s) {
             base(1000, 2)(s);
             s.line.category = 10;
         },
         {1000, 1000, 105, 0, 55, 450, 390, 62, 778, 778, 0}},
        // From the cutoff month the other income enters G: 2000, 130; N = 1705, tax 272.8 ->
        // 273; rest 1000 - 438 = 562.
        {"other income, after the cutoff",
         other_income(Date(2011, 1, 1)),
         {1000, 1000, 105, 5, 55, 130, 1705, 273, 562, 562, 0},
         [](const Scenario& s) { EXPECT_EQ(s.result.other_taxable, 1000); }},
        {"other income, cutoff in the same month",
         other_income(Date(2011, 3, 15)),
         {1000, 1000, 105, 5, 55, 130, 1705, 273, 562, 562, 0}},
        // Before the cutoff month: G = gross 1000, 250; N = 1585, tax 253.6 -> 254; rest 581.
        {"other income, before the cutoff",
         other_income(Date(2011, 4, 1)),
         {1000, 1000, 105, 5, 55, 250, 1585, 254, 581, 581, 0}},
        // Gross 2000 + other 1000 = 3000: none; N = 2670, tax 427.2 -> 427; rest 1243.
        {"other income reaches 3000",
         [](Scenario& s) { s.H(personnel::kOtherIncome) = 1000; },
         {2000, 2000, 210, 10, 110, 0, 2670, 427, 1243, 1243, 0}},
    });
}

TEST_F(EngineTest, TaxableIncomeRounding) {
    // Old lei before July 2005 (the amounts are not converted: average wage 20220000).
    // Base 12345678, old unemployment rule on the base: 61728.39 -> 61728; pension
    // 1296296.19 -> 1296296; health 679012.29 -> 679012; N = 10308642; G is far above
    // 3000: no personal deduction.
    auto old_lei = [](int m) {
        return [=](Scenario& s) {
            s.At(2005, m);
            s.tax.average_wage = 20220000;
            s.tax.minimum_wage = 6700000;
            s.line.base_salary = 12345678;
        };
    };
    // A convention (health only) with other income: 100 + other - 6 (5.5 -> 6).
    auto convention = [](double other) {
        return [=](Scenario& s) {
            s.line.category = 3;
            s.line.base_salary = 100;
            s.H(personnel::kOtherIncome) = other;
        };
    };
    RunRows({
        // June 2005: whole thousands, truncated: 10308000, tax 1649280; rest 12345678 -
        // 3686316 = 8659362.
        {"June 2005",
         old_lei(6),
         {12345678, 12345678, 1296296, 61728, 679012, 0, 10308000, 1649280, 8659362, 8659362, 0}},
        // July 2005: one decimal, 10308642, tax 1649382.72 -> 1649383; rest 8659259.
        {"July 2005",
         old_lei(7),
         {12345678, 12345678, 1296296, 61728, 679012, 0, 10308642, 1649383, 8659259, 8659259, 0}},
        // May 2005, convention of 900: health 49.5 -> 50, N = 850 is less than a thousand:
        // taxable 0, no tax; rest 850.
        {"May 2005, below a thousand",
         [](Scenario& s) {
             s.At(2005, 5);
             s.line.category = 3;
             s.line.base_salary = 900;
         },
         {900, 0, 0, 0, 50, 0, 0, 0, 850, 850, 0}},
        // 117.56 -> 117.6, tax 18.82 -> 19; rest 100 - 25 = 75.
        {"117.56", convention(23.56), {100, 0, 0, 0, 6, 0, 117.6, 19, 75, 75, 0}},
        // 117.54 -> 117.5, tax 18.8 -> 19.
        {"117.54", convention(23.54), {100, 0, 0, 0, 6, 0, 117.5, 19, 75, 75, 0}},
    });
}

TEST_F(EngineTest, CalculationTypes) {
    // Wanted rest 1500 from the reference line (1424): the adjusted amount goes 0, 76,
    // 100, 109, 111, 112 (rests 1424, 1476, 1491, 1498, 1499, 1500). At 2112: pension
    // 221.76 -> 222, unemployment 10.56 -> 11, health 116.16 -> 116; N = 1763; f = 0.556,
    // D = 111 -> 120; taxable 1643, tax 262.88 -> 263; rest 2112 - 612 = 1500.
    const Expected wanted1500{2112, 2112, 222, 11, 116, 120, 1643, 263, 1500, 1500, 0};
    RunRows({
        {"type 1, wanted 1500",
         [](Scenario& s) {
             s.line.calc_type = payroll::kCalcReverseOnAdjustments;
             s.line.rest_to_pay = 1500;
         },
         wanted1500,
         [](const Scenario& s) {
             EXPECT_EQ(s.line.adjustments, 112);
             EXPECT_EQ(s.result.adjustments, 112);
             EXPECT_EQ(s.line.base_salary, 2000);
             EXPECT_EQ(s.outcome.passes, 6);
             EXPECT_TRUE(s.outcome.converged);
         }},
        // The same on the base salary, paid by card.
        {"type 3, wanted 1500, card",
         [](Scenario& s) {
             s.line.calc_type = payroll::kCalcReverseOnBaseSalary;
             s.line.rest_to_pay = 1500;
             s.employee.salary_card = "RO49AAAA1B3100759384";
         },
         {2112, 2112, 222, 11, 116, 120, 1643, 263, 1500, 0, 1500},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.base_salary, 2112);
             EXPECT_EQ(s.result.base_salary, 2112);
             EXPECT_EQ(s.line.adjustments, 0);
             EXPECT_EQ(s.outcome.passes, 6);
         }},
        // Already at the wanted rest: one pass.
        {"type 1, wanted 1424",
         [](Scenario& s) {
             s.line.calc_type = payroll::kCalcReverseOnAdjustments;
             s.line.rest_to_pay = 1424;
         },
         {2000, 2000, 210, 10, 110, 130, 1540, 246, 1424, 1424, 0},
         [](const Scenario& s) {
             EXPECT_EQ(s.line.adjustments, 0);
             EXPECT_EQ(s.outcome.passes, 1);
         }},
        // Entered gross 3000 over a computed 2800: adjustments 200 (the entered 55 replaced).
        // Pension 315, unemployment 15, health 165, no deduction; N = 2505, tax 401; rest
        // 3000 - 896 = 2104.
        {"type 2",
         [](Scenario& s) {
             s.line.calc_type = payroll::kCalcFromGross;
             s.line.base_salary = 2800;
             s.line.gross = 3000;
             s.line.adjustments = 55;
         },
         {3000, 3000, 315, 15, 165, 0, 2505, 401, 2104, 2104, 0},
         [](const Scenario& s) { EXPECT_EQ(s.line.adjustments, 200); }},
        // With premiums 100 inside the computed 2900: adjustments 100.
        {"type 2, premiums",
         [](Scenario& s) {
             s.line.calc_type = payroll::kCalcFromGross;
             s.line.base_salary = 2800;
             s.line.gross = 3000;
             s.line.premiums = 100;
         },
         {3000, 3000, 315, 15, 165, 0, 2505, 401, 2104, 2104, 0},
         [](const Scenario& s) { EXPECT_EQ(s.line.adjustments, 100); }},
    });
}

TEST_F(EngineTest, CoefficientsScaleTheBasePay) {
    line.salary_percent = 1.1;
    income.salary_multiplier = 1.5;
    Run();
    EXPECT_EQ(result.base_pay, 3300);
    income.salary_multiplier = 0;  // not positive: not applied
    Run();
    EXPECT_EQ(result.base_pay, 2200);
}

TEST_F(EngineTest, PersonalDeductionByIncomeAndDependants) {
    struct Case {
        double gross;
        int dependants;
        double deduction_type;
        double expected;
    };
    const std::vector<Case> cases = {
        {1000, 2, 15, 450},  // full deduction
        {2000, 2, 15, 230},  // half of 450 = 225, rounded up to a multiple of 10
        {2999, 0, 15, 10},   // 0.125 rounds up to 10
        {3000, 2, 15, 0},    // no deduction from 3000 on
        {1000, 2, 0, 0},     // deduction type 0: none
        {1000, 6, 15, 650},  // at most 4 dependants
        {800, 1, 15, 350},   // below 1000: full
    };
    for (const Case& c : cases) {
        employee = personnel::EmployeeRecord();
        Dependants(c.dependants);
        line.base_salary = c.gross;
        line.deduction_type = c.deduction_type;
        Run();
        ASSERT_EQ(line.gross, c.gross);
        EXPECT_EQ(result.personal_deduction, c.expected) << c.gross << " " << c.dependants;
    }
}

TEST_F(EngineTest, OnlyTheFirstTenDependantEntriesCountForTheMonth) {
    line.base_salary = 1000;
    employee.dependants[0].month_units[2] = 0.01;  // not above 0.01
    employee.dependants[1].month_units[3] = 1;     // another month
    employee.dependants[10].month_units[2] = 1;    // eleventh entry
    Run();
    EXPECT_EQ(result.personal_deduction, 250);
    employee.dependants[9].month_units[2] = 0.5;
    Run();
    EXPECT_EQ(result.personal_deduction, 350);
}

TEST_F(EngineTest, OtherIncomeEntersTheDeductionThresholdFromTheCutoffMonth) {
    line.base_salary = 1000;
    H(personnel::kOtherIncome) = 1000;
    Run();
    EXPECT_EQ(result.personal_deduction, 130);  // G = 2000
    EXPECT_EQ(result.other_taxable, 1000);
    cutoff = Date(2011, 4);  // March is before the cutoff: G = gross
    Run();
    EXPECT_EQ(result.personal_deduction, 250);
}

TEST_F(EngineTest, IncomeBelowZeroIsTakenUpByTheStarredDeductions) {
    line.base_salary = 0;
    line.hours_worked = 0;
    line.deductions[0] = 50;
    company.deduction_count = 1;
    company.deduction_types[0].name = "*SINDICAT";
    H(personnel::kHoursWorked) = 0;
    line.adjustments = -100;
    Run();
    // -100 - (-11 pension - 1 unemployment - 6 health) = -82 before the deductions: the
    // deducted amount is what brings it to 0, so income - deducted = net income.
    EXPECT_EQ(line.gross, -100);
    EXPECT_EQ(result.deducted_flagged, -82);
    EXPECT_EQ(result.net_income, 0);
    EXPECT_EQ(result.personal_deduction, 0);
    EXPECT_EQ(result.taxable_income, 0);
    EXPECT_EQ(line.rest_to_pay, -82 - 50);
}

TEST_F(EngineTest, TaxableIncomeRoundingByPeriod) {
    struct Case {
        common::CalendarDate month;
        double gross;
        double other_income;
        double taxable;
    };
    const std::vector<Case> cases = {
        {Date(2005, 7), 100, 23.56, 123.6},
        {Date(2011, 3), 100, 23.54, 123.5},
        {Date(2005, 6), 1234567, 0, 1234000},
        {Date(2005, 7), 1234567, 0, 1234567},
    };
    // A convention without health: the taxable income is the gross plus other income.
    line.category = 3;
    tax.health_employee = 0;
    for (const Case& c : cases) {
        month = c.month;
        income = personnel::EmployeeIncomeRecord();
        H(personnel::kOtherIncome) = c.other_income;
        line.base_salary = c.gross;
        Run();
        EXPECT_EQ(result.taxable_income, c.taxable) << c.gross << " " << c.other_income;
    }
}

TEST_F(EngineTest, TaxRateByCategory) {
    tax.income_tax_rate = 0.10;
    struct Case {
        int category;
        double tax;
    };
    const std::vector<Case> cases = {
        {11, 160},                           // 16 % whatever the month's rate; no contributions
        {1, 0},    {2, 0}, {8, 0}, {0, 59},  // (1000 - 105 - 5 - 55 - 250) * 10 % = 58.5
    };
    line.base_salary = 1000;
    for (const Case& c : cases) {
        line.category = c.category;
        Run();
        EXPECT_EQ(line.income_tax, c.tax) << c.category;
        EXPECT_EQ(result.income_tax, c.tax) << c.category;
    }
    line.category = 11;
    Run();
    EXPECT_EQ(line.health_contribution, 0);
    EXPECT_EQ(line.pension_contribution, 0);
    EXPECT_EQ(result.taxable_income, 1000);
}

TEST_F(EngineTest, MedicalLeaveAdditionToThePensionBase) {
    struct Case {
        int year;
        double insured_code;
        double addition;
    };
    const std::vector<Case> cases = {
        {2011, 0, 169},  // 40 h * 2022 * 0.35 / 168 = 168.5
        {2010, 0, 160},  // 40 h * 670 / 168 = 159.52
        {2011, 2, 0},
    };
    line.hours_worked = 128;
    line.sick_pay = 300;
    line.sick_pay_fund = 200;
    for (const Case& c : cases) {
        month = Date(c.year, 3);
        income = personnel::EmployeeIncomeRecord();
        H(personnel::kHoursWorked) = 128;
        H(personnel::kSickHours) = 40;
        line.insured_code = c.insured_code;
        Run();
        EXPECT_EQ(line.gross, 1824) << c.year;
        EXPECT_EQ(result.pension_base_sick, c.addition) << c.year;
        EXPECT_EQ(line.pension_base, 1524 + c.addition) << c.year;
        EXPECT_EQ(result.sick_pay_code2, c.insured_code == 2 ? 300 : 0);
        EXPECT_EQ(result.sick_pay_fund_code2, c.insured_code == 2 ? 200 : 0);
        EXPECT_EQ(result.gross_without_fund_sick, 1624);
    }
}

TEST_F(EngineTest, UnemploymentExclusionsAndMinimum) {
    struct Case {
        const char* what;
        double base_salary;
        double insured_code;
        double fund_sick_hours;
        double stored_hours;
        double contribution;
        double base;
    };
    const std::vector<Case> cases = {
        {"ordinary", 2000, 0, 0, 168, 10, 2000},
        {"rounds to 0 -> 1", 50, 0, 0, 168, 1, 50},
        {"insured code 3", 2000, 3, 0, 168, 0, 0},
        {"whole norm on fund leave", 2000, 0, 168, 168, 0, 0},
        {"code 1 without hours", 2000, 1, 0, 0, 0, 0},
        {"code 0 without stored hours", 2000, 0, 0, 0, 10, 2000},
    };
    for (const Case& c : cases) {
        income = personnel::EmployeeIncomeRecord();
        line.base_salary = c.base_salary;
        line.insured_code = c.insured_code;
        H(personnel::kSickHoursFund) = c.fund_sick_hours;
        H(personnel::kHoursWorked) = c.stored_hours;
        Run();
        EXPECT_EQ(line.unemployment_contribution, c.contribution) << c.what;
        EXPECT_EQ(result.unemployment_base, c.base) << c.what;
    }
}

TEST_F(EngineTest, OldUnemploymentRuleBefore2008) {
    struct Case {
        char bonus_flag;
        char company_type;
        bool hired_in_month;
        int hours;
        double base;
    };
    const std::vector<Case> cases = {
        {'*', '0', false, 168, 2200},  // base salary and the '*' bonus
        {' ', '0', false, 168, 2000},  // base salary only
        {'*', '0', true, 84, 1050},    // (2000 + 100) for 84 of 168 hours
        {'*', '0', false, 84, 2100},   // the whole norm when not hired in the month
        {'*', '1', false, 84, 1100},   // company type 1: the gross rule
    };
    month = Date(2007, 3);
    line.bonus_percent_base[0] = 10;
    for (const Case& c : cases) {
        Bonuses(company::kBonusGroupPercentBase, {c.bonus_flag});
        company.company_type_flag = c.company_type;
        employee.hire_date = c.hired_in_month ? personnel::EmployeeDate{5, 3, 2007}
                                              : personnel::EmployeeDate{1, 1, 2005};
        line.hours_worked = c.hours;
        Run();
        EXPECT_EQ(result.unemployment_base, c.base) << c.bonus_flag << c.company_type << c.hours;
        EXPECT_EQ(line.unemployment_contribution, std::round(c.base * 0.005));
    }
}

TEST_F(EngineTest, EmployerBaseForPensionersWithContractAndWithoutRiskFund) {
    line.category = 10;
    Run();
    EXPECT_EQ(result.unemployment_base, 0);
    EXPECT_EQ(result.employer_base, 2000);
    month = Date(2009, 4);
    Run();
    EXPECT_EQ(result.employer_base, 0);
    tax.owes_risk_fund = 0;
    line.category = 0;
    month = Date(2011, 3);
    Run();
    EXPECT_EQ(result.unemployment_base, 2000);
    EXPECT_EQ(result.employer_base, 0);
}

TEST_F(EngineTest, TechnicalUnemploymentWholeMonth) {
    line.deduction_type = 30;
    Dependants(1);
    Run();
    EXPECT_EQ(line.tech_unemployment_pay, 1500);
    EXPECT_EQ(line.gross, 0);
    EXPECT_EQ(line.pension_base, 0);
    EXPECT_EQ(line.pension_contribution, 0);
    EXPECT_EQ(line.unemployment_contribution, 0);
    EXPECT_EQ(line.health_contribution, 0);
    EXPECT_EQ(line.income_tax, 0);
    EXPECT_EQ(result.personal_deduction, 0);
    EXPECT_EQ(result.health_base, 0);
    EXPECT_EQ(line.rest_to_pay, 0);
    EXPECT_EQ(result.pay_cash, 1500);
}

TEST_F(EngineTest, TechnicalUnemploymentOnTheHoursEnteredAsWorked) {
    line.deduction_type = 31;
    line.hours_worked = 84;
    Run();
    EXPECT_EQ(line.tech_unemployment_hours, 84);
    EXPECT_EQ(line.tech_unemployment_pay, 750);
    EXPECT_EQ(result.base_pay, 0);
    EXPECT_EQ(result.hours_worked, 0);
    EXPECT_EQ(line.gross, 0);
    EXPECT_EQ(line.unemployment_contribution, 0);
    EXPECT_EQ(line.hours_worked, 84);  // given back to the line
    EXPECT_EQ(result.pay_cash, 750);
}

TEST_F(EngineTest, PartialTechnicalUnemploymentKeepsItsHours) {
    line.deduction_type = 32;
    line.hours_worked = 128;
    line.tech_unemployment_hours = 40;
    Run();
    EXPECT_EQ(result.base_pay, 1524);
    EXPECT_EQ(line.tech_unemployment_hours, 40);
    EXPECT_EQ(line.tech_unemployment_pay, 357);
    EXPECT_EQ(result.pay_cash, line.rest_to_pay + 357);
    line.deduction_type = 15;  // any other type clears them
    Run();
    EXPECT_EQ(line.tech_unemployment_hours, 0);
    EXPECT_EQ(line.tech_unemployment_pay, 0);
}

TEST_F(EngineTest, DeductionsOfStarredTypesComeOffTheTaxableIncome) {
    company.deduction_count = 2;
    company.deduction_types[0].name = "*SINDICAT";
    company.deduction_types[1].name = "CHIRIE";
    line.deductions[0] = 20;
    line.deductions[1] = 100;
    line.deductions[5] = 999;  // beyond the company's list: ignored
    line.advance = 300;
    line.vacation_paid = 10;
    H(personnel::kPaidTotal) = 5;
    Run();
    EXPECT_EQ(result.deducted_flagged, 20);
    EXPECT_EQ(result.taxable_income, 1520);
    EXPECT_EQ(line.income_tax, 243);
    EXPECT_EQ(result.deductions[0], 20);
    EXPECT_EQ(result.deductions[1], 100);
    EXPECT_EQ(result.deductions[5], 0);
    EXPECT_EQ(result.advance, 300);
    EXPECT_EQ(result.month_payments, 15);
    EXPECT_EQ(line.rest_to_pay, 2000 - 330 - 243 - 120 - 300 - 15);
}

TEST_F(EngineTest, ConventionWithPensionCarriesItAsDeduction29AndWithholdsItOnce) {
    line.category = 9;
    line.base_salary = 1000;
    Run();
    EXPECT_EQ(line.pension_contribution, 105);
    EXPECT_EQ(line.deductions[29], 105);
    EXPECT_EQ(result.deductions[29], 105);
    EXPECT_EQ(line.unemployment_contribution, 0);
    EXPECT_EQ(line.health_contribution, 55);
    EXPECT_EQ(result.personal_deduction, 0);
    EXPECT_EQ(line.income_tax, 134);
    EXPECT_EQ(line.rest_to_pay, 1000 - 105 - 55 - 134);
}

TEST_F(EngineTest, FromGrossDerivesTheAdjustments) {
    line.calc_type = payroll::kCalcFromGross;
    line.base_salary = 2800;
    line.gross = 3000;
    line.adjustments = 55;  // replaced, not added
    Run();
    EXPECT_EQ(line.gross, 3000);
    EXPECT_EQ(line.adjustments, 200);
    EXPECT_EQ(result.adjustments, 200);
    EXPECT_EQ(line.pension_contribution, 315);
}

TEST_F(EngineTest, ReverseTypesConvergeOnTheWantedRest) {
    struct Case {
        int calc_type;
        double start_base;
        double wanted;
    };
    const std::vector<Case> cases = {{payroll::kCalcReverseOnAdjustments, 2000, 1500},
                                     {payroll::kCalcReverseOnBaseSalary, 1000, 1424},
                                     {payroll::kCalcReverseOnBaseSalary, 2000, 3100}};
    for (const Case& c : cases) {
        line.calc_type = c.calc_type;
        line.base_salary = c.start_base;
        line.adjustments = 0;
        line.rest_to_pay = c.wanted;
        const payroll::EngineOutcome outcome = Run();
        EXPECT_TRUE(outcome.converged) << c.wanted;
        EXPECT_GT(outcome.passes, 1);
        EXPECT_EQ(line.rest_to_pay, c.wanted);
        EXPECT_EQ(result.pay_cash, c.wanted);
        EXPECT_EQ(result.base_salary, line.base_salary);
        // The line as left recomputes to the wanted rest.
        line.calc_type = payroll::kCalcNormal;
        Run();
        EXPECT_LT(std::fabs(line.rest_to_pay - c.wanted), payroll::kConvergenceTolerance)
            << c.calc_type << " " << c.wanted;
    }
}

TEST_F(EngineTest, ReverseThatCannotConvergeStopsAtThePassLimitWithAConsistentLine) {
    line.calc_type = payroll::kCalcReverseOnAdjustments;
    line.rest_to_pay = 1500.5;  // amounts are whole: never within 0.1
    const payroll::EngineOutcome outcome = Run();
    EXPECT_FALSE(outcome.converged);
    EXPECT_EQ(outcome.passes, payroll::kMaxPasses);
    const double last_rest = line.rest_to_pay;
    EXPECT_NEAR(last_rest, 1500.5, 1);
    EXPECT_EQ(result.pay_cash, last_rest);
    line.calc_type = payroll::kCalcNormal;
    Run();
    EXPECT_EQ(line.rest_to_pay, last_rest);
}

TEST_F(EngineTest, UnknownCalculationTypeRunsOnePassAndKeepsTheRest) {
    line.calc_type = 7;
    line.rest_to_pay = 99;
    const payroll::EngineOutcome outcome = Run();
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(line.rest_to_pay, 99);
    EXPECT_EQ(line.gross, 2000);
}

TEST_F(EngineTest, LineWithoutNormGetsNoHourlyPayAndIsReported) {
    struct Case {
        int norm;
        char part_time_code;
        int category;
        double deduction_type;
    };
    const std::vector<Case> cases = {
        {0, '0', 0, 15}, {0, '2', 0, 15}, {-8, '0', 0, 15},
        {0, '0', 3, 15}, {0, '0', 0, 30}, {0, '0', 0, 31},
    };
    Bonuses(company::kBonusGroupPercentBase, {' '});
    Bonuses(company::kBonusGroupPercentHours, {' '});
    Bonuses(company::kBonusGroupFixed, {' '});
    for (const Case& c : cases) {
        line.norm_hours = c.norm;
        line.part_time_code = c.part_time_code;
        line.category = c.category;
        line.deduction_type = c.deduction_type;
        line.hours_worked = 168;
        line.bonus_percent_base[0] = 10;
        line.bonus_percent_hours[0] = 25;
        line.bonus_hours[0] = 10;
        line.bonus_fixed[0] = 100;
        line.vacation_pay = 400;
        H(personnel::kSickHours) = 16;
        const payroll::EngineOutcome outcome = Run();
        EXPECT_TRUE(outcome.zero_norm) << c.norm << c.part_time_code;
        EXPECT_EQ(result.base_pay, 0);
        EXPECT_EQ(result.bonus_amounts[0], 0);
        EXPECT_EQ(result.bonus_amounts[10], 0);
        EXPECT_EQ(line.tech_unemployment_pay, 0);
        EXPECT_EQ(result.pension_base_sick, 0);
        for (double v : {line.gross, line.pension_base, line.income_tax, line.rest_to_pay,
                         line.health_contribution, line.unemployment_contribution}) {
            EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_NO_THROW(payroll::EncodePayrollResult(result));
    }
    // The fixed bonus and the vacation pay are still paid and bear contributions.
    line.deduction_type = 15;
    line.category = 0;
    Run();
    EXPECT_EQ(line.gross, 500);
    EXPECT_EQ(line.unemployment_contribution, 3);
    EXPECT_EQ(result.unemployment_base, 500);
}

TEST_F(EngineTest, ReverseOnBaseSalaryWithoutNormStopsAtOnce) {
    line.norm_hours = 0;
    line.calc_type = payroll::kCalcReverseOnBaseSalary;
    line.rest_to_pay = 1500;
    const payroll::EngineOutcome outcome = Run();
    EXPECT_TRUE(outcome.zero_norm);
    EXPECT_FALSE(outcome.converged);
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(line.base_salary, 2000);
    EXPECT_EQ(line.rest_to_pay, 0);
}

TEST_F(EngineTest, MonthOutsideTheYearIsRefused) {
    month.month = 13;
    EXPECT_THROW(Run(), std::out_of_range);
}

}  // namespace
