// drawmark stats on a real history with 1,000 twins, and on a generated one of a million
// drawings with the shared-sets ledger and no twins.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "drawings/drawing_file.h"
#include "history/history_import.h"
#include "runtime/posix_file_system.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/random_twins.h"
#include "stats/text_summary.h"

namespace drawmark {
namespace {

const std::filesystem::path kHistory =
    std::filesystem::path(DRAWMARK_REAL_DATA) / "spain_bonoloto.csv";

// A uniquely named directory for one benchmark's data file, removed with its contents when the
// object goes out of scope.
class TempDirectory {
  public:
    TempDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drawmark-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and path_
        // can be set only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        path_ = pattern;
    }
    ~TempDirectory() {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Does the counting, twins, figures and text of the stats command without its option checks. The
// size is returned so that callers have a result to keep the work from being optimised away.
std::size_t Summarise(FileSystem& files, std::uint64_t twins) {
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    if (twins > 0) {
        s.twins = CompareWithTwins(s.extremes, s.data.drawings, twins, 1);
    }
    return TextSummary(BuildFigures(s)).size();
}

void RealHistoryWithTwins(benchmark::State& state) {
    if (!std::filesystem::exists(kHistory)) {
        state.SkipWithError("spain_bonoloto.csv is not here");
        return;
    }
    TempDirectory dir;
    PosixFileSystem files(dir.Path().string());
    // Imported once before the loop, so only the statistics are timed.
    const ImportResult imported = ImportHistory(files, kHistory.string(), "C:D.DAT", {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Summarise(files, 1000));
    }
    state.counters["drawings"] = static_cast<double>(imported.added);
}
BENCHMARK(RealHistoryWithTwins)->Unit(benchmark::kMillisecond);

// A million drawings of the twins' generator, written as data file lines.
void MillionDrawingsNoTwins(benchmark::State& state) {
    constexpr std::uint64_t kDrawings = 1000000;
    TempDirectory dir;
    PosixFileSystem files(dir.Path().string());
    {
        // The fixed seed gives the same million drawings on every run.
        TwinGenerator generator(2026);
        std::unique_ptr<NewFile> file = files.CreateNew("C:D.DAT");
        std::string bytes;
        for (std::uint64_t d = 0; d < kDrawings; ++d) {
            std::string cells(49, '-');
            const std::array<int, 6> regular = generator.DrawRegular();
            for (const int number : regular) {
                // Numbers run from 1 to 49 and cells from 0 to 48.
                cells[static_cast<std::size_t>(number - 1)] = 'X';
            }
            // With 1, 2 and 5 among the regular numbers but not 3, cell 2 is the first free one
            // and the bonus is 3.
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (cells[k] == '-') {
                    cells[k] = 'B';  // the smallest number left is the bonus
                    break;
                }
            }
            for (const char cell : cells) {
                bytes += ' ';
                bytes += cell;
            }
            bytes += "\n\r\r\n";
            // Writing in pieces of about 1 MB keeps the full 102 MB out of memory.
            if (bytes.size() > (1 << 20)) {
                file->Write(bytes);
                bytes.clear();
            }
        }
        // Writes what is left below the piece size, with the end marker as the last byte of the
        // file.
        file->Write(bytes + "\x1a");
        file->Link();
    }
    for (auto _ : state) {
        // Zero twins skips the comparison, leaving the counting, the figures and the text to be
        // timed.
        benchmark::DoNotOptimize(Summarise(files, 0));
    }
    state.counters["drawings"] = static_cast<double>(kDrawings);
}
BENCHMARK(MillionDrawingsNoTwins)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
