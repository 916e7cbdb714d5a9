// Reports C and D over the largest load: 200 drawings, with their screens and printing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "fakes/fixed_clock.h"
#include "fakes/routine_calls.h"
#include "flow/program.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"

namespace drawmark {
namespace {

// The reports read no file: the drawings are put into memory as a load leaves them.
struct Machine {
    Machine() : platform{terminal, printer, files, clock}, program(platform) {}
    SilentTerminal terminal;
    CountingPrinter printer;
    testing::FixedClock clock;
    PosixFileSystem files;
    Platform platform;
    Program program;
};

// The text of a drawing of seven distinct numbers from a fixed pseudo-random sequence, or,
// when alike, the same drawing every time (report D's most lines: every pair shares seven).
void LoadDrawings(Program& program, bool alike) {
    std::uint32_t seed = 20261222;
    for (std::size_t d = 0; d < 200; ++d) {
        std::string cells(49, '-');
        for (int picked = 0; picked < 7;) {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t number =
                alike ? static_cast<std::size_t>(picked) * 7 : (seed >> 8) % 49;
            if (cells[number] == '-') {
                cells[number] = picked == 6 ? 'B' : 'X';
                ++picked;
            }
        }
        std::string text;
        for (char cell : cells) {
            text += text.empty() ? "" : " ";
            text += cell;
        }
        program.state.drawings.LoadedDrawings[d] = text;
    }
    program.state.drawings.LoadedDrawings[200].assign(1, 'E');  // the end marker
    program.state.drawings.DrawingsLoaded = true;
}

template <void (*Report)(Program&)>
void Over200Drawings(benchmark::State& state) {
    Machine machine;
    LoadDrawings(machine.program, state.range(0) != 0);
    for (auto _ : state) {
        Report(machine.program);
        machine.program.printer.Flush();
    }
    state.counters["printed bytes"] = benchmark::Counter(
        static_cast<double>(machine.printer.written), benchmark::Counter::kAvgIterations);
}

BENCHMARK(Over200Drawings<testing::RunPairedNumbersReport>)
    ->Name("PairedNumbersReportOver200Drawings")
    ->ArgName("alike")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Over200Drawings<testing::RunCombinationsReport>)
    ->Name("CombinationsReportOver200Drawings")
    ->ArgName("alike")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
