// Employees per second written by the demo installation (records generated,
// encoded and appended to VENIT.DAT, EVIDE.DAT and STATmm.DAT).
// Run: build/bench/demo_installation_bench   (goal: 50,000 employees in a few seconds)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tests/mocks/silent_operator.h"
#include "demo/demo_installation.h"

namespace {

namespace fs = std::filesystem;

void BM_CreateDemoInstallation(benchmark::State& state) {
    const int employees = static_cast<int>(state.range(0));
    std::string pattern = (fs::temp_directory_path() / "demo_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp");
        return;
    }
    const fs::path work = pattern;
    mocks::SilentOperator op;
    int run = 0;
    for (auto _ : state) {
        const fs::path root = work / std::to_string(run++);
        if (!demo::CreateDemoInstallation(root, employees, demo::DemoDefaultDate(), op)) {
            state.SkipWithError("demo refused");
            break;
        }
        state.PauseTiming();
        fs::remove_all(root);
        state.ResumeTiming();
    }
    fs::remove_all(work);
    state.SetItemsProcessed(state.iterations() * employees);
}
BENCHMARK(BM_CreateDemoInstallation)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
