#include "reports/report_preparation.h"

#include <algorithm>
#include <cstdint>

#include "drawings/drawing_count_selection.h"
#include "drawings/drawing_file.h"
#include "reports/number_performance_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/page_header.h"
#include "runtime/number_text.h"

namespace drawmark {

namespace {

// LoadedDrawings holds this many drawings and the end marker.
constexpr std::uint64_t kMostDrawings = 200;

// The lines to pass over: SkipCount, raised when drawings entered after the count was chosen
// would take the load past the table's 200 drawings, so that the newest 200 are covered.
std::uint64_t LinesToSkip(Program& program, bool countJustChosen) {
    const int chosen = RoundToWhole(program.state.SkipCount);
    const std::uint64_t skip = chosen > 0 ? static_cast<std::uint64_t>(chosen) : 0;
    if (countJustChosen) {
        // The selection has just counted the file and allows no more than 200 drawings.
        return skip;
    }
    const std::uint64_t total = CountDrawings(program.files, program.state.DataFileName);
    return total > skip + kMostDrawings ? total - kMostDrawings : skip;
}

void ClearTables(ProgramState& state) {
    state.RegularCount.fill(0);
    state.BonusCount.fill(0);
    state.LastSeen.fill(0);
    state.IntervalEstimate.fill(0);
}

// Counts the marks of the drawing just stored at index d and, with printing on, prints its
// report A row.
void LoadDrawing(Program& program, const std::string& line, bool printing) {
    ProgramState& state = program.state;
    const float d = state.DrawingCount;
    // Only this line's own numbers; a line with more than seven marks keeps its first seven.
    state.DrawnNumbers.fill(0);
    std::size_t marks = 0;
    for (int k = 1; k <= 49; ++k) {
        const char cell = MarkOf(line, k);
        if (printing) {
            PrintPatternCell(program, cell);
        }
        const auto number = static_cast<std::size_t>(k);
        if (cell == kRegularCell) {
            state.RegularCount[number] += 1;
        } else if (cell == kBonusCell) {
            state.BonusCount[number] += 1;
        } else {
            continue;
        }
        state.LastSeen[number] = d;
        // The mean interval between appearances, counted from the start of the load.
        const float appearances = state.RegularCount[number] + state.BonusCount[number];
        state.IntervalEstimate[number] = state.LastSeen[number] / appearances;
        if (marks < state.DrawnNumbers.size()) {
            state.DrawnNumbers[marks] = static_cast<float>(k);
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
    const bool wasLoaded = state.DrawingsLoaded;
    state.DrawingsLoaded = true;
    const bool countJustChosen = !state.CountChosen;
    if (!SelectDrawingCount(program)) {
        state.DrawingsLoaded = wasLoaded;
        return false;
    }

    Console& console = program.console;
    console.Locate(6, 27);
    console.Colour(31);
    console.Text("***  REPORT IN PROGRESS  ***");
    console.Colour(7);
    console.Refresh();

    state.LineCount = 56;
    state.ReportLetter = 'A';
    const bool printing = state.ReportPrinting;
    const std::uint64_t skip = LinesToSkip(program, countJustChosen);

    DrawingReader reader(program.files, state.DataFileName);
    std::uint64_t linesSkipped = 0;
    if (printing) {
        PrintPageHeader(program);
    }
    if (state.TablesUsed) {
        ClearTables(state);
    }
    state.TablesUsed = true;
    state.DrawingCount = 0;

    std::size_t index = 0;
    while (!reader.AtEnd()) {
        if (linesSkipped != skip) {
            reader.ReadItem();
            ++linesSkipped;
            continue;
        }
        if (index == kMostDrawings) {
            // Only when the file grew between the count and this pass: the table is full.
            break;
        }
        std::string& line = state.LoadedDrawings[index];
        line = reader.ReadItem();
        ++index;
        state.DrawingCount = static_cast<float>(index);
        LoadDrawing(program, line, printing);
    }

    reader.Close();
    state.LoadedDrawings[index].assign(1, 'E');  // the end marker
    if (printing) {
        program.printer.EndLine();
        PrintNumberPerformanceReport(program);
    }
    return true;
}

bool LoadDrawingsUnlessLoaded(Program& program) {
    ProgramState& state = program.state;
    if (state.DrawingsLoaded) {
        return true;
    }
    state.ReportPrinting = false;
    const bool loaded = PrepareReport(program);
    state.ReportPrinting = true;
    return loaded;
}

}  // namespace drawmark
