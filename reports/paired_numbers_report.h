#pragma once

#include "flow/program.h"

namespace drawmark {

// Menu choice 3: report C.
void PrintPairedNumbersReport(Program& program);
void ClearPairTables(Program& program);

}  // namespace drawmark
