#pragma once

#include "runtime/console.h"

namespace drawmark {

// The two screens of every start: what the program does, and the disclaimer.
void ShowIntroduction(Console& console);
void ShowDisclaimer(Console& console);

}  // namespace drawmark
