#pragma once

#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Report B, printed from the per-number tables at the end of PrepareReport.
void PrintNumberPerformanceReport(PrinterChannel& printer, Clock& clock,
                                  const ReportDrawings& drawings, PageState& page);

}  // namespace drawmark
