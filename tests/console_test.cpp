// The console's print rules and its line and number input.
#include "runtime/console.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

// Drives a Console on a scripted terminal and checks the cells, colours and cursor it leaves.
// Output tests place the cursor, print and read the screen back; input tests queue their keys
// first and then call the input method, which takes them from the terminal. Rows and columns count
// from 1.
struct ConsoleTest : ::testing::Test {
    ScriptedTerminal terminal;
    // Must stay below terminal: members are built in order of declaration, and the console is
    // given the terminal.
    Console console{terminal};

    const ScreenBuffer& Screen() const { return console.Buffer(); }
    std::pair<int, int> Cursor() const { return {Screen().cursorRow, console.Column()}; }
};

TEST_F(ConsoleTest, ItemsAndSeparators) {
    console.Locate(3, 1);
    console.Number(5);
    console.Number(-2);
    console.Text("AB");
    console.Number(3.5f);
    EXPECT_EQ(CellsAt(Screen(), 3, 1, 14), " 5 -2 AB 3.5  ");
    // A number prints as a sign place, its digits and a blank, so the four items fill 13 columns
    // and leave the cursor at 14. The next zone starts one column on, at 15; from a zone start the
    // call moves a full zone, to 29.
    console.Zone();
    EXPECT_EQ(Cursor(), std::make_pair(3, 15));
    console.Zone();
    EXPECT_EQ(Cursor(), std::make_pair(3, 29));
    console.Locate(3, 75);
    console.Zone();  // past the last zone: a new line
    EXPECT_EQ(Cursor(), std::make_pair(4, 1));
    console.Text("X");
    console.EndLine();
    EXPECT_EQ(Cursor(), std::make_pair(5, 1));
}

TEST_F(ConsoleTest, AnItemThatDoesNotFitStartsANewLineUnlessInColumnOne) {
    console.Locate(2, 76);
    console.Text("ABCDE");  // needs columns 76 to 80: fits
    EXPECT_EQ(CellsAt(Screen(), 2, 76, 5), "ABCDE");
    console.Locate(4, 77);
    console.Number(123);  // " 123 " needs five columns, four are left
    EXPECT_EQ(CellsAt(Screen(), 4, 77, 4), "    ");
    EXPECT_EQ(CellsAt(Screen(), 5, 1, 5), " 123 ");
    console.Locate(7, 1);
    console.Text(std::string(85, 'x'));  // longer than a line, from column 1: wraps
    EXPECT_EQ(CellsAt(Screen(), 7, 1, 80), std::string(80, 'x'));
    EXPECT_EQ(CellsAt(Screen(), 8, 1, 6), "xxxxx ");
}

