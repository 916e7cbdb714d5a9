#pragma once

#include "flow/program.h"

namespace drawmark {

inline constexpr std::uint8_t kBlock = 178;  // the dark-shade block of the frame

// Clears the screen and draws the frame and the title box; leaves colour 7.
void DrawTitleBanner(Program& program);
// Row 21 full of blocks.
void DrawSeparatorBar(Program& program);
// 77 blanks from row 22, column 3, in the current colour (also used for row 23).
void ClearMessageLine(Program& program, int row = 22);
// Empties KeyAnswer, waits for a key without echo and leaves it in KeyAnswer.
void WaitForKey(Program& program);

}  // namespace drawmark
