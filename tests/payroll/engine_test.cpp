#include "payroll/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "payroll/payroll_result.h"
#include "support/fixture_date.h"

namespace {

using payroll::ComputePayrollLine;
using payroll::EngineInputs;
using payroll::EngineOutcome;

common::CalendarDate Month(int year, int month, int day = 1) {
    return fixture::Date(day, month, year);
}

// The legal 2011 coefficients as loaded for a month.
company::TaxTable Rates2011() {
    company::TaxTable t;
    t.incomeTaxRate = 0.16;
    t.baseDeduction = 250;
    t.extraDeduction = 100;
    t.minimumWage = 670;
    t.averageWage = 2022;
    t.casEmployee = 0.105;
    t.unemploymentEmployee = 0.005;
    t.healthEmployee = 0.055;
    t.owesRiskFund = 1;
    return t;
}

// A full-time employee of category 0 with base salary 2000 who worked the whole
// norm of March 2011 (168 hours), no dependants, no bonuses.
struct EngineTest : ::testing::Test {
    company::TaxTable tax = Rates2011();
    company::CompanySettings company;
    common::CalendarDate cutoff = Month(2011, 1);
    common::CalendarDate month = Month(2011, 3, 31);
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    payroll::PayrollLine line;
    payroll::PayrollResult result;

    EngineTest() {
        employee.hire_date = {1, 1, 2005};
        employee.leave_date = {0, 1, personnel::kNoLeaveYear};
        income.monthly_history.values[personnel::kHoursWorked][2] = 168;
        line.category = 0;
        line.calc_type = payroll::kCalcNormal;
        line.hours_worked = 168;
        line.norm_hours = 168;
        line.base_salary = 2000;
        line.deduction_type = 15;
        line.salary_percent = 1;
        line.part_time_code = '0';
        line.contract_code = '0';
        payroll::ClearResult(result);
    }

