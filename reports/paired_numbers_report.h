#pragma once

#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Menu choice 3: report C over the drawings loaded.
void PrintPairedNumbersReport(Console& console, PrinterChannel& printer, Clock& clock,
                              const ReportDrawings& drawings, PageState& page);

}  // namespace drawmark
