// Lines per second of the salary calculation, for each calculation type.
// Run: build/engine_bench  (items_per_second is lines per second).

#include <benchmark/benchmark.h>

#include "../tests/support/tax_table_2011.h"
#include "payroll/engine.h"
#include "payroll/payroll_result.h"

namespace {

// Times payroll::ComputePayrollLine on one hand-filled employee month, separately for four
// calculation types. Month is built once before the timed loop and stays constant; the loop copies
// its line and clears the shared result before each call, because the engine writes into both. One
// iteration counts as one item, so the reported rate is lines per second. The passes summed from
// the outcomes are divided by the iterations, which shows how much repeated work a type needs for
// one line.
struct Month {
    company::TaxTable tax = fixture::Rates2011();
    company::CompanySettings company;
    common::CalendarDate cutoff;
    common::CalendarDate date;
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    payroll::PayrollLine line;

    explicit Month(int calc_type) {
        cutoff.year = 2011;
        cutoff.month = 1;
        date.year = 2011;
        date.month = 3;
        date.day = 31;
        // A typical line: two percent bonuses, one bonus on hours, one fixed
        // bonus, two deduction types, one dependant, some vacation.
        company.bonus_count = {2, 1, 1};
        company.bonus_flag[0][0] = '*';
        company.deduction_count = 2;
        company.deduction_types[0].name = "*SINDICAT";
        company.deduction_types[1].name = "CHIRIE";
        employee.dependants[0].month_units[2] = 1;
        // Index 2 is March, the month of date: these monthly arrays count from zero, while
        // date.month counts from one.
        income.monthly_history.values[personnel::kHoursWorked][2] = 152;
        income.monthly_history.values[personnel::kVacationHours][2] = 16;
        line.category = 0;
        line.calc_type = calc_type;
        // The 152 hours worked and the 16 of vacation above add up to the norm of 168, so the line
        // describes a complete month.
        line.hours_worked = 152;
        line.norm_hours = 168;
        line.base_salary = 1850;
        line.deduction_type = 15;
        line.salary_percent = 1;
        line.part_time_code = '0';
        line.contract_code = '0';
        line.bonus_percent_base[0] = 10;
        line.bonus_percent_base[1] = 5;
        line.bonus_percent_hours[0] = 25;
        line.bonus_hours[0] = 8;
        line.bonus_fixed[0] = 75;
        line.vacation_pay = 190;
        line.advance = 400;
        line.deductions[0] = 15;
        line.deductions[1] = 120;
        if (calc_type == payroll::kCalcFromGross) line.gross = 2400;
        // The two reverse types start from the amount to be paid, so they get a target of 1300;
        // the other types leave this field at its initial value.
        if (calc_type == payroll::kCalcReverseOnAdjustments ||
            calc_type == payroll::kCalcReverseOnBaseSalary) {
            line.rest_to_pay = 1300;
        }
    }
};

void BM_ComputePayrollLine(benchmark::State& state) {
    const Month month(static_cast<int>(state.range(0)));
    const payroll::EngineInputs in{month.tax, month.company, month.cutoff};
    payroll::PayrollResult result;
    std::int64_t passes = 0;
    for (auto _ : state) {
        payroll::PayrollLine line = month.line;  // each line starts from its entered values
        payroll::ClearResult(result);
        const payroll::EngineOutcome outcome =
            payroll::ComputePayrollLine(in, month.date, month.employee, month.income, result, line);
        passes += outcome.passes;
        // The results are otherwise unread, so these two calls keep the compiler from dropping the
        // calculation.
        benchmark::DoNotOptimize(result.pay_cash);
        benchmark::DoNotOptimize(line.rest_to_pay);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["passes_per_line"] =
        benchmark::Counter(static_cast<double>(passes) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_ComputePayrollLine)
    ->ArgName("calc_type")
    ->Arg(payroll::kCalcNormal)
    ->Arg(payroll::kCalcReverseOnAdjustments)
    ->Arg(payroll::kCalcFromGross)
    ->Arg(payroll::kCalcReverseOnBaseSalary);
