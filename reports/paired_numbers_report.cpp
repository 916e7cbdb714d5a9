#include "reports/paired_numbers_report.h"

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

void ShowProgress(Program& program, int base) {
    Console& console = program.console;
    console.Locate(6, 24);
    console.Blanks(45);
    console.Locate(6, 24);
    console.Colour(15);
    console.Text("Base ");
    console.Number(static_cast<float>(base));
    console.Text(" complete  -");
    console.Number(static_cast<float>(kNumbers - base));
    console.Text(" More to go");
    console.EndLine();
    console.Colour(7);
    console.Refresh();
}

void CountPairs(Program& program) {
    ProgramState& state = program.state;
    const std::size_t lines = LoadedLineCount(state);
    for (int base = 1; base <= kNumbers; ++base) {
        for (std::size_t d = 0; d < lines; ++d) {
            const std::string_view line = state.drawings.LoadedDrawings[d];
            if (!IsDrawn(line, base)) {
                continue;
            }
            for (int partner = 1; partner <= kNumbers; ++partner) {
                if (IsDrawn(line, partner)) {
                    state.pairs.PartnerTally[partner] += 1;
                }
            }
        }
        for (int partner = 1; partner <= kNumbers; ++partner) {
            state.pairs.PairCount[base][partner] = state.pairs.PartnerTally[partner];
            state.pairs.PartnerTally[partner] = 0;
        }
        ShowProgress(program, base);
    }
}

// One block: the page header with its ruler, then a row for every base number.
void PrintBlock(Program& program) {
    ProgramState& state = program.state;
    PrinterChannel& printer = program.printer;
    PrintPageHeader(program);
    const int last = static_cast<int>(state.pairs.PairColumnLimit);
    const int first = last == 25 ? 1 : 26;
    for (int base = 1; base <= kNumbers; ++base) {
        printer.Text("  ");
        printer.Formatted("##", static_cast<float>(base));
        printer.Text("   ");
        for (int partner = first; partner <= last; ++partner) {
            const float count = state.pairs.PairCount[base][partner];
            if (count <= 0) {
                printer.Text(" -");
            } else {
                printer.Formatted("##", count);
            }
            printer.Text(" ");
        }
        printer.EndLine();
    }
}

}  // namespace

void ClearPairTables(Program& program) {
    ProgramState& state = program.state;
    for (auto& row : state.pairs.PairCount) {
        row.fill(0);
    }
    state.pairs.PartnerTally.fill(0);
}

void PrintPairedNumbersReport(Program& program) {
    ProgramState& state = program.state;
    Console& console = program.console;
    DrawTitleBanner(program);
    DrawSeparatorBar(program);
    if (!LoadDrawingsUnlessLoaded(program)) {
        console.Colour(7);
        return;
    }

    console.Locate(22, 3);
    console.Colour(15);
    console.Text("This takes time  -Be patient");
    console.EndLine();
    console.Colour(7);
    console.Refresh();

    if (state.pairs.PairTablesUsed) {
        ClearPairTables(program);
    }
    state.pairs.PairTablesUsed = true;

    CountPairs(program);

    state.page.LineCount = 60;
    state.page.ReportLetter = 'C';
    state.page.PairRulerHalf = true;
    state.pairs.PairColumnLimit = 25;
    while (state.pairs.PairColumnLimit == 25 || state.pairs.PairColumnLimit == 49) {
        PrintBlock(program);
        state.pairs.PairColumnLimit += 24;
        state.page.LineCount = 60;
    }
    console.Colour(7);
}

}  // namespace drawmark
