#pragma once

#include "flow/program.h"

namespace drawmark {

// Menu choice 1: the seven numbers of a drawing, confirmed and appended to the data file.
void EnterDrawing(Program& program);

}  // namespace drawmark
