#include "drawings/drawing_entry.h"

#include <array>
#include <string>
#include <string_view>

#include "drawings/drawing_check.h"
#include "drawings/drawing_file.h"
#include "drawings/lottery_shape.h"
#include "runtime/number_text.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

constexpr int kFirstPromptRow = 9;
constexpr int kPromptColumn = 27;
constexpr int kAnswerColumn = 51;
constexpr int kEchoRow = 17;

// Each prompt is its label and ten blanks, which wipe out an earlier answer at column 51.
constexpr const char* kPrompts[kMarks] = {
    "Enter 1st lotto number:          ", "Enter 2nd lotto number:          ",
    "Enter 3rd lotto number:          ", "Enter 4th lotto number:          ",
    "Enter 5th lotto number:          ", "Enter 6th lotto number:          ",
    "Enter bonus number    :          ",
};

// The number a typed value names: v - 1 rounded, halves away from zero, plus 1.
int NumberOf(float value) {
    return RoundToWhole(value - 1) + 1;
}

// Greater than 0 and less than 50, and naming one of the 49 numbers: 0.5 or 49.5 would
// pass the range alone but mark no cell.
bool IsValidEntry(float value) {
    if (!(value > 0 && value < kNumbers + 1)) {
        return false;
    }
    const int number = NumberOf(value);
    return number >= 1 && number <= kNumbers;
}

// 7 shows as "7", 23 as "23"; a longer text such as " 3.5" keeps its leading blank.
std::string EchoText(float value) {
    std::string text = NumberToText(value);
    if (text.size() == 2) {
        text.erase(0, 1);
    }
    if (text.size() == 3) {
        text.erase(0, 1);
    }
    return text;
}

// The seven values as typed.
using EnteredValues = std::array<float, kMarks>;

void ReadNumbers(Console& console, EnteredValues& values) {
    for (int i = 0; i < kMarks; ++i) {
        const int row = kFirstPromptRow + i;
        for (;;) {
            console.Locate(row, kPromptColumn);
            console.Colour(kNormalColour);
            console.Text(kPrompts[i]);
            console.Colour(kBrightColour);
            console.Locate(row, kAnswerColumn);
            const float value = console.NumberInput();
            values[static_cast<std::size_t>(i)] = value;
            if (IsValidEntry(value)) {
                ClearMessageLine(console);
                break;
            }
            console.Locate(kMessageRow, kMessageColumn);
            console.Text("Invalid number  -Retry");
        }
    }
}

void ShowEcho(Console& console, const EnteredValues& values) {
    console.Locate(kEchoRow, kPromptColumn);
    console.Colour(kNormalColour);
    console.Text("The numbers are       : ");
    console.Colour(kBrightColour);
    for (std::size_t i = 0; i < kMarks; ++i) {
        if (i > 0) {
            console.Text("-");
        }
        console.Text(EchoText(values[i]));
    }
    console.EndLine();
}

// True for Y, false for N; other keys are ignored.
bool Confirmed(Console& console) {
    constexpr std::string_view kQuestion = "Verify if the numbers are correct  -Press  Y=Yes  N=No";
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text(kQuestion);
    HighlightKeys(console, kQuestion, 'Y', 'N');
    return WaitForOneOf(console, 'Y', 'N') == 'Y';
}

// The numbers the typed values name; every value was checked to name one of the 49.
DrawingNumbers NumbersOf(const EnteredValues& values) {
    DrawingNumbers numbers;
    for (std::size_t i = 0; i < values.size(); ++i) {
        numbers[i] = NumberOf(values[i]);
    }
    return numbers;
}

}  // namespace

void EnterDrawing(Console& console, FileSystem& files, const Session& session) {
    for (;;) {
        DrawTitleBanner(console);
        DrawSeparatorBar(console);
        EnteredValues values{};
        ReadNumbers(console, values);
        ShowEcho(console, values);
        if (!Confirmed(console)) {
            continue;
        }
        ClearMessageLine(console);
        const DrawingCheck drawing = CheckDrawing(NumbersOf(values));
        if (!drawing.Valid()) {
            console.Locate(kMessageRow, kMessageColumn);
            console.Colour(kBrightColour);
            console.Text("You have two or more identical numbers  -Press any key to continue");
            console.Colour(kNormalColour);
            WaitForKey(console);
            continue;
        }
        AppendDrawingLine(files, session.DataFileName, drawing.cells);
        return;
    }
}

}  // namespace drawmark
