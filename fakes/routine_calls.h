#pragma once

#include "flow/program.h"
#include "reports/page_header.h"
#include "reports/report_preparation.h"

namespace drawmark::testing {

// The program's routines called over one Program, each given the parts of its state and the
// services it takes, as the menu passes them.
void RunEnterDrawing(Program& program);
bool RunSelectDrawingCount(Program& program);
bool RunPrepareReport(Program& program, LoadMode mode = LoadMode::PrintReports);
void RunNumbersDrawnReport(Program& program);
// Reports C and D as the menu runs them: the load first when nothing is loaded.
void RunPairedNumbersReport(Program& program);
void RunCombinationsReport(Program& program);
void RunPageHeader(Program& program, PageHeading heading);
void RunExitProgram(Program& program);

}  // namespace drawmark::testing
