// The twins of the Bonoloto history, 9,361 drawings: 10,000 of them with every figure the
// verdict weighs, on every processor and on one. Bonoloto draws a reintegro of 0 to 9 from a
// drum of its own besides the complementario, which the shared history leaves out: the
// second case gives it one, so that the twins draw and count the whole game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/processors.h"
#include "stats/game_statistics.h"
#include "stats/random_twins.h"

namespace drawmark {
namespace {

const std::filesystem::path kHistory =
    std::filesystem::path(DRAWMARK_REAL_DATA) / "spain_bonoloto.csv";

// The history's drawings counted as the game; the reintegro, where the game has one, a
// stand-in made of the drawing's numbers.
GameStatistics CountedBonoloto(const GameFormat& game) {
    GameCounter counter(game, game.extras.size() == 1
                                  ? std::vector<std::string>{"complementario"}
                                  : std::vector<std::string>{"complementario", "reintegro"});
    std::ifstream in(kHistory);
    std::string line;
    std::getline(in, line);  // the header
    std::vector<int> main(6);
    std::vector<std::vector<int>> extras(game.extras.size(), std::vector<int>(1));
    while (std::getline(in, line)) {
        int y = 0, m = 0, d = 0;
        if (std::sscanf(line.c_str(), "%d-%d-%d,%d,%d,%d,%d,%d,%d,%d", &y, &m, &d, &main[0],
                        &main[1], &main[2], &main[3], &main[4], &main[5], &extras[0][0]) != 10) {
            continue;
        }
        if (extras.size() > 1) {
            extras[1][0] = (main[0] * 7 + main[5] + d) % 10;
        }
        counter.Add(main, extras);
    }
    return counter.Finish();
}

// range(0): 0 for every processor, else that many threads; range(1): 1 with the reintegro.
void BonolotoTwins(benchmark::State& state) {
    if (!std::filesystem::exists(kHistory)) {
        state.SkipWithError("spain_bonoloto.csv is not here");
        return;
    }
    const GameFormat game = ParseGameFormat(state.range(1) == 1 ? "6/49+1+1/0-9" : "6/49+1");
    const GameStatistics real = CountedBonoloto(game);
    const unsigned threads =
        state.range(0) == 0 ? AvailableProcessors() : static_cast<unsigned>(state.range(0));
    state.SetLabel(FormatText(game) + ", " + std::to_string(threads) + " threads, " +
                   std::to_string(real.drawings) + " drawings");
    for (auto _ : state) {
        const TwinComparison c = CompareWithTwins({real}, 10000, 1, threads);
        benchmark::DoNotOptimize(c.weighing.p);
    }
}
BENCHMARK(BonolotoTwins)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
