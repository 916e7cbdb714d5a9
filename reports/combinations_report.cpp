#include "reports/combinations_report.h"

#include <cstddef>
#include <string_view>

#include "drawings/drawing_file.h"
#include "flow/screen_helpers.h"
#include "reports/page_header.h"
#include "reports/report_preparation.h"

namespace drawmark {

namespace {

constexpr int kNumbers = 49;

// The loaded drawings end at the marker "E"; the table's end stops the walk as well, so a
// table without its marker is never read past.
std::size_t LoadedLineCount(const ProgramState& state) {
    std::size_t count = 0;
    while (count < state.drawings.LoadedDrawings.size() && state.drawings.LoadedDrawings[count] != "E") {
        ++count;
    }
    return count;
}

// Fills ReferenceNumbers from the reference drawing and returns how many entries were
// filled. A damaged line with more than seven marks keeps its seven lowest numbers.
std::size_t CollectReferenceNumbers(ProgramState& state, std::string_view line) {
    std::size_t filled = 0;
    for (int number = 1; number <= kNumbers && filled < state.combinations.ReferenceNumbers.size(); ++number) {
        if (IsDrawn(line, number)) {
            state.combinations.ReferenceNumbers[filled] = static_cast<float>(number);
            ++filled;
        }
    }
    return filled;
}

// In the later drawing every cell but "-" counts as marked; a cell beyond the end of a
// short line is no cell at all and counts as not drawn.
bool IsMarkedInLater(std::string_view line, int number) {
    const char mark = MarkOf(line, number);
    return mark != '\0' && mark != kEmptyCell;
}

void PrintCombination(Program& program, std::size_t filled) {
    ProgramState& state = program.state;
    Console& console = program.console;
    PrinterChannel& printer = program.printer;
    PrintPageHeader(program);
    // The line end closes the line left open by the previous combination or the heading.
    printer.EndLine();
    state.page.LineCount += 1;
    console.Locate(6, 11);
    console.Blanks(68);
    console.Locate(6, 11);
    console.Colour(15);
    for (std::size_t k = 0; k < filled; ++k) {
        if (state.combinations.MatchFlags[k] != 0) {
            console.Number(state.combinations.ReferenceNumbers[k]);
            console.Blanks(5);
            printer.NumberInZone(state.combinations.ReferenceNumbers[k]);
        }
    }
    // Row 6 is the report's progress display while the printer works.
    console.Refresh();
}

void SearchCombinations(Program& program) {
    ProgramState& state = program.state;
    const std::size_t lines = LoadedLineCount(state);
    for (std::size_t reference = 0; reference < lines; ++reference) {
        state.combinations.ReferenceIndex = static_cast<float>(reference);
        const std::size_t filled = CollectReferenceNumbers(state, state.drawings.LoadedDrawings[reference]);
        if (reference + 1 == lines) {
            return;  // the last drawing has no later one
        }
        for (std::size_t later = reference + 1; later < lines; ++later) {
            const std::string_view line = state.drawings.LoadedDrawings[later];
            for (std::size_t k = 0; k < filled; ++k) {
                if (IsMarkedInLater(line, static_cast<int>(state.combinations.ReferenceNumbers[k]))) {
                    state.combinations.MatchFlags[k] += 1;
                }
            }
            state.combinations.CommonCount = 0;
            for (float flag : state.combinations.MatchFlags) {
                if (flag != 0) {
                    state.combinations.CommonCount += 1;
                }
            }
            if (state.combinations.CommonCount >= 3) {
                PrintCombination(program, filled);
            }
            state.combinations.MatchFlags.fill(0);
        }
        state.combinations.ReferenceNumbers.fill(0);
    }
}

}  // namespace

void ClearCombinationTables(Program& program) {
    program.state.combinations.ReferenceNumbers.fill(0);
    program.state.combinations.MatchFlags.fill(0);
}

void PrintCombinationsReport(Program& program) {
    ProgramState& state = program.state;
    Console& console = program.console;
    DrawTitleBanner(program);
    DrawSeparatorBar(program);
    if (!LoadDrawingsUnlessLoaded(program)) {
        console.Colour(7);
        return;
    }

    console.Locate(22, 3);
    console.Colour(31);
    console.Text("Report in progress");
    console.Colour(7);
    console.Refresh();

    state.page.LineCount = 60;
    state.page.ReportLetter = 'D';
    if (state.combinations.CombinationTablesUsed) {
        ClearCombinationTables(program);
    }
    state.combinations.CombinationTablesUsed = true;
    state.combinations.ReferenceIndex = 0;

    SearchCombinations(program);
    console.Colour(7);
}

}  // namespace drawmark
