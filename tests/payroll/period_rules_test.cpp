// The calculation of the months from 2018: the worked monthly examples of the
// published sources (gross to CAS, CASS, deduction, taxable, tax, net, CAM),
// the deduction bands at their edges for 0-4 dependants in both regimes, the
// non-taxable amount at its threshold, and a month on each side of every rule
// date. The coefficients of each month are the shipped values in force
// (data/VIGOARE.TXT), as a company opened in that month gets them.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "company/tax_table.h"
#include "company/values_in_force.h"
#include "payroll/engine.h"
#include "payroll/period_rules.h"
#include "support/fixture_date.h"
#include "support/tax_table_2011.h"

namespace {

namespace fs = std::filesystem;

const fs::path kValuesInForce = fs::path(SALARII_SOURCE_DIR) / "data" / "VIGOARE.TXT";

company::TaxTable InForce(int month, int year) {
    const auto file = company::ValuesInForceFor(kValuesInForce, month, year);
    if (!file) throw std::runtime_error("no values in force for the month");
    return company::ApplyPeriodRules(file->values, month, year);
}

// A full-time employee of category 0 working the whole norm of 168 hours,
// paid in cash, deduction type 15, no dependants, hired long ago, 40 years old.
struct Month {
    company::TaxTable tax;
    company::CompanySettings company;
    common::CalendarDate date;
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    payroll::PayrollLine line;
    payroll::PayrollResult result;

