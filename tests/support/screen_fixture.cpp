/*
 * Writes screens out as text for comparison with stored fixtures, and finds screens of a run by
 * the text they show. The searches rest on Shows: the free functions look through the screens at a
 * scripted terminal's key waits, while RecordedRun looks through the frames its RecordingTerminal
 * stored, so Run has to come before them. When a search for a single screen fails, it records a
 * test failure and returns a default-constructed screen, so the test carries on.
 */
#include "support/screen_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/run_program.h"
#include "support/fixture_file.h"
#include "support/screen_checks.h"

namespace drawmark::testing {

namespace {

// Colours without a letter of their own share '?', so a fixture cannot tell one of them from
// another.
char ColourLetter(int colour) {
    switch (colour) {
        case 7:
            return '.';
        case 9:
            return 'B';
        case 15:
            return 'W';
        case 31:
            return 'F';
        default:
            return '?';
    }
}

// Pads to two digits, so row 7 gives " 7 |", as wide as the ruler's margin. The row must have at
// most two digits, or the unsigned subtraction would wrap round.
std::string RowLabel(int row) {
    std::string label = std::to_string(row);
    return std::string(2 - label.size(), ' ') + label + " |";
}

std::string Ruler() {
    std::string tens = "   |";
    std::string units = "   |";
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
        // The tens digit stands only over columns that are multiples of ten: column 20 has '2'
        // here and '0' in the line below.
        tens += column % 10 == 0 ? static_cast<char>('0' + column / 10) : ' ';
        units += static_cast<char>('0' + column % 10);
    }
    return tens + "\n" + units + "\n";
}

std::filesystem::path FixturePath(std::string_view name) {
    // The name is given without its extension: "menu" leads to screens/menu.txt under the test
    // data directory.
    return std::filesystem::path(DRAWMARK_TEST_DATA) / "screens" / (std::string(name) + ".txt");
}

// The rows (counted from 1, as in the fixture) on which the two texts differ.
std::string DifferentLines(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    std::string lines;
    for (;;) {
        const bool more = static_cast<bool>(std::getline(left, l));
        // The right side is read before more is looked at, so both texts advance in each round and
        // the loop ends only when both have run out.
        if (!static_cast<bool>(std::getline(right, r)) && !more) {
            break;
        }
        if (l != r) {
            lines += "\n  expected: " + l + "\n  actual:   " + r;
        }
        // At the end of its text getline leaves the string untouched; without clearing, the
        // shorter text's last line would be compared again. Cleared, a missing line counts as an
        // empty one.
        l.clear();
        r.clear();
    }
    return lines;
}

}  // namespace

std::string ScreenFixtureText(const ScreenBuffer& screen) {
    std::string text = Ruler();
    for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
        text += RowLabel(row) + screen.RowText(row) + "\n";
    }
    text += "colours: . 7 normal, W 15 bright, B 9 heading, F 31 blinking\n";
    text += Ruler();
    for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
        text += RowLabel(row);
        for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
            text += ColourLetter(screen.At(row, column).colour);
        }
        text += "\n";
    }
    // A hidden cursor's position is left out, so it cannot make two screens differ.
    if (screen.cursorVisible) {
        text += "cursor: row " + std::to_string(screen.cursorRow) + ", column " +
                std::to_string(screen.cursorColumn) + "\n";
    } else {
        text += "cursor: hidden\n";
    }
    return text;
}

::testing::AssertionResult MatchesScreen(std::string_view name, const ScreenBuffer& screen) {
    return MatchesFixtureFile(FixturePath(name), ScreenFixtureText(screen), "screen fixture",
                              "the screen's description", DifferentLines);
}

bool Shows(const ScreenBuffer& screen, int row, int column, std::string_view text) {
    // Text that would run past column 80 does not match, because CellsAt returns fewer characters
    // than it has.
    return CellsAt(screen, row, column, text.size()) == text;
}

std::vector<std::size_t> WaitsShowing(const ScriptedTerminal& terminal, int row, int column,
                                      std::string_view text) {
    std::vector<std::size_t> waits;
    for (std::size_t k = 0; k < terminal.Waits(); ++k) {
        if (Shows(terminal.AtWait(k), row, column, text)) {
            waits.push_back(k);
        }
    }
    return waits;
}

