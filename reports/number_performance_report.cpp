#include "reports/number_performance_report.h"

#include "reports/page_header.h"
#include "reports/page_limits.h"

namespace drawmark {

void PrintNumberPerformanceReport(PrinterChannel& printer, Clock& clock,
                                  const ReportDrawings& drawings, PageState& page) {
    page.LineCount = kPageFull;
    page.ReportLetter = 'B';
    PrintPageHeader(printer, clock, page);

    const float d = drawings.DrawingCount;
    for (std::size_t i = 1; i < kNumberTableSize; ++i) {
        const float total = drawings.RegularCount[i] + drawings.BonusCount[i];
        // Drawings since the latest appearance, weighed against the number's interval; for a
        // number never drawn both terms of the interval are 0, so OVERDUE is D.
        const float overdue = (d - drawings.LastSeen[i]) - drawings.IntervalEstimate[i];
        printer.NumberInZone(static_cast<float>(i));
        printer.NumberInZone(drawings.RegularCount[i]);
        printer.NumberInZone(drawings.BonusCount[i]);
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
