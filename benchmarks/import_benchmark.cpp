// Importing the 9,361 drawings of a real history into an empty data file, against writing
// and syncing 1 MB: the import is one append with one sync, so the two should be close.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "drawings/drawing_file.h"
#include "fakes/temp_dir.h"
#include "history/history_import.h"
#include "runtime/posix_file_system.h"

namespace drawmark {
namespace {

const std::filesystem::path kHistory =
    std::filesystem::path(DRAWMARK_REAL_DATA) / "spain_bonoloto.csv";

using testing::TempDir;

void ImportRealHistory(benchmark::State& state) {
    if (!std::filesystem::exists(kHistory)) {
        state.SkipWithError("spain_bonoloto.csv is not here");
        return;
    }
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    std::size_t added = 0;
    for (auto _ : state) {
        std::filesystem::remove(dir.Path() / "D.DAT");
        const ImportResult result = ImportHistory(files, kHistory.string(), "C:D.DAT", {});
        added = result.added;
    }
    state.counters["drawings"] = static_cast<double>(added);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (102 * added + 1)));
}
BENCHMARK(ImportRealHistory)->Unit(benchmark::kMillisecond);

// The yardstick: a new file, 1 MB written in one go, one sync, through the same layer.
void WriteOneMegabyte(benchmark::State& state) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    const std::string bytes(1 << 20, '-');
    for (auto _ : state) {
        std::filesystem::remove(dir.Path() / "D.DAT");
        std::unique_ptr<NewFile> file = files.CreateNew("C:D.DAT");
        file->Write(bytes);
        file->Link();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(WriteOneMegabyte)->Unit(benchmark::kMillisecond);

// For scale: the same lines appended one by one, each with its own open, lock and sync, as
// entering them at the menu would. Only 100 of them, which tells the cost of one.
void AppendOneByOne(benchmark::State& state) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (std::size_t k : {2, 9, 21, 29, 40, 48}) {
        cells[k] = kRegularCell;
    }
    cells[16] = kBonusCell;
    for (auto _ : state) {
        std::filesystem::remove(dir.Path() / "D.DAT");
        for (int i = 0; i < 100; ++i) {
            AppendDrawingLine(files, "C:D.DAT", cells);
        }
    }
    state.counters["drawings"] = 100;
}
BENCHMARK(AppendOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
