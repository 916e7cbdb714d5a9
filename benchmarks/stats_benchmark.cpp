// drawmark stats on a real history with 1,000 twins, on a generated one of a million
// drawings with the shared-sets ledger and no twins, and the page of a million drawings in
// which 49 never comes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "drawings/drawing_file.h"
#include "history/history_import.h"
#include "runtime/posix_file_system.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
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

std::size_t Summarise(FileSystem& files, std::uint64_t twins) {
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    if (twins > 0) {
        s.twins = CompareWithTwins({s.counts}, twins, 1);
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

// A million drawings of the twins' generator, written as data file lines; without 49, every
// drawing that holds it is drawn again, so that 49 never comes.
void WriteMillionDrawings(FileSystem& files, bool withoutFortyNine) {
    constexpr std::uint64_t kDrawings = 1000000;
    TwinGenerator generator(2026);
    std::unique_ptr<NewFile> file = files.CreateNew("C:D.DAT");
    std::string bytes;
    for (std::uint64_t d = 0; d < kDrawings; ++d) {
        std::string cells(49, '-');
        std::array<int, 6> regular = generator.DrawRegular();
        while (withoutFortyNine && std::find(regular.begin(), regular.end(), 49) != regular.end()) {
            regular = generator.DrawRegular();
        }
        for (const int number : regular) {
            cells[static_cast<std::size_t>(number - 1)] = 'X';
        }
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
        if (bytes.size() > (1 << 20)) {
            file->Write(bytes);
            bytes.clear();
        }
    }
    file->Write(bytes + "\x1a");
    file->Link();
}

void MillionDrawingsNoTwins(benchmark::State& state) {
    TempDirectory dir;
    PosixFileSystem files(dir.Path().string());
    WriteMillionDrawings(files, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Summarise(files, 0));
    }
    state.counters["drawings"] = 1000000;
}
BENCHMARK(MillionDrawingsNoTwins)->Unit(benchmark::kMillisecond)->Iterations(2);

// The page must not grow with the values it shows: a gap of a million drawings and
// chi-squares far past what a double's p holds still make a page of a few hundred KB.
constexpr std::size_t kLargestPage = 1000000;
bool pageTooLarge = false;

void PageOfMillionDrawingsWithoutFortyNine(benchmark::State& state) {
    TempDirectory dir;
    PosixFileSystem files(dir.Path().string());
    WriteMillionDrawings(files, true);
    std::size_t size = 0;
    for (auto _ : state) {
        HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
        s.twins = CompareWithTwins({s.counts}, 3, 1);
        size = HtmlPage(BuildFigures(s)).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["page_bytes"] = static_cast<double>(size);
    if (size >= kLargestPage) {
        pageTooLarge = true;
        state.SkipWithError("the page is 1 MB or more");
        std::fprintf(stderr,
                     "FAILED: the page of a million drawings without 49 is %zu bytes, "
                     "not under %zu\n",
                     size, kLargestPage);
    }
}
BENCHMARK(PageOfMillionDrawingsWithoutFortyNine)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace drawmark

// The benchmarks' own main, so that a page too large fails the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return drawmark::pageTooLarge ? 1 : 0;
}
