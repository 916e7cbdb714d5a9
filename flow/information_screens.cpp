#include "flow/information_screens.h"

#include <string>

#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

struct PlacedLine {
    int row;
    int column;
    const char* text;
};

void WriteLines(Console& console, std::initializer_list<PlacedLine> lines) {
    for (const PlacedLine& line : lines) {
        console.Locate(line.row, line.column);
        console.Text(line.text);
        console.EndLine();
    }
}

}  // namespace

void ShowIntroduction(Console& console) {
    console.Clear();
    DrawTitleBanner(console);
    WriteLines(
        console,
        {
            {4, 6, "DRAWMARK lets you save drawn lottery numbers on disk for future"},
            {5, 4, "reference.  It also provides you with the ability to print different"},
            {6, 4, "reports analysing your numbers in four different ways."},
            {8, 6, "The first time you run DRAWMARK, you must create a disk file by"},
            {9, 4, "identifying the drive and the file name that you want to use and then"},
            {10, 4, "entering your first lotto number.  Subsequent lotto numbers can be added"},
            {11, 4, "to this same file for subsequent drawings.  Reports can be run at will"},
            {12, 4, "for all of the accumulated drawings (MAX 200) or for the last 200 or"},
            {13, 4, "less drawings depending on the number chosen by you."},
            {17, 6, "Lotteries of seven selections (6 regular and 1 bonus number) can be"},
            {18, 4, "entered.  The numbers must be between 1 and 49."},
            {20, 6, "An Epson compatible printer is required."},
            {22, 6, "Press any key to continue."},
        });
    WaitForKey(console);
}

void ShowDisclaimer(Console& console) {
    DrawTitleBanner(console);
    console.Colour(kHeadingColour);
    console.Locate(8, 36);
    console.Text("DISCLAIMER");
    console.Colour(kNormalColour);
    WriteLines(
        console,
        {
            {10, 6, "The user accepts this program as is, with no warranty.  Zorvex Data"},
            {11, 4, "Processing Systems Inc will not be responsible for damages resulting from"},
            {12, 4, "the use or the inability to use this program."},
            {14, 6, "Press any key to continue."},
        });
    console.Locate(22, 1);
    console.Text(std::string(80, static_cast<char>(kBlock)));
    WaitForKey(console);
}

}  // namespace drawmark
