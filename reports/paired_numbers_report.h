#pragma once

#include "drawings/session.h"
#include "reports/page_state.h"
#include "reports/pair_tables.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Menu choice 3: report C.
void PrintPairedNumbersReport(Console& console, PrinterChannel& printer, FileSystem& files,
                              Clock& clock, const Session& session, ReportDrawings& drawings,
                              PageState& page, PairTables& pairs);
void ClearPairTables(PairTables& pairs);

}  // namespace drawmark
