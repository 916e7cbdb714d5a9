#pragma once

#include "drawings/session.h"
#include "reports/page_state.h"
#include "reports/report_drawings.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

enum class LoadMode {
    PrintReports,  // report A while the drawings load, report B after them
    LoadOnly,      // nothing at all goes to the printer
};

// Loads the newest drawings into LoadedDrawings and counts each number, printing reports A
// and B as the mode says. Returns false, having loaded and printed nothing, when there is
// nothing to report (see SelectDrawingCount).
bool PrepareReport(Console& console, PrinterChannel& printer, FileSystem& files, Clock& clock,
                   const Session& session, ReportDrawings& drawings, PageState& page,
                   LoadMode mode);

// What reports C and D need before they start: their screen, then the load with printing off
// when nothing was loaded yet in this run (otherwise they keep what the last load left).
// Returns false, with the normal colour set, when there is nothing to report.
bool EnsureDrawingsLoaded(Console& console, FileSystem& files, const Session& session,
                          ReportDrawings& drawings, PageState& page);

}  // namespace drawmark
