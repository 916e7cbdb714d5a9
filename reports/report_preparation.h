#pragma once

#include "flow/program.h"

namespace drawmark {

// Loads the newest drawings into LoadedDrawings and counts each number; with ReportPrinting
// on it prints report A while loading and report B after it. Returns false, having loaded
// and printed nothing, when there is nothing to report (see SelectDrawingCount).
bool PrepareReport(Program& program);

// For reports C and D: loads with printing off when nothing was loaded yet in this run,
// otherwise keeps what the last load left. Returns false when there is nothing to report.
bool LoadDrawingsUnlessLoaded(Program& program);

}  // namespace drawmark
