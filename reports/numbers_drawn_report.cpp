#include "reports/numbers_drawn_report.h"

#include "reports/page_header.h"
#include "reports/report_preparation.h"
#include "screen/screen_helpers.h"

namespace drawmark {

void PrintNumbersDrawnReport(Console& console, PrinterChannel& printer, FileSystem& files,
                             Clock& clock, const Session& session, ReportDrawings& drawings,
                             PageState& page) {
    DrawTitleBanner(console);
    DrawSeparatorBar(console);
    PrepareReport(console, printer, files, clock, session, drawings, page, LoadMode::PrintReports);
}

void PrintPatternCell(PrinterChannel& printer, char cell) {
    // A cell missing from a short line prints as a blank, so the later cells keep their
    // columns under the ruler.
    const char shown = cell == '\0' ? ' ' : cell;
    printer.Text(std::string{shown, ' '});
}

void FinishPatternRow(PrinterChannel& printer, Clock& clock,
                      const std::array<float, kMarks>& drawnNumbers, PageState& page) {
    printer.Text("   ");
    // Entries left 0 belong to no number (a line with fewer than seven marks): not printed.
    bool first = true;
    for (float number : drawnNumbers) {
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
    page.LineCount += 1;
    PrintPageHeader(printer, clock, page, PageHeading::PatternA);
}

}  // namespace drawmark
