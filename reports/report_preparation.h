#pragma once

#include "flow/program.h"

namespace drawmark {

// Loads the newest drawings into LoadedDrawings and counts each number; with ReportPrinting
// on it prints report A while loading and report B after it. Returns false, having loaded
// and printed nothing, when there is nothing to report (see SelectDrawingCount).
bool PrepareReport(Program& program);

}  // namespace drawmark
