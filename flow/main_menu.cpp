#include "flow/main_menu.h"

#include "runtime/number_text.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// "9", or a key that compares as a string from "1" to "4".
bool IsMenuKey(const std::string& key) {
    return key == "9" || (key >= "1" && key <= "4");
}

}  // namespace

int ShowMainMenu(Console& console) {
    DrawTitleBanner(console);
    DrawSeparatorBar(console);
    console.Colour(kHeadingColour);
    console.Locate(7, 39);
    console.Text("MENU");
    console.Colour(kBrightColour);
    const struct {
        int row;
        const char* text;
    } entries[] = {
        {10, "1.  ENTER A NUMBER"},
        {11, "2.  PRINT REPORT - NUMBERS DRAWN (PATTERN / FREQUENCY / OVERDUE)"},
        {12, "3.  PRINT REPORT - PERFORMANCE OF PAIRED NUMBERS"},
        {13, "4.  PRINT REPORT - REPETITIVE COMBINATIONS OF 3+ NUMBERS"},
        {18, "9.  EXIT DRAWMARK"},
    };
    for (const auto& entry : entries) {
        console.Locate(entry.row, 9);
        console.Text(entry.text);
    }
    console.Locate(kMessageRow, kMessageColumn);
    console.Text("Press a number please");
    std::string key;
    do {
        key = WaitForKey(console);
    } while (!IsMenuKey(key));
    console.Colour(kNormalColour);
    ClearMessageLine(console);
    return static_cast<int>(TextToNumber(key));
}

}  // namespace drawmark
