#pragma once

#include <array>

#include "drawings/lottery_shape.h"
#include "drawings/session.h"
#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Menu choice 2: reports A and B.
void PrintNumbersDrawnReport(Console& console, PrinterChannel& printer, FileSystem& files,
                             Clock& clock, const Session& session, ReportDrawings& drawings,
                             PageState& page);

// Report A's row operations, called by PrepareReport for each drawing it loads while it
// prints.
void PrintPatternCell(PrinterChannel& printer, char cell);
void FinishPatternRow(PrinterChannel& printer, Clock& clock,
                      const std::array<float, kMarks>& drawnNumbers, PageState& page);

}  // namespace drawmark
