// drawmark check of 1,000 tickets against the Bonoloto history (9,361 drawings) as the
// command runs it, on one thread: read, matched, and the summary (or the JSON and the page)
// written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/check_command.h"
#include "runtime/posix_file_system.h"

namespace drawmark {
namespace {

const std::filesystem::path kBonoloto =
    std::filesystem::path(DRAWMARK_REAL_DATA) / "spain_bonoloto.csv";

// 1,000 seeded tickets of six different numbers from 1 to 49.
std::string Tickets() {
    // The fixed seed gives the same tickets on every run, so timings can be compared.
    std::mt19937_64 random(11);
    std::string text;
    for (int t = 0; t < 1000; ++t) {
        std::vector<int> drum(49);
        for (int i = 0; i < 49; ++i) {
            drum[static_cast<std::size_t>(i)] = i + 1;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            // A partial shuffle: places before i hold the numbers already drawn, and the swap
            // picks from i to 48, so no number comes twice on a ticket. For i = 5 the offset is 0
            // to 43, which leaves the five drawn ones out of reach.
            std::swap(drum[i], drum[i + random() % (49 - i)]);
            text += std::to_string(drum[i]) + (i < 5 ? " " : "\n");
        }
    }
    return text;
}

void CheckThousandTickets(benchmark::State& state) {
    if (!std::filesystem::exists(kBonoloto)) {
        state.SkipWithError("the real histories are not here");
        return;
    }
    const std::string tickets = Tickets();
    const std::filesystem::path page = std::filesystem::temp_directory_path() / "check-bench.html";
    std::vector<std::string> words;
    // Argument 0 times the plain summary; 1 adds the options for JSON and the page, which go
    // before the two operands.
    if (state.range(0) == 1) {
        words = {"--json", "--html", page.string()};
        state.SetLabel("JSON and the page");
    } else {
        state.SetLabel("summary");
    }
    words.push_back("-");
    words.push_back(kBonoloto.string());
    PosixFileSystem files("", PosixFileSystem::kLockWaitMs, NameBytes::Host);
    for (auto _ : state) {
        std::size_t written = 0;
        // Both streams are only measured by length, so no terminal or file speed enters the time
        // for them.
        const CommandOutput output{[&](std::string_view text) { written += text.size(); },
                                   [&](std::string_view text) { written += text.size(); }};
        // The arguments are read again in each pass, and the lambda returns a fresh copy of the
        // ticket text, so both are part of the time.
        const int status =
            RunCheckCommand(files, ReadArguments(CheckCommandOptions(), "check", words), output,
                            [&] { return tickets; });
        // SkipWithError does not leave the loop by itself, hence the return.
        if (status != 0) {
            state.SkipWithError("the check failed");
            return;
        }
        benchmark::DoNotOptimize(written);
    }
    // In the summary case there is no page, and remove then just returns false.
    std::filesystem::remove(page);
}
BENCHMARK(CheckThousandTickets)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