    EngineOutcome Run() {
        const EngineInputs in{tax, company, cutoff};
        return ComputePayrollLine(in, month, employee, income, result, line);
    }
    double& History(int row) { return income.monthly_history.values[row][month.month - 1]; }
    void SetDependants(int count) {
        for (int i = 0; i < count; ++i) employee.dependants[i].month_units[month.month - 1] = 1;
    }
    void SetBonusGroup(int group, std::vector<char> flags) {
        company.bonusCount[group] = static_cast<int>(flags.size());
        for (std::size_t i = 0; i < flags.size(); ++i) company.bonusFlag[group][i] = flags[i];
    }
};

TEST_F(EngineTest, FullTimeMarch2011ReferenceCase) {
    const EngineOutcome outcome = Run();
    EXPECT_FALSE(outcome.zero_norm);
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(line.gross, 2000);
    EXPECT_EQ(line.pension_base, 2000);
    EXPECT_EQ(line.pension_contribution, 210);
    EXPECT_EQ(line.unemployment_contribution, 10);
    EXPECT_EQ(line.health_contribution, 110);
    EXPECT_EQ(result.personal_deduction, 130);
    EXPECT_EQ(result.net_income, 1670);
    EXPECT_EQ(result.taxable_income, 1540);
    EXPECT_EQ(line.income_tax, 246);
    EXPECT_EQ(line.rest_to_pay, 1424);
    EXPECT_EQ(result.base_pay, 2000);
    EXPECT_EQ(result.health_base, 2000);
    EXPECT_EQ(result.unemployment_base, 2000);
    EXPECT_EQ(result.employer_base, 2000);
    EXPECT_EQ(result.gross_without_fund_sick, 2000);
    EXPECT_EQ(result.pay_cash, 1424);
    EXPECT_EQ(result.pay_card, 0);
}

TEST_F(EngineTest, CardPaidEmployeeHasTheRestInTheCardColumn) {
    employee.salary_card = "RO49AAAA1B3100759384";
    Run();
    EXPECT_EQ(result.pay_cash, 0);
    EXPECT_EQ(result.pay_card, 1424);
}

TEST_F(EngineTest, PartTimeNormAndBonusBaseCappedAtTheBaseSalary) {
    struct Case {
        char code;
        int hours;
        double base_pay;
        double bonus;  // 10 % of the base pay, at most of the base salary
    };
    const std::vector<Case> cases = {
        {'0', 168, 2000, 200}, {'2', 84, 2000, 200}, {'2', 168, 4000, 200},
        {'2', 42, 1000, 100},  {'7', 21, 2000, 200}, {'4', 63, 2000, 200},
    };
    SetBonusGroup(company::kBonusGroupPercentBase, {' '});
    line.bonus_percent_base[0] = 10;
    for (const Case& c : cases) {
        line.part_time_code = c.code;
        line.hours_worked = c.hours;
        Run();
        EXPECT_EQ(result.base_pay, c.base_pay) << c.code << " " << c.hours;
        EXPECT_EQ(result.bonus_amounts[0], c.bonus) << c.code << " " << c.hours;
        EXPECT_EQ(line.gross, c.base_pay + c.bonus) << c.code << " " << c.hours;
    }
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

TEST_F(EngineTest, BonusesOfTheThreeListsAndTheNonGrossFixedBonus) {
    SetBonusGroup(company::kBonusGroupPercentBase, {'*'});
    SetBonusGroup(company::kBonusGroupPercentHours, {' '});
    SetBonusGroup(company::kBonusGroupFixed, {'x', ' '});
    line.bonus_percent_base[0] = 10;
    line.bonus_percent_hours[0] = 25;
    line.bonus_hours[0] = 10;
    line.bonus_fixed[0] = 100;
    line.bonus_fixed[1] = 50;
    line.bonus_percent_base[1] = 50;  // beyond the list count: ignored
    Run();
    EXPECT_EQ(result.bonus_amounts[0], 200);
    EXPECT_EQ(result.bonus_amounts[1], 0);
    EXPECT_EQ(result.bonus_amounts[10], 30);  // 25 % of 2000/168 per hour for 10 hours
    EXPECT_EQ(result.bonus_amounts[30], 10);
    EXPECT_EQ(result.bonus_amounts[20], 100);
    EXPECT_EQ(result.bonus_amounts[21], 50);
    EXPECT_EQ(result.non_gross_bonuses, 100);
    EXPECT_EQ(line.gross, 2280);
    EXPECT_EQ(line.pension_base, 2280);  // the 'x' bonus stays out of pension and unemployment
    EXPECT_EQ(line.pension_contribution, 239);
    EXPECT_EQ(result.unemployment_base, 2280);
    EXPECT_EQ(line.unemployment_contribution, 11);
    EXPECT_EQ(result.health_base, 2380);  // ... but is in health and in the taxable income
    EXPECT_EQ(line.health_contribution, 131);
    EXPECT_EQ(result.personal_deduction, 90);
    EXPECT_EQ(result.taxable_income, 1909);
    EXPECT_EQ(line.income_tax, 305);
    EXPECT_EQ(line.rest_to_pay, 1694);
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
        SetDependants(c.dependants);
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
    History(personnel::kOtherIncome) = 1000;
    Run();
    EXPECT_EQ(result.personal_deduction, 130);  // G = 2000
    EXPECT_EQ(result.other_taxable, 1000);
    cutoff = Month(2011, 4);  // March is before the cutoff: G = gross
    Run();
    EXPECT_EQ(result.personal_deduction, 250);
}

TEST_F(EngineTest, DeductionIsNeverMoreThanTheIncomeLeft) {
    line.base_salary = 200;
    SetDependants(4);
    Run();
    // 200 - 21 - 1 - 11 = 167 left of a possible 650.
    EXPECT_EQ(result.net_income, 167);
    EXPECT_EQ(result.personal_deduction, 167);
    EXPECT_EQ(result.taxable_income, 0);
    EXPECT_EQ(line.income_tax, 0);
}

TEST_F(EngineTest, IncomeBelowZeroIsTakenUpByTheStarredDeductions) {
    line.base_salary = 0;
    line.hours_worked = 0;
    line.deductions[0] = 50;
    company.deductionCount = 1;
    company.deductionTypes[0].name = "*SINDICAT";
    History(personnel::kHoursWorked) = 0;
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
        {Month(2005, 7), 100, 23.56, 123.6},
        {Month(2011, 3), 100, 23.54, 123.5},
        {Month(2005, 6), 1234567, 0, 1234000},
        {Month(2005, 7), 1234567, 0, 1234567},
    };
    // A convention without health: the taxable income is the gross plus other income.
    line.category = 3;
    tax.healthEmployee = 0;
    for (const Case& c : cases) {
        month = c.month;
        income = personnel::EmployeeIncomeRecord();
        History(personnel::kOtherIncome) = c.other_income;
        line.base_salary = c.gross;
        Run();
        EXPECT_EQ(result.taxable_income, c.taxable) << c.gross << " " << c.other_income;
    }
}

TEST_F(EngineTest, TaxRateByCategory) {
    tax.incomeTaxRate = 0.10;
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

TEST_F(EngineTest, PensionBaseCapOfFiveAverageWagesByYear) {
    struct Case {
        int year;
        double pension_base;
    };
    const std::vector<Case> cases = {
        {2007, 10110}, {2008, 20000}, {2009, 20000}, {2010, 20000}, {2011, 10110}};
    line.base_salary = 20000;
    for (const Case& c : cases) {
        month = Month(c.year, 3);
        Run();
        EXPECT_EQ(line.pension_base, c.pension_base) << c.year;
        EXPECT_EQ(line.pension_contribution, std::round(c.pension_base * 0.105)) << c.year;
    }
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
        month = Month(c.year, 3);
        income = personnel::EmployeeIncomeRecord();
        History(personnel::kHoursWorked) = 128;
        History(personnel::kSickHours) = 40;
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
        History(personnel::kSickHoursFund) = c.fund_sick_hours;
        History(personnel::kHoursWorked) = c.stored_hours;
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
    month = Month(2007, 3);
    line.bonus_percent_base[0] = 10;
    for (const Case& c : cases) {
        SetBonusGroup(company::kBonusGroupPercentBase, {c.bonus_flag});
        company.companyTypeFlag = c.company_type;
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
    month = Month(2009, 4);
    Run();
    EXPECT_EQ(result.employer_base, 0);
    tax.owesRiskFund = 0;
    line.category = 0;
    month = Month(2011, 3);
    Run();
    EXPECT_EQ(result.unemployment_base, 2000);
    EXPECT_EQ(result.employer_base, 0);
}

TEST_F(EngineTest, TechnicalUnemploymentWholeMonth) {
    line.deduction_type = 30;
    SetDependants(1);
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
    company.deductionCount = 2;
    company.deductionTypes[0].name = "*SINDICAT";
    company.deductionTypes[1].name = "CHIRIE";
    line.deductions[0] = 20;
    line.deductions[1] = 100;
    line.deductions[5] = 999;  // beyond the company's list: ignored
    line.advance = 300;
    line.vacation_paid = 10;
    History(personnel::kPaidTotal) = 5;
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
        const EngineOutcome outcome = Run();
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
    const EngineOutcome outcome = Run();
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
    const EngineOutcome outcome = Run();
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
    SetBonusGroup(company::kBonusGroupPercentBase, {' '});
    SetBonusGroup(company::kBonusGroupPercentHours, {' '});
    SetBonusGroup(company::kBonusGroupFixed, {' '});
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
        History(personnel::kSickHours) = 16;
        const EngineOutcome outcome = Run();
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
    const EngineOutcome outcome = Run();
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
