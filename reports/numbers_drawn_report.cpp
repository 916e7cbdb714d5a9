#include "reports/numbers_drawn_report.h"

#include "flow/screen_helpers.h"
#include "reports/page_header.h"
#include "reports/report_preparation.h"

namespace drawmark {

void PrintNumbersDrawnReport(Program& program) {
    DrawTitleBanner(program);
    DrawSeparatorBar(program);
    PrepareReport(program);
}

void PrintPatternCell(Program& program, char cell) {
    if (!program.state.drawings.ReportPrinting) {
        return;
    }
    // A cell missing from a short line prints as a blank, so the later cells keep their
    // columns under the ruler.
    const char shown = cell == '\0' ? ' ' : cell;
    program.printer.Text(std::string{shown, ' '});
}

void FinishPatternRow(Program& program) {
    ProgramState& state = program.state;
    if (!state.drawings.ReportPrinting) {
        return;
    }
    PrinterChannel& printer = program.printer;
    printer.Text("   ");
    // Entries left 0 belong to no number (a line with fewer than seven marks): not printed.
    bool first = true;
    for (float number : state.drawings.DrawnNumbers) {
        if (number == 0) {
            continue;
        }
        if (!first) {
            printer.Text("-");
        }
        printer.Formatted("##", number);
        first = false;
    }
    printer.EndLine();
    state.page.LineCount += 1;
    PrintPageHeader(program);
}

}  // namespace drawmark
