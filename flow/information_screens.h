#pragma once

#include "flow/program.h"

namespace drawmark {

// The two screens of every start: what the program does, and the disclaimer.
void ShowIntroduction(Program& program);
void ShowDisclaimer(Program& program);

}  // namespace drawmark
