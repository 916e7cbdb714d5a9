#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/console.h"
#include "screen/screen_layout.h"

namespace drawmark {

inline constexpr std::uint8_t kBlock = 178;  // the dark-shade block of the frame

// Clears the screen and draws the frame and the title box; leaves colour 7.
void DrawTitleBanner(Console& console);
// Row 21 full of blocks.
void DrawSeparatorBar(Console& console);
// 77 blanks from row 22, column 3, in the current colour (also used for row 23).
void ClearMessageLine(Console& console, int row = kMessageRow);
// Waits for a key without echo.
std::string WaitForKey(Console& console);

// The column of an answer key in a prompt shown on the message line: the first of its
// capital letters after the message's last dash ("-Press  R=Retry  A=Abort").
int KeyColumn(std::string_view prompt, char key);
// The two answer keys of a prompt already on the message line, bright at their columns;
// leaves the normal colour.
void HighlightKeys(Console& console, std::string_view prompt, char first, char second);
// Waits until the key is one of the two letters, in either case; returns the upper-case one.
char WaitForOneOf(Console& console, char first, char second);

}  // namespace drawmark
