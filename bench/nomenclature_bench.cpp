// Employee lists of large companies: building the list in name order and
// looking every employee up by code (the month index does this per line).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "common/nomenclature.h"

namespace {

// Times two uses of common::lnom_ob with 50,000 employees: filling a list, and finding every code
// in a filled one. Both take surnames from one generator whose fixed seed repeats the same
// unsorted names, possibly with duplicates, on every run. The first builds a new list in each
// iteration, while the second fills its list before timing and then only reads it.
std::vector<std::string> Names(int n) {
    std::mt19937 rng(11);
    std::vector<std::string> names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) names.push_back("NUME" + std::to_string(rng() % 1000000));
    return names;
}

void BM_BuildEmployeeListByName(benchmark::State& state) {
    const auto names = Names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        common::lnom_ob list;
        list.InitList('S', "", "", ' ');
        for (std::size_t i = 0; i < names.size(); ++i) {
            list.AddEntry(static_cast<int>(i) + 1, static_cast<int>(i), "A", names[i], ' ', ' ');
        }
        benchmark::DoNotOptimize(list.head());
    }
}
BENCHMARK(BM_BuildEmployeeListByName)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FindEveryEmployeeByCode(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto names = Names(n);
    common::lnom_ob list;
    for (int i = 0; i < n; ++i) list.AddEntry(i + 1, i, "A", names[i], ' ', ' ');
    for (auto _ : state) {
        long sum = 0;
        // Codes 1 to n were all added above, so each lookup has an entry to read; the sum makes
        // the lookups count as used.
        for (int code = 1; code <= n; ++code) sum += list.FindByCode(code)->value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindEveryEmployeeByCode)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
