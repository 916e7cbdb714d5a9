#pragma once

#include "reports/number_tables.h"
#include "reports/page_state.h"
#include "runtime/clock.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Report B, printed from the per-number tables at the end of PrepareReport.
void PrintNumberPerformanceReport(PrinterChannel& printer, Clock& clock, const NumberTables& tables,
                                  PageState& page);

}  // namespace drawmark
