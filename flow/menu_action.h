#pragma once

#include "flow/program.h"

namespace drawmark {

// What a choice of the menu does: 1 enters a drawing, 2 prints reports A and B, 3 and 4
// print reports C and D over the drawings loaded, loading them first when none are.
void RunMenuAction(Program& program, int choice);

}  // namespace drawmark
