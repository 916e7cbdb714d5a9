#include "reports/number_performance_report.h"

#include "reports/page_header.h"

namespace drawmark {

void PrintNumberPerformanceReport(Program& program) {
    ProgramState& state = program.state;
    PrinterChannel& printer = program.printer;
    state.page.LineCount = 56;
    state.page.ReportLetter = 'B';
    PrintPageHeader(program);

    const float d = state.drawings.DrawingCount;
    for (std::size_t i = 1; i <= 49; ++i) {
        const float total = state.drawings.RegularCount[i] + state.drawings.BonusCount[i];
        // Drawings since the latest appearance, weighed against the number's interval; for a
        // number never drawn both terms of the interval are 0, so OVERDUE is D.
        const float overdue = (d - state.drawings.LastSeen[i]) - state.drawings.IntervalEstimate[i];
        printer.NumberInZone(static_cast<float>(i));
        printer.NumberInZone(state.drawings.RegularCount[i]);
        printer.NumberInZone(state.drawings.BonusCount[i]);
        printer.NumberInZone(total);
        printer.Formatted("##.##-", overdue);
        printer.EndLine();
    }
    printer.EndLine();
    printer.Text("TOTAL DRAWINGS = ");
    printer.Number(d);
    printer.EndLine();
}

}  // namespace drawmark
