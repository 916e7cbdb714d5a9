#pragma once

#include <string>

#include "runtime/screen_buffer.h"

namespace drawmark {

// The bytes that bring a terminal from the screen it shows to the screen wanted: only the
// cells that differ, each run of adjacent changed cells of a row after one cursor move, a
// colour sequence only where the colour changes, code page 437 as UTF-8, and the cursor
// shown (and placed) only while wanted.cursorVisible. The cursor fields of shown tell where
// the terminal's cursor stands and whether it is visible.
//
// With fullRedraw, what the terminal shows is unknown (a resize, a continue after a stop):
// the screen is cleared and every non-blank cell sent. Afterwards the terminal shows wanted.
// Only the written rows are sent, so that a terminal of kSmallestTerminalRows keeps its
// last row. The terminal is expected with automatic wrap off and a black background.
std::string RenderScreen(const ScreenBuffer& shown, const ScreenBuffer& wanted, bool fullRedraw);

// The smallest terminal that shows every cell ever written: row 25 is not needed.
inline constexpr int kSmallestTerminalColumns = ScreenBuffer::kColumns;
inline constexpr int kSmallestTerminalRows = ScreenBuffer::kWrittenRows;

// The notice shown instead of the screen while the terminal is smaller than that; the keys
// typed meanwhile are dropped, and it says so.
std::string TooSmallNotice(int columns, int rows);

}  // namespace drawmark
