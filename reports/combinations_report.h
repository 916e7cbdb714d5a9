#pragma once

#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Menu choice 4: report D over the drawings loaded.
void PrintCombinationsReport(Console& console, PrinterChannel& printer, Clock& clock,
                             const ReportDrawings& drawings, PageState& page);

}  // namespace drawmark