TEST_F(ConsoleTest, Row24Column80DoesNotScrollButALineEndThereDoes) {
    console.Locate(1, 1);
    console.Text("top");
    console.Locate(24, 80);
    // The cell is filled but the move to a new line is held back, so row 1 keeps "top". EndLine in
    // row 24 does scroll: "bottom" moves up to row 23.
    console.Character(178);
    EXPECT_EQ(CellsAt(Screen(), 1, 1, 3), "top");
    EXPECT_EQ(Screen().At(24, 80).character, 178);
    console.Locate(24, 1);
    console.Text("bottom");
    console.EndLine();
    EXPECT_EQ(CellsAt(Screen(), 23, 1, 6), "bottom");
    EXPECT_EQ(CellsAt(Screen(), 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(Cursor(), std::make_pair(24, 1));
    EXPECT_EQ(CellsAt(Screen(), 25, 1, 80), std::string(80, ' ')) << "row 25 never scrolls in";
}

TEST_F(ConsoleTest, BlanksTakeTheirCountModuloTheLineWidth) {
    console.Locate(10, 1);
    // 83 modulo 80 is 3, so the cursor goes from column 1 to 4 and stays in row 10.
    console.Blanks(83);
    EXPECT_EQ(Cursor(), std::make_pair(10, 4));
}

TEST_F(ConsoleTest, LineInputEchoesInTheColourAndEdits) {
    // Backspace turns "ab" into "a", "c" makes it "ac", and Escape drops the whole answer. "C:X"
    // then loses its X to the second backspace and gains Y; the Up and F2 keys add nothing.
    terminal.AddKeys(Typed("ab") + keys::kUp + "\b" + "c" + keys::kEscape + Typed("C:X") +
                     keys::Function(2) + "\b" + "Y" + "\r");
    console.Locate(6, 38);
    console.Colour(15);
    EXPECT_EQ(console.LineInput(), "C:Y");
    ExpectText(Screen(), 6, 38, "C:Y", 15);
    EXPECT_EQ(CellsAt(Screen(), 6, 41, 2), "  ") << "erased characters leave blanks";
    EXPECT_EQ(Cursor(), std::make_pair(7, 1));
    EXPECT_TRUE(terminal.AtWait(0).cursorVisible);
    EXPECT_EQ(terminal.AtWait(0).cursorColumn, 38);
    EXPECT_FALSE(Screen().cursorVisible);
}

TEST_F(ConsoleTest, ALongAnswerRunsOnToTheNextRowAndIsKeptWhole) {
    // The answer has 62 characters: 43 fit in row 6 from column 38 and 19 run on into row 7, where
    // both backspaces take effect.
    const std::string answer = "C:" + std::string(60, 'n');
    terminal.AddKeys(Typed(answer) + "\b" + "\b" + Typed("zz\r"));
    console.Locate(6, 38);
    const std::string typed = console.LineInput();
    EXPECT_EQ(typed, answer.substr(0, 60) + "zz");
    EXPECT_EQ(CellsAt(Screen(), 6, 38, 43), typed.substr(0, 43));
    EXPECT_EQ(CellsAt(Screen(), 7, 1, 20), typed.substr(43) + " ");
}

TEST_F(ConsoleTest, LineInputStopsWhereTheScreenWouldScroll) {
    terminal.AddKeys(Typed(std::string(200, '7')) + "\r");
    // Columns 63 to 80 give 18 cells and row 24 gives 80, so 98 of the 200 digits are kept; the
    // rest are dropped, and Enter still ends the input.
    console.Locate(23, 63);
    EXPECT_EQ(console.LineInput().size(), 18u + 80u) << "the rest of row 23 and row 24";
}

TEST_F(ConsoleTest, NumberInputAsksAgainWithRedoFromStart) {
    // "12x" is no number and "1,2" is two values, so both are refused, while blanks around a
    // number are accepted. Each refusal uses one row for the answer and one for the message, and
    // the next answer starts in column 1, not at 51.
    terminal.AddKeys(Typed("12x\r") + Typed("1,2\r") + Typed(" -3.5 \r"));
    console.Locate(10, 51);
    EXPECT_EQ(console.NumberInput(), -3.5f);
    EXPECT_EQ(CellsAt(Screen(), 10, 51, 3), "12x");
    EXPECT_EQ(CellsAt(Screen(), 11, 1, 16), "?Redo from start");
    EXPECT_EQ(CellsAt(Screen(), 12, 1, 3), "1,2");
    EXPECT_EQ(CellsAt(Screen(), 13, 1, 16), "?Redo from start");
    EXPECT_EQ(CellsAt(Screen(), 14, 1, 6), " -3.5 ");
    EXPECT_EQ(Cursor(), std::make_pair(15, 1));
}

TEST_F(ConsoleTest, AnEmptyNumberAnswerIsZero) {
    // Enter alone is accepted without a second question, so a caller cannot tell it from a typed
    // 0.
    terminal.AddKeys(KeyList{"\r"});
    EXPECT_EQ(console.NumberInput(), 0.0f);
}

}  // namespace
}  // namespace drawmark::testing
