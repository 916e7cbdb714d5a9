#pragma once

#include "flow/program.h"

namespace drawmark {

// Menu choice 2: reports A and B.
void PrintNumbersDrawnReport(Program& program);

// Report A's row operations, called by PrepareReport while it loads with printing on.
void PrintPatternCell(Program& program, char cell);
void FinishPatternRow(Program& program);

}  // namespace drawmark
