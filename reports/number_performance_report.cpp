#include "reports/number_performance_report.h"

#include "reports/page_header.h"
#include "reports/page_limits.h"

namespace drawmark {

void PrintNumberPerformanceReport(PrinterChannel& printer, Clock& clock, const NumberTables& tables,
                                  PageState& page) {
    page.LineCount = kPageFull;
    PrintPageHeader(printer, clock, page, PageHeading::PerformanceB);

    const float d = tables.DrawingCount;
    for (std::size_t i = 1; i < kNumberTableSize; ++i) {
        const float total = tables.RegularCount[i] + tables.BonusCount[i];
        // Drawings since the latest appearance, weighed against the number's interval; for a
        // number never drawn both terms of the interval are 0, so OVERDUE is D.
        const float overdue = (d - tables.LastSeen[i]) - tables.IntervalEstimate[i];
        printer.NumberInZone(static_cast<float>(i));
        printer.NumberInZone(tables.RegularCount[i]);
        printer.NumberInZone(tables.BonusCount[i]);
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
