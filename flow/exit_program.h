#pragma once

#include "flow/program.h"

namespace drawmark {

// The orderly end: ejects the last page and resets the printer when a page was printed in
// this run, then clears the screen. The caller then ends the run.
void ExitProgram(Program& program);

// The end without printer output: clear the screen.
void EndAtOnce(Program& program);

}  // namespace drawmark
