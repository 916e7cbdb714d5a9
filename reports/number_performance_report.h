#pragma once

#include "flow/program.h"

namespace drawmark {

// Report B, printed from the per-number tables at the end of PrepareReport.
void PrintNumberPerformanceReport(Program& program);

}  // namespace drawmark
