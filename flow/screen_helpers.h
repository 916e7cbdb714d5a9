#pragma once

#include <cstdint>
#include <string>

#include "flow/dialogue_state.h"
#include "flow/screen_layout.h"
#include "runtime/console.h"

namespace drawmark {

inline constexpr std::uint8_t kBlock = 178;  // the dark-shade block of the frame

// Clears the screen and draws the frame and the title box; leaves colour 7.
void DrawTitleBanner(Console& console);
// Row 21 full of blocks.
void DrawSeparatorBar(Console& console);
// 77 blanks from row 22, column 3, in the current colour (also used for row 23).
void ClearMessageLine(Console& console, int row = kMessageRow);
// Empties KeyAnswer, waits for a key without echo and leaves it in KeyAnswer.
const std::string& WaitForKey(Console& console, DialogueState& dialogue);

// The two answer keys of a prompt on the message line, bright at their columns; leaves the
// normal colour.
void HighlightKeys(Console& console, char first, int firstColumn, char second, int secondColumn);
// Waits until the key is one of the two letters, in either case; returns the upper-case one.
char WaitForOneOf(Console& console, DialogueState& dialogue, char first, char second);

}  // namespace drawmark
