// Opening a month of a large company: the employee index from VENIT.DAT and
// EVIDE.DAT, then the month index linking STATmm.DAT to it. The time per
// employee ("per_employee") should stay flat from 5,000 to 50,000 employees.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../tests/mocks/silent_operator.h"
#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "demo/demo_installation.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace {

namespace fs = std::filesystem;

// The temporary folder of all sizes, removed at exit.
struct Scratch {
    // The process id in the name keeps two runs at the same time from sharing, and then deleting,
    // one folder.
    fs::path root =
        fs::temp_directory_path() / ("salarii-month-index-bench-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor that runs at program exit.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};
// The static object is made at the first call and destroyed at program exit, so the companies of
// all sizes share one root that outlives every benchmark.
Scratch& scratch() {
    static Scratch s;
    return s;
}

// A company of n employees, one March line each (lines in a shuffled order,
// a deleted slot every 100th, one leaver in 20), written once per size.
fs::path Company(int n) {
    // The library may call a benchmark function several times for one size while it settles the
    // number of iterations; remembering the folder keeps the files from being written again each
    // time.
    static std::map<int, fs::path> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    const fs::path folder = scratch().root / ("C" + std::to_string(n));
    fs::create_directories(folder);
    // Seeding with n gives a size the same surnames and the same line order on every run, so
    // timings can be compared.
    std::mt19937 rng(static_cast<unsigned>(n));
    const common::CalendarDate date = demo::DemoDefaultDate();  // 31.03.2011

    std::ofstream venit(folder / "VENIT.DAT", std::ios::binary);
    std::ofstream evide(folder / "EVIDE.DAT", std::ios::binary);
    std::vector<int> codes;
    for (int slot = 0; slot < n; ++slot) {
        // Slots 99, 199 and so on get code -1 and no payroll line: 5,000 slots give 50 deleted
        // records and 4,950 lines.
        const bool deleted = slot % 100 == 99;
        const std::string code = deleted ? "-1" : std::to_string(slot + 1);
        personnel::EmployeeRecord e;
        personnel::EmployeeIncomeRecord i;
        personnel::InitEmployeeRecord(e, code, date);
        personnel::InitEmployeeIncomeRecord(i, code, date);
        e.surname = "NUME" + std::to_string(rng() % 1000000);
        e.first_name = "PRENUME";
        e.hire_date = {1, 1, 2005};
        // Slots 7, 27, 47 and so on left in January, before the month being opened, yet they still
        // get a March line below.
        if (slot % 20 == 7) e.leave_date = {15, 1, 2011};
        i.importance = "ABC"[slot % 3];
        const auto v = personnel::EncodeEmployeeRecord(e);
        const auto w = personnel::EncodeEmployeeIncomeRecord(i);
        // Both files receive one record per slot, deleted slots included, so the same position in
        // VENIT.DAT and EVIDE.DAT belongs to the same employee.
        venit.write(reinterpret_cast<const char*>(v.data()), v.size());
        evide.write(reinterpret_cast<const char*>(w.data()), w.size());
        if (!deleted) codes.push_back(slot + 1);
    }
    // Without the shuffle the lines would follow the order of the employee files, and linking
    // would be measured only on the easiest case.
    std::shuffle(codes.begin(), codes.end(), rng);
    std::ofstream stat(folder / "STAT03.DAT", std::ios::binary);
    for (int code : codes) {
        payroll::PayrollLine line;
        payroll::InitPayrollLine(line, false, 176);
        line.employee_code = std::to_string(code);
        line.payment_place = code % 12;
        line.category = code % 7 == 0 ? 3 : 0;
        line.part_time_code = '0';
        line.contract_code = '0';
        const auto l = payroll::EncodePayrollLine(line);
        stat.write(reinterpret_cast<const char*>(l.data()), l.size());
    }
    made[n] = folder;
    return folder;
}

// The rate is n times the iterations divided by the elapsed time, and kInvert turns it into time
// per employee: opening 5,000 employees in 50 ms gives 10 microseconds.
void PerEmployee(benchmark::State& state, int n) {
    state.counters["per_employee"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OpenCompanyMonth(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = Company(n);
    mocks::SilentOperator op;
    for (auto _ : state) {
        common::lnom_ob employees;
        common::lnom_ob places;
        // The lists are created and set up inside the loop, so every iteration pays for a full
        // opening from empty lists.
        employees.InitList('S', "", "", ' ');
        personnel::BuildEmployeeIndex(folder, employees, nullptr, op);
        const auto result =
            payroll::BuildMonthIndex(folder, demo::DemoDefaultDate(), employees, places, 'S');
        benchmark::DoNotOptimize(result.linked);
    }
    PerEmployee(state, n);
}
BENCHMARK(BM_OpenCompanyMonth)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// The two halves on their own.
void BM_EmployeeIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = Company(n);
    mocks::SilentOperator op;
    for (auto _ : state) {
        common::lnom_ob employees;
        personnel::BuildEmployeeIndex(folder, employees, nullptr, op);
        benchmark::DoNotOptimize(employees.size());
    }
    PerEmployee(state, n);
}
BENCHMARK(BM_EmployeeIndex)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The employee index is built once, before timing starts, so only the linking of the payroll lines
// is measured. Both lists are kept across iterations, so later ones work on lists that an earlier
// one has already used.
void BM_MonthIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = Company(n);
    mocks::SilentOperator op;
    common::lnom_ob employees;
    common::lnom_ob places;
    personnel::BuildEmployeeIndex(folder, employees, nullptr, op);
    for (auto _ : state) {
        const auto result =
            payroll::BuildMonthIndex(folder, demo::DemoDefaultDate(), employees, places, 'S');
        benchmark::DoNotOptimize(result.linked);
    }
    PerEmployee(state, n);
}
BENCHMARK(BM_MonthIndex)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
