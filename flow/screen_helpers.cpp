#include "flow/screen_helpers.h"

#include <string>

namespace drawmark {

void DrawTitleBanner(Program& program) {
    Console& console = program.console;
    console.Clear();
    // One cell at a time, cursor placed before each, down to row 24 column 80, which must
    // not scroll the screen.
    for (int column = 1; column <= 80; ++column) {
        console.Locate(1, column);
        console.Character(kBlock);
    }
    for (int row = 2; row <= 23; ++row) {
        console.Locate(row, 1);
        console.Character(kBlock);
        console.Locate(row, 80);
        console.Character(kBlock);
    }
    for (int column = 1; column <= 80; ++column) {
        console.Locate(24, column);
        console.Character(kBlock);
    }
    const std::string four(4, static_cast<char>(kBlock));
    console.Locate(2, 33);
    console.Text(four + std::string(8, ' ') + four);
    console.Locate(3, 33);
    console.Text(four + four + four + four);
    console.Colour(15);
    console.Locate(2, 37);
    console.Text("DRAWMARK");
    console.Colour(7);
}

void DrawSeparatorBar(Program& program) {
    program.console.Locate(21, 1);
    program.console.Text(std::string(80, static_cast<char>(kBlock)));
}

void ClearMessageLine(Program& program, int row) {
    program.console.Locate(row, 3);
    program.console.Text(std::string(77, ' '));
}

void WaitForKey(Program& program) {
    program.state.dialogue.KeyAnswer.clear();
    program.state.dialogue.KeyAnswer = program.console.WaitKey();
}

}  // namespace drawmark