    Month(int year, int month, double base) : Month(year, month, base, InForce(month, year)) {}
    Month(int year, int month, double base, const company::TaxTable& rates) : tax(rates) {
        date = fixture::Date(28, month, year);
        employee.hire_date = {1, 1, 2004};
        employee.leave_date = {0, 1, personnel::kNoLeaveYear};
        employee.personal_code = BornIn(year - 40, 6);
        line.category = 0;
        line.hours_worked = 168;
        line.norm_hours = 168;
        line.base_salary = base;
        line.deduction_type = 15;
        line.salary_percent = 1;
        line.part_time_code = '0';
        line.contract_code = '0';
        H(personnel::kHoursWorked) = 168;
        payroll::ClearResult(result);
    }
    double& H(int row) { return income.monthly_history.values[row][date.month - 1]; }
    // A personal code of a man born on the 15th of the month (control digit not checked).
    static std::string BornIn(int year, int month) {
        char code[16];
        std::snprintf(code, sizeof code, "%d%02d%02d15400010", year >= 2000 ? 5 : 1, year % 100,
                      month);
        return code;
    }
    void Dependants(int n, char relationship = '2') {
        for (int i = 0; i < n; ++i) {
            employee.dependants[i].relationship = relationship;
            employee.dependants[i].month_units[date.month - 1] = 0.5;
        }
    }
    Month& Run() {
        const payroll::EngineInputs in{tax, company, fixture::Date(30, 7, 2010)};
        payroll::ComputePayrollLine(in, date, employee, income, result, line);
        return *this;
    }
    double Net() const { return line.rest_to_pay; }
};

struct Example {
    const char* what;
    int year, month;
    double gross;
    double non_taxable, cas, cass, deduction, taxable, tax, net, cam;
};

TEST(PeriodRules, PublishedMonthlyExamples) {
    const std::vector<Example> examples = {
        {"E1 2018", 2018, 3, 2000, 0, 500, 200, 495, 805, 81, 1219, 45},
        {"E2 2018 minimum wage", 2018, 3, 1900, 0, 475, 190, 510, 725, 73, 1162, 43},
        {"E4 2018", 2018, 6, 3500, 0, 875, 350, 45, 2230, 223, 2052, 79},
        {"E6 2019 minimum wage", 2019, 5, 2080, 0, 520, 208, 465, 887, 89, 1263, 47},
        {"E7 2019 higher-education minimum", 2019, 5, 2350, 0, 588, 235, 390, 1137, 114, 1413, 53},
        {"E9 2021", 2021, 4, 2300, 0, 575, 230, 405, 1090, 109, 1386, 52},
        {"E9 2022", 2022, 4, 2550, 0, 638, 255, 330, 1327, 133, 1524, 57},
        {"E10 2023 minimum wage", 2023, 1, 3000, 200, 700, 280, 600, 1220, 122, 1898, 63},
        {"E13 07.2024 minimum wage", 2024, 7, 3700, 300, 850, 340, 740, 1470, 147, 2363, 77},
        {"E14 2025, not the minimum wage", 2025, 3, 4582, 0, 1146, 458, 587, 2391, 239, 2739, 103},
        {"E15 2025 minimum wage", 2025, 3, 4050, 300, 938, 375, 810, 1627, 163, 2574, 84},
        {"E18 2025", 2025, 9, 7700, 0, 1925, 770, 0, 5005, 501, 4504, 173},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        Month m(e.year, e.month, e.gross);
        m.Run();
        EXPECT_EQ(m.line.gross, e.gross);
        EXPECT_EQ(m.result.non_taxable_amount(), e.non_taxable);
        EXPECT_EQ(m.line.pension_contribution, e.cas);
        EXPECT_EQ(m.line.health_contribution, e.cass);
        EXPECT_EQ(m.line.unemployment_contribution, 0);
        EXPECT_EQ(m.result.personal_deduction, e.deduction);
        EXPECT_EQ(m.result.taxable_income, e.taxable);
        EXPECT_EQ(m.line.income_tax, e.tax);
        EXPECT_EQ(m.Net(), e.net);
        EXPECT_EQ(m.result.work_insurance(), e.cam);
        EXPECT_EQ(m.result.employer_base, e.gross - e.non_taxable);
    }
}

// The deduction of the band (before it is capped at the income left).
double DeductionAt(int year, int month, double gross, int dependants) {
    return payroll::BasicDeduction(InForce(month, year), year * 100 + month, gross, dependants);
}

// The same through the calculation: gross by premiums over a base salary that
// is not the minimum wage.
double ComputedDeduction(int year, int month, double gross, int dependants) {
    Month m(year, month, 1000);
    m.line.premiums = gross - 1000;
    m.Dependants(dependants);
    m.Run();
    EXPECT_EQ(m.line.gross, gross);
    return m.result.personal_deduction;
}

TEST(PeriodRules, DeductionBandsInLeiAtTheirEdges) {
    struct Edge {
        double gross;
        std::array<double, 6> by_dependants;  // 0 .. 5 (5 counts as 4)
    };
    const std::vector<Edge> edges = {
        {1950, {510, 670, 830, 990, 1310, 1310}}, {1951, {495, 655, 815, 975, 1295, 1295}},
        {2000, {495, 655, 815, 975, 1295, 1295}}, {2001, {480, 640, 800, 960, 1280, 1280}},
        {3600, {15, 175, 335, 495, 815, 815}},    {3601, {0, 0, 0, 0, 0, 0}},
    };
    for (const Edge& e : edges) {
        for (int n = 0; n <= 5; ++n) {
            SCOPED_TRACE("2020, gross " + std::to_string(e.gross) + ", dependants " +
                         std::to_string(n));
            EXPECT_EQ(DeductionAt(2020, 5, e.gross, n), e.by_dependants[n]);
        }
    }
    // Dependants counted by the calculation; at 1950 the 1310 of four is more
    // than the income left (1950 - 488 - 195 = 1267): capped.
    EXPECT_EQ(ComputedDeduction(2020, 5, 2001, 3), 960);
    EXPECT_EQ(ComputedDeduction(2020, 5, 3600, 5), 815);
    EXPECT_EQ(ComputedDeduction(2020, 5, 1950, 4), 1267);
}

TEST(PeriodRules, DeductionBandsInPerCentOfTheMinimumWageAtTheirEdges) {
    // 2023 (M 3000): 20/25/30/35/45 % up to M, 0.5 points less for each 50 lei
    // started above it, the last band (M + 1951 .. M + 2000) 0/5/10/15/25 %.
    struct Edge {
        double gross;
        std::array<double, 5> by_dependants;
    };
    const std::vector<Edge> edges = {
        {3000, {600, 750, 900, 1050, 1350}},
        {3001, {585, 735, 885, 1035, 1335}},
        {3050, {585, 735, 885, 1035, 1335}},
        {3051, {570, 720, 870, 1020, 1320}},
        {4951, {0, 150, 300, 450, 750}},
        {5000, {0, 150, 300, 450, 750}},
        {5001, {0, 0, 0, 0, 0}},
    };
    for (const Edge& e : edges) {
        for (int n = 0; n <= 4; ++n) {
            SCOPED_TRACE("03.2023, gross " + std::to_string(e.gross) + ", dependants " +
                         std::to_string(n));
            EXPECT_EQ(DeductionAt(2023, 3, e.gross, n), e.by_dependants[n]);
        }
    }
    // M 4050: 25 % is 1012.50, 35 % 1417.50, 45 % 1822.50: the 50 bani are dropped,
    // unless the table's rounding line says they go up.
    EXPECT_EQ(ComputedDeduction(2023, 3, 3051, 4), 1320);
    EXPECT_EQ(ComputedDeduction(2023, 3, 5000, 2), 300);
    EXPECT_EQ(DeductionAt(2025, 3, 4050, 0), 810);
    EXPECT_EQ(ComputedDeduction(2025, 3, 4050, 1), 1012);
    EXPECT_EQ(DeductionAt(2025, 3, 4050, 3), 1417);
    EXPECT_EQ(DeductionAt(2025, 3, 4050, 4), 1822);
    EXPECT_EQ(DeductionAt(2025, 3, 4300, 0), 709);  // 17.5 % = 708.75
    EXPECT_EQ(DeductionAt(2025, 3, 5200, 0), 344);  // 8.5 % = 344.25
    Month up(2025, 3, 1000);
    up.tax.deduction_half_up = 1;
    up.line.premiums = 3050;
    up.Dependants(1);
    up.Run();
    EXPECT_EQ(up.result.personal_deduction, 1013);
}

TEST(PeriodRules, SupplementaryDeductionsFrom2023) {
    // Under 26: 15 % of M within the deduction's ceiling; the month of the 26th
    // birthday still counts. School children: 100 lei each, whatever the gross.
    Month young(2025, 3, 4050);
    young.employee.personal_code = Month::BornIn(1999, 3);  // 26 on 15.03.2025
    young.Run();
    EXPECT_EQ(young.result.personal_deduction, 810);
    EXPECT_EQ(young.result.extra_deduction, 607);  // 607.50, 50 bani dropped
    EXPECT_EQ(young.result.taxable_income, 3750 - 938 - 375 - 810 - 607);

    Month older(2025, 4, 4050);
    older.employee.personal_code = Month::BornIn(1999, 3);
    older.Run();
    EXPECT_EQ(older.result.extra_deduction, 0);

    Month rich(2025, 3, 9000);
    rich.employee.personal_code = Month::BornIn(2003, 1);
    rich.Dependants(2, payroll::kSchoolChild);
    rich.Run();
    EXPECT_EQ(rich.result.personal_deduction, 0);
    EXPECT_EQ(rich.result.extra_deduction, 200);  // the children, not the youth part

    Month before(2022, 6, 2000);
    before.employee.personal_code = Month::BornIn(2003, 1);
    before.Dependants(1, payroll::kSchoolChild);
    before.Run();
    EXPECT_EQ(before.result.extra_deduction, 0);
    EXPECT_EQ(before.result.personal_deduction, 655);  // he still counts as a dependant

    // The deductions together are capped at the income left.
    Month small(2025, 3, 4050);
    small.line.hours_worked = 10;  // gross 241
    small.Dependants(4, payroll::kSchoolChild);
    small.Run();
    EXPECT_EQ(small.result.taxable_income, 0);
    EXPECT_EQ(small.line.income_tax, 0);
    EXPECT_EQ(small.result.personal_deduction + small.result.extra_deduction,
              small.result.net_income);
}

TEST(PeriodRules, NonTaxableAmountAtItsThreshold) {
    auto amount = [](int year, int month, double base, double premiums, double tickets,
                     auto&& adjust) {
        Month m(year, month, base);
        m.line.premiums = premiums;
        m.H(personnel::kOtherIncome) = tickets;
        adjust(m);
        m.Run();
        return m.result.non_taxable_amount();
    };
    auto none = [](Month&) {};
    // 2025: 300 up to a gross of 4300 without the tickets.
    EXPECT_EQ(amount(2025, 5, 4050, 250, 0, none), 300);
    EXPECT_EQ(amount(2025, 5, 4050, 251, 0, none), 0);
    EXPECT_EQ(amount(2025, 5, 4050, 250, 800, none), 300);
    // 2024: 200, then 300 from July, up to 4000 with the tickets.
    EXPECT_EQ(amount(2024, 3, 3300, 500, 200, none), 200);
    EXPECT_EQ(amount(2024, 3, 3300, 500, 201, none), 0);
    EXPECT_EQ(amount(2024, 8, 3700, 0, 300, none), 300);
    EXPECT_EQ(amount(2024, 8, 3700, 0, 301, none), 0);
    // July 2026: 200 up to 4600; 2027: none.
    EXPECT_EQ(amount(2026, 7, 4325, 275, 0, none), 200);
    EXPECT_EQ(amount(2026, 7, 4325, 276, 0, none), 0);
    EXPECT_EQ(amount(2026, 6, 4050, 0, 0, none), 300);
    // Only for a base salary of exactly the minimum wage, full time, main function,
    // a labour contract.
    EXPECT_EQ(amount(2025, 5, 4051, 0, 0, none), 0);
    EXPECT_EQ(amount(2025, 5, 4050, 0, 0, [](Month& m) { m.line.part_time_code = '2'; }), 0);
    EXPECT_EQ(amount(2025, 5, 4050, 0, 0, [](Month& m) { m.line.deduction_type = 0; }), 0);
    EXPECT_EQ(amount(2025, 5, 4050, 0, 0, [](Month& m) { m.line.contract_code = '2'; }), 0);
    EXPECT_EQ(amount(2025, 5, 4050, 0, 0, [](Month& m) { m.line.category = 3; }), 0);
    EXPECT_EQ(amount(2022, 12, 2550, 0, 0, none), 0);
}

TEST(PeriodRules, AMonthOnEachSideOfEveryRuleDate) {
    // December 2017 keeps the 2011 structure on its coefficient file: unemployment,
    // pension 10.5 %, health 5.5 %, 16 %, the old deduction.
    Month dec2017(2017, 12, 2000, fixture::Rates2011());
    dec2017.Run();
    EXPECT_EQ(dec2017.line.unemployment_contribution, 10);
    EXPECT_EQ(dec2017.line.pension_contribution, 210);
    EXPECT_EQ(dec2017.line.health_contribution, 110);
    EXPECT_EQ(dec2017.result.personal_deduction, 130);
    EXPECT_EQ(dec2017.result.work_insurance(), 0);
    // January 2018 with the same coefficients: no unemployment, the lei table.
    Month jan2018(2018, 1, 2000);
    jan2018.tax.cas_employee = 0.105;
    jan2018.Run();
    EXPECT_EQ(jan2018.line.unemployment_contribution, 0);
    EXPECT_EQ(jan2018.line.pension_contribution, 210);
    EXPECT_EQ(jan2018.result.personal_deduction, 495);
    EXPECT_EQ(jan2018.result.work_insurance(), 45);

    // December 2022 / January 2023: the lei table, then per cent of 3000 and the
    // non-taxable amount.
    EXPECT_EQ(ComputedDeduction(2022, 12, 2550, 0), 330);
    EXPECT_EQ(ComputedDeduction(2023, 1, 2550, 0), 600);

    // December 2023 / January 2024: meal tickets and medical-leave pay enter CASS.
    auto cass = [](int year, int month) {
        Month m(year, month, 5000);
        m.H(personnel::kOtherIncome) = 400;
        m.line.hours_worked = 128;
        m.line.sick_pay = 600;
        m.line.sick_pay_fund = 300;
        m.Run();
        return m.line.health_contribution;
    };
    // Gross 3810 (5000 x 128 / 168) + 600 of leave.
    EXPECT_EQ(cass(2023, 12), 381);
    EXPECT_EQ(cass(2024, 1), 481);

    // December 2024 / January 2025: the threshold without the tickets.
    auto with_tickets = [](int year, int month, double base) {
        Month m(year, month, base);
        m.H(personnel::kOtherIncome) = 400;
        m.Run();
        return m.result.non_taxable_amount();
    };
    EXPECT_EQ(with_tickets(2024, 12, 3700), 0);
    EXPECT_EQ(with_tickets(2025, 1, 4050), 300);
}

TEST(PeriodRules, MealTicketsAreTaxedNotPaid) {
    // 2025, gross 5000, tickets 20 x 40.18 = 804: CASS and the tax on them are
    // withheld from the cash; CAS and CAM not.
    Month m(2025, 6, 5000);
    m.H(personnel::kOtherIncome) = 804;
    m.Run();
    EXPECT_EQ(m.line.pension_contribution, 1250);
    EXPECT_EQ(m.line.health_contribution, 580);  // 10 % of 5804
    EXPECT_EQ(m.result.work_insurance(), 113);   // 2.25 % of 5000
    // The band on 5804, tickets included: 36 bands above 4050, 2 % = 81.
    EXPECT_EQ(m.result.personal_deduction, 81);
    EXPECT_EQ(m.result.taxable_income, 5804 - 1250 - 580 - 81);
    EXPECT_EQ(m.line.income_tax, 389);
    EXPECT_EQ(m.Net(), 5000 - 1250 - 580 - 389);
}

TEST(PeriodRules, MedicalLeavePayFrom2018) {
    // The whole leave pay is in the CAS base; CAM leaves out the fund's part; CASS
    // leaves out the leave until 2023, and from 2024 only the part exempted by its codes.
    auto leave = [](int year, int month, double exempt) {
        Month m(year, month, 4200);
        m.line.hours_worked = 128;  // 3200
        m.H(personnel::kSickHours) = 40;
        m.H(personnel::kSickHoursFund) = 16;
        m.line.sick_pay = 700;
        m.line.sick_pay_fund = 280;
        m.line.sick_pay_cass_exempt() = exempt;
        m.Run();
        return m;
    };
    const Month y2019 = leave(2019, 3, 0);
    EXPECT_EQ(y2019.line.gross, 3900);
    EXPECT_EQ(y2019.line.pension_base, 3900);
    EXPECT_EQ(y2019.line.pension_contribution, 975);
    EXPECT_EQ(y2019.line.health_contribution, 320);
    EXPECT_EQ(y2019.result.employer_base, 3620);
    const Month y2024 = leave(2024, 9, 0);
    EXPECT_EQ(y2024.line.health_contribution, 390);
    const Month exempt = leave(2024, 9, 700);
    EXPECT_EQ(exempt.line.health_contribution, 320);
    // A line that keeps its medical leave apart (insured code 2) leaves it out of CAS.
    Month apart(2019, 3, 4200);
    apart.line.hours_worked = 128;
    apart.line.sick_pay = 700;
    apart.line.insured_code = payroll::kInsuredSickLeaveApart;
    apart.Run();
    EXPECT_EQ(apart.line.pension_base, 3200);
}

TEST(PeriodRules, RoundingOfADeduction) {
    EXPECT_EQ(payroll::RoundDeduction(1012.5, false), 1012);
    EXPECT_EQ(payroll::RoundDeduction(1012.5, true), 1013);
    EXPECT_EQ(payroll::RoundDeduction(1012.51, false), 1013);
    EXPECT_EQ(payroll::RoundDeduction(708.75, false), 709);
    EXPECT_EQ(payroll::RoundDeduction(344.25, true), 344);
    EXPECT_EQ(payroll::RoundDeduction(600, false), 600);
}

}  // namespace