namespace {

// ADD_FAILURE does not end the test, so the caller still needs a screen to refer to. The static
// one outlives the call.
const ScreenBuffer& NoScreen(const Shown& what, const std::string& why) {
    ADD_FAILURE() << why << " \"" << what.text << "\" at row " << what.row << ", column "
                  << what.column;
    static const ScreenBuffer empty;
    return empty;
}

}  // namespace

const ScreenBuffer& WaitShowing(const ScriptedTerminal& terminal, const Shown& what,
                                std::size_t nth) {
    const std::vector<std::size_t> waits = WaitsShowing(terminal, what.row, what.column, what.text);
    // nth counts from 0: with nth 2 and two matching waits the search fails, and the message says
    // fewer than 3.
    if (nth >= waits.size()) {
        return NoScreen(what, "fewer than " + std::to_string(nth + 1) + " key waits showed");
    }
    return terminal.AtWait(waits[nth]);
}

const ScreenBuffer& WaitShowingAfter(const ScriptedTerminal& terminal, const Shown& after,
                                     const Shown& what) {
    const std::vector<std::size_t> before =
        WaitsShowing(terminal, after.row, after.column, after.text);
    if (before.empty()) {
        return NoScreen(after, "no key wait showed");
    }
    for (std::size_t k : WaitsShowing(terminal, what.row, what.column, what.text)) {
        // Strictly later than the first match of after: if that is wait 2 and what shows at waits
        // 2 and 4, the answer is wait 4.
        if (k > before.front()) {
            return terminal.AtWait(k);
        }
    }
    return NoScreen(what, "after \"" + after.text + "\" no key wait showed");
}

void RecordingTerminal::Show(const ScreenBuffer& screen) {
    // Stores a copy, so later drawing on the same buffer leaves the frame as it was. Growing the
    // vector can move the frames, so references from Showing and ShowingAfter should not be kept
    // across a further Show.
    frames_.push_back(screen);
    ScriptedTerminal::Show(screen);
}

// platform_ is declared after machine and terminal, so both are already constructed when it is set
// up from them. Keep that order.
RecordedRun::RecordedRun(KeyList keys)
    : terminal(std::move(keys)),
      platform_{terminal, machine.printer, machine.files, machine.clock} {}

int RecordedRun::Run(bool mayRunOut) {
    if (mayRunOut) {
        terminal.AllowRunningOut();
    }
    const int status = RunDrawmark(platform_);
    // An expectation, not an assertion, so the status is still returned when the check on the keys
    // fails.
    EXPECT_TRUE(KeysLasted(terminal));
    return status;
}

std::vector<std::size_t> RecordedRun::FramesShowing(int row, int column,
                                                    std::string_view text) const {
    std::vector<std::size_t> frames;
    // Counts calls of Show, not distinct screens: the same screen shown twice gives two indices,
    // which matters for nth in Showing.
    for (std::size_t k = 0; k < terminal.Frames().size(); ++k) {
        if (Shows(terminal.Frames()[k], row, column, text)) {
            frames.push_back(k);
        }
    }
    return frames;
}

const ScreenBuffer& RecordedRun::Showing(int row, int column, std::string_view text,
                                         std::size_t nth) const {
    const std::vector<std::size_t> frames = FramesShowing(row, column, text);
    if (nth >= frames.size()) {
        ADD_FAILURE() << "the run showed \"" << text << "\" at row " << row << ", column " << column
                      << " " << frames.size() << " times, not " << nth + 1;
        static const ScreenBuffer empty;
        return empty;
    }
    return terminal.Frames()[frames[nth]];
}

const ScreenBuffer& RecordedRun::ShowingAfter(const Shown& after, const Shown& what) const {
    const std::vector<std::size_t> before = FramesShowing(after.row, after.column, after.text);
    if (before.empty()) {
        ADD_FAILURE() << "the run never showed \"" << after.text << "\" at row " << after.row
                      << ", column " << after.column;
    } else {
        for (std::size_t k : FramesShowing(what.row, what.column, what.text)) {
            // As with key waits, the frame that first shows after does not count itself, even if
            // it shows what as well.
            if (k > before.front()) {
                return terminal.Frames()[k];
            }
        }
        ADD_FAILURE() << "after \"" << after.text << "\" the run never showed \"" << what.text
                      << "\" at row " << what.row << ", column " << what.column;
    }
    // Reached from both failures, after never shown or what not shown later; each has already
    // recorded its own message.
    static const ScreenBuffer empty;
    return empty;
}

}  // namespace drawmark::testing
