// drawmark backtest on Bonoloto (9,361 drawings): every built-in strategy, a window of 100,
// 1,000 twins, on every processor and on one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/history_choice.h"
#include "runtime/posix_file_system.h"
#include "runtime/processors.h"
#include "tickets/strategy_backtest.h"

namespace drawmark {
namespace {

const std::filesystem::path kHistory =
    std::filesystem::path(DRAWMARK_REAL_DATA) / "spain_bonoloto.csv";

// Read, walked and weighed against 1,000 twins, as the command does; the argument is the
// threads, 0 for every processor.
void BonolotoAllStrategies(benchmark::State& state) {
    if (!std::filesystem::exists(kHistory)) {
        state.SkipWithError("spain_bonoloto.csv is not here");
        return;
    }
    PosixFileSystem files("", 0, NameBytes::Host);
    const CommandOutput quiet{[](std::string_view) {}, [](std::string_view) {}};
    BacktestSettings settings;
    settings.twins = 1000;
    settings.threads =
        state.range(0) == 0 ? AvailableProcessors() : static_cast<unsigned>(state.range(0));
    state.SetLabel(std::to_string(settings.threads) + " threads");
    for (auto _ : state) {
        const HistoryReading reading =
            ReadChosenHistory(files, kHistory.string(), HistoryChoice{}, "backtest", "", quiet);
        const BacktestFigures figures =
            RunBacktest(*reading.drawings, BuiltInStrategies(), settings);
        benchmark::DoNotOptimize(figures.best.correctedP);
    }
}
BENCHMARK(BonolotoAllStrategies)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
