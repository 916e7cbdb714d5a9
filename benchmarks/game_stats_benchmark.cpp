// drawmark stats on the five published histories of other games with 1,000 twins, and on a
// million generated drawings of 6/90 with a Jolly and a SuperStar, ledger on, twins off.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/published_choice.h"
#include "history/published_history.h"
#include "runtime/posix_file_system.h"
#include "stats/history_figures.h"
#include "stats/random_twins.h"
#include "stats/text_summary.h"

namespace drawmark {
namespace {

const std::filesystem::path kGames = std::filesystem::path(DRAWMARK_REAL_DATA) / "games";

struct RealHistory {
    const char* file;
    const char* game;
};
// The benchmark's argument is an index into this table, so the DenseRange below must end at its
// last entry: 0 is powerball, 4 is oz-lotto.
constexpr RealHistory kHistories[] = {
    {"us_powerball.csv", "powerball"},      {"us_mega_millions.csv", "mega-millions"},
    {"euromillions.csv", "euromillions"},   {"uk_lotto_machines.csv", "uk-lotto"},
    {"australia_oz_lotto.csv", "oz-lotto"},
};

// Read, checked, counted, compared with 1,000 twins and summed up, as the command does.
void PublishedHistoryWithTwins(benchmark::State& state) {
    const RealHistory& history = kHistories[state.range(0)];
    const std::filesystem::path path = kGames / history.file;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("the real histories are not here");
        return;
    }
    state.SetLabel(history.game);
    PosixFileSystem files("", 0, NameBytes::Host);
    const ChosenGame game = ChooseGame(history.game);
    for (auto _ : state) {
        const PublishedHistory read =
            ReadPublishedHistory(files, path.string(), history.file, game, {});
        const PublishedChoice chosen =
            ChoosePublishedDrawings(read, game, {}, history.file, history.file);
        HistoryStatistics s = CountChosen(*chosen.drawings);
        // The twins are compared with the finished counts, and must be stored before BuildFigures
        // reads s.
        s.twins = CompareWithTwins({s.counts}, 1000, 1);
        benchmark::DoNotOptimize(TextSummary(BuildFigures(s)).size());
    }
}
BENCHMARK(PublishedHistoryWithTwins)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The largest resident size the process reached, in MiB.
double PeakMegabytes() {
    // Linux gives ru_maxrss in KiB, hence the division by 1024. It is a high-water mark of the
    // whole process and never falls, so it also covers whatever benchmarks ran earlier.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void MillionDrawingsOfSixOfNinety(benchmark::State& state) {
    const GameFormat format = ParseGameFormat("6/90+1+1/90");
    const auto drawings = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        // Seeded inside the loop, so that each pass counts the same drawings.
        std::mt19937_64 random(7);
        std::vector<int> drum(90);
        for (int i = 0; i < 90; ++i) {
            drum[static_cast<std::size_t>(i)] = i + 1;
        }
        GameCounter counter(format, {"jolly", "superstar"});
        std::vector<int> main(6);
        std::vector<std::vector<int>> extras(2, std::vector<int>(1));
        for (std::uint64_t d = 0; d < drawings; ++d) {
            // Seven places are shuffled: six main numbers and the jolly, which therefore differs
            // from all six. The drum is not put back in order between drawings; it still holds 1
            // to 90 once each, so any starting order serves. At i = 6 the offset is 0 to 83,
            // reaching the last place, 89.
            for (std::size_t i = 0; i < 7; ++i) {
                std::swap(drum[i], drum[i + random() % (90 - i)]);
            }
            std::copy(drum.begin(), drum.begin() + 6, main.begin());
            extras[0][0] = drum[6];
            // The superstar is drawn from 1 to 90 apart from the drum, so it may equal a main
            // number or the jolly.
            extras[1][0] = static_cast<int>(random() % 90) + 1;
            counter.Add(main, extras);
        }
        HistoryStatistics s;
        // The counts must be finished first, as the extremes are worked out from them.
        s.counts = counter.Finish();
        s.extremes = ExtremesOf(s.counts);
        s.game.dataFile = false;
        // The same text as was parsed into format above; change both together, or the summary
        // would name another game than the one counted.
        s.game.format = "6/90+1+1/90";
        benchmark::DoNotOptimize(TextSummary(BuildFigures(s)).size());
    }
    state.counters["peak_MiB"] = PeakMegabytes();
}
// The smaller load is registered first because the peak cannot go down: after the million, the
// 250,000 case would report the million's peak.
BENCHMARK(MillionDrawingsOfSixOfNinety)
    ->Arg(250000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
