// drawmark-pages over the printer stream of a full run over 200 drawings: reports A and B,
// C and D, and the exit.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_printer.h"
#include "fakes/routine_calls.h"
#include "fakes/temp_dir.h"
#include "flow/program.h"
#include "printout/cairo_renderer.h"
#include "printout/page_model.h"
#include "printout/text_renderer.h"
#include "runtime/posix_file_system.h"

namespace drawmark {
namespace {

using namespace printout;

// 200 drawings of seven distinct numbers from a fixed pseudo-random sequence, as a data
// file in a temporary directory.
std::string DataFile(const std::filesystem::path& dir) {
    // Binary mode keeps the line-end bytes below exactly as written.
    std::ofstream out(dir / "D200.DAT", std::ios::binary);
    std::uint32_t seed = 20261222;
    for (int d = 0; d < 200; ++d) {
        std::string cells(49, '-');
        for (int picked = 0; picked < 7;) {
            // The unsigned product wraps modulo 2^32. The low bits of such a sequence repeat after
            // short periods, so the number is taken from the bits above the lowest eight.
            seed = seed * 1664525u + 1013904223u;
            const std::size_t number = (seed >> 8) % 49;
            // A number already marked is passed over without counting, so the loop ends with seven
            // distinct cells, the last of them the bonus.
            if (cells[number] == '-') {
                cells[number] = picked == 6 ? 'B' : 'X';
                ++picked;
            }
        }
        for (char cell : cells) {
            out << ' ' << cell;
        }
        // With 49 cells of two bytes each, a line is 98 + 4 = 102 bytes, and the file 200 * 102 +
        // 1 = 20401 with the end marker.
        out << "\n\r\r\n";
    }
    out << '\x1a';
    return "C:D200.DAT";
}

// The printer bytes of the run.
const std::string& FullRun() {
    // A static local, so the reports run once per process and later calls return the same bytes.
    static const std::string bytes = [] {
        const testing::TempDir dir;
        SilentTerminal terminal;
        testing::MemoryPrinter printer;
        testing::FixedClock clock;
        PosixFileSystem files(dir.Path().string());
        Platform platform{terminal, printer, files, clock};
        Program program(platform);
        program.state.session.DataFileName = DataFile(dir.Path());
        // Answers the count question beforehand; SilentTerminal throws InputEnded as soon as a key
        // is waited for.
        program.state.drawings.countChoice.CountChosen = true;
        program.state.drawings.countChoice.SkipCount = 0;
        // This report comes first because the two after it read no file and work on the drawings
        // already in memory.
        testing::RunNumbersDrawnReport(program);
        testing::RunPairedNumbersReport(program);
        testing::RunCombinationsReport(program);
        testing::RunExitProgram(program);
        return printer.bytes;
    }();
    return bytes;
}

// Runs the whole stream through interpreter and page model into a collector that holds all the
// pages at once, unlike the one-page-at-a-time benchmark below.
PageCollector Pages() {
    PageCollector pages;
    PageModel model(&pages);
    EscpInterpreter interpreter(model);
    interpreter.Feed(FullRun());
    interpreter.Finish();
    return pages;
}

// The pointers lead into model.pages, so the collector must outlive the result and stay unchanged
// meanwhile.
std::vector<const Page*> All(const PageCollector& model) {
    std::vector<const Page*> pages;
    for (const Page& page : model.pages) {
        pages.push_back(&page);
    }
    return pages;
}

void Counters(benchmark::State& state, const PageCollector& model) {
    state.counters["pages"] = static_cast<double>(model.pages.size());
    state.counters["stream bytes"] = static_cast<double>(FullRun().size());
}

void InterpretAndTextFullRun(benchmark::State& state) {
    for (auto _ : state) {
        const PageCollector model = Pages();
        benchmark::DoNotOptimize(PagesText(All(model)).size());
    }
    // The models of the loop are gone by now, so the stream is interpreted once more, outside the
    // timing, for the counters.
    Counters(state, Pages());
}
BENCHMARK(InterpretAndTextFullRun)->Unit(benchmark::kMillisecond);

void PdfOfFullRun(benchmark::State& state) {
    // Made before the loop, so setting up the fonts is not timed.
    const PageFonts fonts;
    std::size_t size = 0;
    for (auto _ : state) {
        const PageCollector model = Pages();
        std::FILE* out = std::tmpfile();
        WritePdf(All(model), *PaperNamed("form"), fonts, out);
        // A fresh file for each pass makes the position after writing the size of one PDF; it must
        // be read before the close, which also deletes the file.
        size = static_cast<std::size_t>(std::ftell(out));
        std::fclose(out);
    }
    Counters(state, Pages());
    state.counters["PDF bytes"] = static_cast<double>(size);
}
BENCHMARK(PdfOfFullRun)->Unit(benchmark::kMillisecond);

void PngsOfFullRunAt150Dpi(benchmark::State& state) {
    const PageFonts fonts;
    for (auto _ : state) {
        const PageCollector model = Pages();
        // One iteration covers all pages, each into a file of its own, so the time is for the full
        // run and not for a page.
        for (const Page* page : All(model)) {
            std::FILE* out = std::tmpfile();
            WritePng(*page, *PaperNamed("form"), 150, fonts, out);
            std::fclose(out);
        }
    }
    Counters(state, Pages());
}
BENCHMARK(PngsOfFullRunAt150Dpi)->Unit(benchmark::kMillisecond);

// 100 MB of printer stream, run after run, through the interpreter, the page model and the
// text form, one page at a time: the peak memory stays what one page needs.
class TextLength : public PageSink {
  public:
    void PageDone(const Page& page) override { bytes += PageText(page).size(); }
    std::size_t bytes = 0;
};

void HundredMegabytesAsTextOnePageAtATime(benchmark::State& state) {
    constexpr std::size_t kStreamBytes = 100u << 20;
    TextLength text;
    std::size_t pages = 0;
    for (auto _ : state) {
        PageModel model(&text);
        EscpInterpreter interpreter(model);
        // Feeds whole runs only, stopping at the first total that reaches 104857600 bytes: a run
        // of 3,000,000 bytes would be fed 35 times. The stream must not be empty, or the loop
        // would not end.
        for (std::size_t fed = 0; fed < kStreamBytes; fed += FullRun().size()) {
            interpreter.Feed(FullRun());
        }
        // The interpreter feeds the model, so it is finished first, and the pages are counted
        // after both.
        interpreter.Finish();
        model.Finish();
        pages = model.Pages();
    }
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = static_cast<double>(pages);
    // Linux gives ru_maxrss in kilobytes, hence the division; it is the peak of the whole process
    // since its start.
    state.counters["peak resident MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(HundredMegabytesAsTextOnePageAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace drawmark

BENCHMARK_MAIN();
