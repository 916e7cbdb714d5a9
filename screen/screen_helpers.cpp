/*
 * Draws fixed parts of a text screen and waits for single keys, all through the caller's Console.
 * Each piece of text is sent right after a Locate, and the functions that switch to the bright
 * colour set the normal one again before they return.
 */
#include "screen/screen_helpers.h"

#include <string>

namespace drawmark {

void DrawTitleBanner(Console& console) {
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
    // The box is 4 + 8 + 4 = 16 cells wide, columns 33 to 48; the eight blanks at 37 to 44 are
    // then filled by the eight letters of the name.
    const std::string four(4, static_cast<char>(kBlock));
    console.Locate(2, 33);
    console.Text(four + std::string(8, ' ') + four);
    console.Locate(3, 33);
    console.Text(four + four + four + four);
    console.Colour(kBrightColour);
    console.Locate(2, 37);
    console.Text("DRAWMARK");
    console.Colour(kNormalColour);
}

void DrawSeparatorBar(Console& console) {
    console.Locate(21, 1);
    console.Text(std::string(80, static_cast<char>(kBlock)));
}

void ClearMessageLine(Console& console, int row) {
    console.Locate(row, kMessageColumn);
    console.Text(std::string(77, ' '));
}

std::string WaitForKey(Console& console) {
    return console.WaitKey();
}

int KeyColumn(std::string_view prompt, char key) {
    // The message before the dash may hold the letter too ("ERR # 24").
    const std::size_t dash = prompt.rfind('-');
    // In "ERR - R" the search for R starts at the dash, index 4, and finds index 6, not the R at
    // 1. The key must occur from there on.
    const std::size_t at = prompt.find(key, dash == std::string_view::npos ? 0 : dash);
    return kMessageColumn + static_cast<int>(at);
}

// Rewrites just the two letters, so the prompt must already stand on kMessageRow from
// kMessageColumn.
void HighlightKeys(Console& console, std::string_view prompt, char first, char second) {
    console.Colour(kBrightColour);
    for (const char key : {first, second}) {
        console.Locate(kMessageRow, KeyColumn(prompt, key));
        console.Text(std::string(1, key));
    }
    console.Colour(kNormalColour);
}

namespace {

// Takes an upper-case letter and matches both cases. The size test keeps out two-character keys
// such as Up, a NUL followed by 72, the code of 'H'.
bool Is(const std::string& key, char letter) {
    return key.size() == 1 && (key[0] == letter || key[0] == letter + ('a' - 'A'));
}

}  // namespace

char WaitForOneOf(Console& console, char first, char second) {
    for (;;) {
        const std::string key = WaitForKey(console);
        if (Is(key, first)) {
            return first;
        }
        if (Is(key, second)) {
            return second;
        }
    }
}

}  // namespace drawmark
