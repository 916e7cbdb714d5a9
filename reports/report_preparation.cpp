#include "reports/report_preparation.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "drawings/drawing_count.h"
#include "drawings/drawing_count_selection.h"
#include "drawings/drawing_file.h"
#include "reports/number_performance_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/page_header.h"
#include "runtime/number_text.h"

namespace drawmark {

namespace {

// LoadedDrawings holds this many drawings and the end marker.
constexpr std::uint64_t kTableDrawings = kMostDrawings;

// The lines to pass over: SkipCount, raised when drawings entered after the count was chosen
// would take the load past the table's 200 drawings, so that the newest 200 are covered.
std::uint64_t CappedSkip(std::uint64_t skip, std::uint64_t total) {
    return total > skip + kTableDrawings ? total - kTableDrawings : skip;
}

// The data file open for the load, with the lines to pass over and how many of them lie
// before where the file now stands.
struct LoadStart {
    std::unique_ptr<InputFile> file;
    std::uint64_t skip = 0;
    std::uint64_t passed = 0;
};

// While the last count still describes the file, the load starts at the first line it keeps
// and the file is read once for count and load together. A file changed since is counted
// again on the same open; one that cannot tell is read from its first byte as before.
LoadStart OpenForLoad(Program& program, bool countJustChosen) {
    ProgramState& state = program.state;
    const int chosen = RoundToWhole(state.countChoice.SkipCount);
    const std::uint64_t skip = chosen > 0 ? static_cast<std::uint64_t>(chosen) : 0;
    NewestItemStarts& starts = state.countChoice.NewestDrawingStarts;

    LoadStart load;
    load.file = program.files.OpenForReading(state.dialogue.DataFileName);
    load.skip = skip;
    bool recounted = false;
    bool trusted = false;
    if (starts.Describes(*load.file)) {
        load.skip = CappedSkip(skip, starts.total);  // right after the count: SkipCount itself
        trusted = true;
    } else if (load.file->Stamp()) {
        starts = CountItems(*load.file);
        recounted = true;
        // A file that changed while it was counted just now has no starts to trust.
        trusted = starts.stamp.has_value();
        load.skip = CappedSkip(skip, starts.total);
    } else if (!countJustChosen) {
        load.skip = CappedSkip(skip, CountDrawings(program.files, state.dialogue.DataFileName));
    }

    const std::uint64_t first = std::min(load.skip, starts.total);
    if (trusted && starts.Holds(first) && load.file->SeekTo(starts.StartOf(first))) {
        load.passed = first;
    } else if (recounted && !load.file->SeekTo(0)) {
        load.file->Close();
        load.file = program.files.OpenForReading(state.dialogue.DataFileName);
    }
    return load;
}

void ClearTables(ProgramState& state) {
    state.drawings.RegularCount.fill(0);
    state.drawings.BonusCount.fill(0);
    state.drawings.LastSeen.fill(0);
    state.drawings.IntervalEstimate.fill(0);
}

// Counts the marks of the drawing just stored at index d and, with printing on, prints its
// report A row.
void LoadDrawing(Program& program, const std::string& line, bool printing) {
    ProgramState& state = program.state;
    const float d = state.drawings.DrawingCount;
    // Only this line's own numbers; a line with more than seven marks keeps its first seven.
    state.drawings.DrawnNumbers.fill(0);
    std::size_t marks = 0;
    for (int k = 1; k <= 49; ++k) {
        const char cell = MarkOf(line, k);
        if (printing) {
            PrintPatternCell(program, cell);
        }
        const auto number = static_cast<std::size_t>(k);
        if (cell == kRegularCell) {
            state.drawings.RegularCount[number] += 1;
        } else if (cell == kBonusCell) {
            state.drawings.BonusCount[number] += 1;
        } else {
            continue;
        }
        state.drawings.LastSeen[number] = d;
        // The mean interval between appearances, counted from the start of the load.
        const float appearances = state.drawings.RegularCount[number] + state.drawings.BonusCount[number];
        state.drawings.IntervalEstimate[number] = state.drawings.LastSeen[number] / appearances;
        if (marks < state.drawings.DrawnNumbers.size()) {
            state.drawings.DrawnNumbers[marks] = static_cast<float>(k);
        }
        ++marks;
    }
    if (printing) {
        FinishPatternRow(program);
    }
}

}  // namespace

bool PrepareReport(Program& program) {
    ProgramState& state = program.state;
    const bool wasLoaded = state.drawings.DrawingsLoaded;
    state.drawings.DrawingsLoaded = true;
    const bool countJustChosen = !state.countChoice.CountChosen;
    if (!SelectDrawingCount(program)) {
        state.drawings.DrawingsLoaded = wasLoaded;
        return false;
    }

    Console& console = program.console;
    console.Locate(6, 27);
    console.Colour(31);
    console.Text("***  REPORT IN PROGRESS  ***");
    console.Colour(7);
    console.Refresh();

    state.page.LineCount = 56;
    state.page.ReportLetter = 'A';
    const bool printing = state.drawings.ReportPrinting;
    LoadStart load = OpenForLoad(program, countJustChosen);
    const std::uint64_t skip = load.skip;

    DrawingReader reader(std::move(load.file));
    std::uint64_t linesSkipped = load.passed;
    if (printing) {
        PrintPageHeader(program);
    }
    if (state.drawings.TablesUsed) {
        ClearTables(state);
    }
    state.drawings.TablesUsed = true;
    state.drawings.DrawingCount = 0;

    std::size_t index = 0;
    while (!reader.AtEnd()) {
        if (linesSkipped != skip) {
            reader.ReadItem();
            ++linesSkipped;
            continue;
        }
        if (index == kTableDrawings) {
            // Only when the file grew between the count and this pass: the table is full.
            break;
        }
        std::string& line = state.drawings.LoadedDrawings[index];
        line = reader.ReadItem();
        ++index;
        state.drawings.DrawingCount = static_cast<float>(index);
        LoadDrawing(program, line, printing);
    }

    reader.Close();
    state.drawings.LoadedDrawings[index].assign(1, 'E');  // the end marker
    if (printing) {
        program.printer.EndLine();
        PrintNumberPerformanceReport(program);
    }
    return true;
}

bool LoadDrawingsUnlessLoaded(Program& program) {
    ProgramState& state = program.state;
    if (state.drawings.DrawingsLoaded) {
        return true;
    }
    state.drawings.ReportPrinting = false;
    const bool loaded = PrepareReport(program);
    state.drawings.ReportPrinting = true;
    return loaded;
}

}  // namespace drawmark
