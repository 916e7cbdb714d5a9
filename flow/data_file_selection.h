#pragma once

#include "flow/continuation.h"
#include "flow/program.h"

namespace drawmark {

// Asks for the data file's name and probes it. Returns SelectionDone (AbortRequested tells
// whether the user gave up), or Restart / EndAtOnce when the error prompt said so.
Continuation SelectDataFile(Program& program);

}  // namespace drawmark
