#pragma once

#include "drawings/session.h"
#include "reports/combination_tables.h"
#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Menu choice 4: report D.
void PrintCombinationsReport(Console& console, PrinterChannel& printer, FileSystem& files,
                             Clock& clock, const Session& session, ReportDrawings& drawings,
                             PageState& page, CombinationTables& combinations);

}  // namespace drawmark
