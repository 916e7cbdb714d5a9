// Reports A and B over the largest load, and the counting pass over a very long data file
// (by the item reader, and by the count that builds no items) against reading its bytes
// alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_platform.h"
#include "drawings/drawing_file.h"
#include "fakes/fixed_clock.h"
#include "fakes/routine_calls.h"
#include "fakes/temp_dir.h"
#include "flow/program.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"

namespace drawmark {
namespace {

// A temporary directory holding data files of the given sizes, removed at the end.
class DataFiles {
  public:
    // "C:NAME" for a file of n drawings, written on first use.
    std::string Make(const std::string& name, int drawings) {
        const std::filesystem::path file = dir_.Path() / name;
        if (!std::filesystem::exists(file)) {
            std::ofstream out(file, std::ios::binary);
            std::string line;
            for (int i = 0; i < drawings; ++i) {
                line.clear();
                for (int k = 1; k <= 49; ++k) {
                    const int slot = (k + 48 - i % 49) % 49;  // seven marks, moving on
                    line += ' ';
                    line += slot < 6 ? 'X' : slot == 6 ? 'B' : '-';
                }
                line += "\n\r\r\n";
                out << line;
            }
            out << '\x1a';
        }
        return "C:" + name;
    }
    std::string Base() const { return dir_.Path().string(); }

  private:
    testing::TempDir dir_;
};

DataFiles& Files() {
    static DataFiles files;
    return files;
}

struct Machine {
    Machine() : files(Files().Base()), platform{terminal, printer, files, clock} {}
    SilentTerminal terminal;
    CountingPrinter printer;
    testing::FixedClock clock;
    PosixFileSystem files;
    Platform platform;
};

void ReportsAAndBOver200Drawings(benchmark::State& state) {
    Machine machine;
    Program program(machine.platform);
    program.state.session.DataFileName = Files().Make("D200.DAT", 200);
    program.state.drawings.countChoice.CountChosen = true;  // the question is asked once per run
    program.state.drawings.countChoice.SkipCount = 0;
    for (auto _ : state) {
        testing::RunNumbersDrawnReport(program);
        program.printer.Flush();
    }
    state.counters["printed bytes"] = benchmark::Counter(
        static_cast<double>(machine.printer.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReportsAAndBOver200Drawings)->Unit(benchmark::kMillisecond);

constexpr int kMillion = 1000000;
constexpr std::int64_t kMillionFileBytes = 102LL * kMillion + 1;

void ItemReaderPassOverAMillionDrawings(benchmark::State& state) {
    Machine machine;
    const std::string name = Files().Make("D1M.DAT", kMillion);
    std::int64_t counted = 0;
    for (auto _ : state) {
        DrawingReader reader(machine.files, name);
        counted = 0;
        while (!reader.AtEnd()) {
            reader.ReadItem();
            ++counted;
        }
        reader.Close();
    }
    if (counted != kMillion) {
        state.SkipWithError("wrong count");
    }
    state.SetBytesProcessed(state.iterations() * kMillionFileBytes);
}
BENCHMARK(ItemReaderPassOverAMillionDrawings)->Unit(benchmark::kMillisecond);

// What the count selection runs: no item is built.
void CountOverAMillionDrawings(benchmark::State& state) {
    Machine machine;
    const std::string name = Files().Make("D1M.DAT", kMillion);
    std::uint64_t counted = 0;
    for (auto _ : state) {
        counted = CountDrawings(machine.files, name);
        benchmark::DoNotOptimize(counted);
    }
    if (counted != kMillion) {
        state.SkipWithError("wrong count");
    }
    state.SetBytesProcessed(state.iterations() * kMillionFileBytes);
}
BENCHMARK(CountOverAMillionDrawings)->Unit(benchmark::kMillisecond);

void ReadBytesOfAMillionDrawings(benchmark::State& state) {
    Machine machine;
    const std::string name = Files().Make("D1M.DAT", kMillion);
    std::string buffer(64 * 1024, '\0');
    for (auto _ : state) {
        std::unique_ptr<InputFile> file = machine.files.OpenForReading(name);
        std::int64_t total = 0;
        while (const std::size_t got = file->Read(buffer.data(), buffer.size())) {
            total += static_cast<std::int64_t>(got);
            benchmark::DoNotOptimize(buffer.data());
        }
        file->Close();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * kMillionFileBytes);
}
BENCHMARK(ReadBytesOfAMillionDrawings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
