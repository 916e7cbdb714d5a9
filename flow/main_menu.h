#pragma once

#include "flow/dialogue_state.h"
#include "runtime/console.h"

namespace drawmark {

// Draws the menu and waits for 1, 2, 3, 4 or 9; leaves it in MenuChoice and returns it.
float ShowMainMenu(Console& console, DialogueState& dialogue);

}  // namespace drawmark
