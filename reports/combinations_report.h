#pragma once

#include "flow/program.h"

namespace drawmark {

// Menu choice 4: report D.
void PrintCombinationsReport(Program& program);
void ClearCombinationTables(Program& program);

}  // namespace drawmark
