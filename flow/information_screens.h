#pragma once

#include "flow/dialogue_state.h"
#include "runtime/console.h"

namespace drawmark {

// The two screens of every start: what the program does, and the disclaimer.
void ShowIntroduction(Console& console, DialogueState& dialogue);
void ShowDisclaimer(Console& console, DialogueState& dialogue);

}  // namespace drawmark
