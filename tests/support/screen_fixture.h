#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform.h"
#include "runtime/screen_buffer.h"
#include "support/harness.h"

namespace drawmark::testing {

// A whole screen as text a reader can check by eye (tests/data/screens/README.md): a column
// ruler, the 25 rows (code page 437 shown as UTF-8), a colour map of one character per cell
// ('.' 7, 'W' 15, 'B' 9, 'F' 31 blinking, '?' any other) and the cursor.
std::string ScreenFixtureText(const ScreenBuffer& screen);

// Compares a screen with tests/data/screens/NAME.txt. A missing fixture writes
// NAME.txt.candidate beside it, a mismatch writes NAME.txt-ACTUAL; both fail.
::testing::AssertionResult MatchesScreen(std::string_view name, const ScreenBuffer& screen);

// Text at a place of the screen, by which a screen is found.
struct Shown {
    int row;
    int column;
    std::string text;
};

// Whether the screen shows text at the row and column (blocks written as '#').
bool Shows(const ScreenBuffer& screen, int row, int column, std::string_view text);

// The key waits whose screen shows text at the row and column, in order.
std::vector<std::size_t> WaitsShowing(const ScriptedTerminal& terminal, int row, int column,
                                      std::string_view text);

// The screen of the nth (from 0) key wait that shows what; fails the test and gives an empty
// screen when there is none.
const ScreenBuffer& WaitShowing(const ScriptedTerminal& terminal, const Shown& what,
                                std::size_t nth = 0);
// The screen of the first key wait that shows what after the first one that showed after.
const ScreenBuffer& WaitShowingAfter(const ScriptedTerminal& terminal, const Shown& after,
                                     const Shown& what);

// A scripted terminal that also keeps every screen it was shown, between key waits too
// (progress notices, screens shown while the printer works).
class RecordingTerminal : public ScriptedTerminal {
  public:
    using ScriptedTerminal::ScriptedTerminal;
    void Show(const ScreenBuffer& screen) override;
    const std::vector<ScreenBuffer>& Frames() const { return frames_; }

  private:
    std::vector<ScreenBuffer> frames_;
};

// A whole run of the program with every screen it showed kept, found again by what it shows.
class RecordedRun {
  public:
    explicit RecordedRun(KeyList keys);

    // Runs the program to its end; with mayRunOut, running out of keys ends it quietly.
    int Run(bool mayRunOut = false);

    // The indices of the shown screens that show text at the row and column, in order.
    std::vector<std::size_t> FramesShowing(int row, int column, std::string_view text) const;
    // The nth (from 0) shown screen that shows text at the row and column; fails the test
    // and gives an empty screen when there is none.
    const ScreenBuffer& Showing(int row, int column, std::string_view text,
                                std::size_t nth = 0) const;
    // The first shown screen that shows what, after the first one that showed after.
    const ScreenBuffer& ShowingAfter(const Shown& after, const Shown& what) const;

    TestMachine machine;  // data files, printer and clock; its own terminal is not used
    RecordingTerminal terminal;

  private:
    Platform platform_;
};

}  // namespace drawmark::testing
