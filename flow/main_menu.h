#pragma once

#include "runtime/console.h"

namespace drawmark {

// Draws the menu and waits for 1, 2, 3, 4 or 9; returns it.
int ShowMainMenu(Console& console);

}  // namespace drawmark
