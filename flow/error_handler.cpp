#include "flow/error_handler.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "flow/screen_helpers.h"
#include "runtime/number_text.h"

namespace drawmark {

namespace {

// The errors the general prompt names; any other shows its number.
struct ErrorText {
    ErrorNumber number;
    std::string_view text;
};
constexpr std::array<ErrorText, 8> kErrorTexts{{
    {ErrorNumber::DeviceFault, "Printer not ready"},
    {ErrorNumber::OutOfPaper, "Printer not ready"},
    {ErrorNumber::FileNotFound, "File not found"},
    {ErrorNumber::DiskFull, "Disk full"},
    {ErrorNumber::TooManyFiles, "Too many files on disk"},
    {ErrorNumber::PermissionDenied, "Disk is write protected"},
    {ErrorNumber::DiskNotReady, "Disk not ready"},
    {ErrorNumber::PathNotFound, "Path not found"},
}};

bool Is(const std::string& key, char letter) {
    return key.size() == 1 && (key[0] == letter || key[0] == letter + ('a' - 'A'));
}

void Highlight(Console& console, int row, int column, const char* letter) {
    console.Locate(row, column);
    console.Text(letter);
}

// Waits until the key is one of the two letters; returns the upper-case one.
char WaitForOneOf(Program& program, char first, char second) {
    for (;;) {
        WaitForKey(program);
        if (Is(program.state.dialogue.KeyAnswer, first)) {
            return first;
        }
        if (Is(program.state.dialogue.KeyAnswer, second)) {
            return second;
        }
    }
}

// After "N" at the new-file question, and for a path that was not found.
Continuation FileNotFoundPrompt(Program& program) {
    Console& console = program.console;
    ClearMessageLine(program);
    console.Locate(22, 3);
    console.Colour(7);
    console.Text("File not found / File path invalid  -Press R=Retry A=Abort");
    console.Colour(15);
    Highlight(console, 22, 46, "R");
    Highlight(console, 22, 54, "A");
    console.Colour(7);
    if (WaitForOneOf(program, 'R', 'A') == 'R') {
        ClearMessageLine(program);
        return Continuation::AskAgain;
    }
    program.state.dialogue.AbortRequested = true;
    ClearMessageLine(program);
    return Continuation::SelectionDone;
}

Continuation NewFileQuestion(Program& program) {
    Console& console = program.console;
    program.state.dialogue.KeyAnswer.clear();
    console.Locate(22, 3);
    console.Colour(7);
    console.Text("Is this a new file?  -Enter Yes or No");
    console.EndLine();
    console.Colour(15);
    Highlight(console, 22, 31, "Y");
    Highlight(console, 22, 38, "N");
    console.Colour(7);
    if (WaitForOneOf(program, 'Y', 'N') == 'Y') {
        ClearMessageLine(program);
        return Continuation::SelectionDone;
    }
    return FileNotFoundPrompt(program);
}

Continuation DriveNotReady(Program& program) {
    Console& console = program.console;
    console.Locate(22, 3);
    console.Colour(7);
    console.Text("Drive not ready  -Press any key to continue");
    console.EndLine();
    WaitForKey(program);
    ClearMessageLine(program);
    return Continuation::ProbeAgain;
}

Continuation GeneralPrompt(Program& program, int errorNumber) {
    Console& console = program.console;
    ClearMessageLine(program);
    console.Locate(22, 3);
    console.Text(ErrorMessage(errorNumber));
    console.Colour(15);
    Highlight(console, 22, 36, "R");
    Highlight(console, 22, 45, "A");
    console.Colour(7);
    if (WaitForOneOf(program, 'R', 'A') == 'R') {
        ClearMessageLine(program);
        return Continuation::Restart;
    }
    if (program.state.dialogue.AbortRequested) {
        return Continuation::EndAtOnce;
    }
    program.state.dialogue.AbortRequested = true;
    return Continuation::AbortCheck;
}

}  // namespace

std::string ErrorMessage(int errorNumber) {
    std::string text;
    const auto known = std::find_if(kErrorTexts.begin(), kErrorTexts.end(),
                                    [&](const ErrorText& entry) {
                                        return static_cast<int>(entry.number) == errorNumber;
                                    });
    if (known != kErrorTexts.end()) {
        text = known->text;
    } else {
        text = "ERR #" + NumberToText(static_cast<float>(errorNumber));
    }
    text.resize(std::max<std::size_t>(text.size(), 25), ' ');
    return text + "-Press  R=Retry  A=Abort";
}

Continuation HandleError(Program& program, const RunTimeError& error, ErrorSource source) {
    if (source == ErrorSource::FileProbe) {
        switch (static_cast<ErrorNumber>(error.Number())) {
            case ErrorNumber::FileNotFound:
                return NewFileQuestion(program);
            case ErrorNumber::DiskNotReady:
                return DriveNotReady(program);
            case ErrorNumber::PathNotFound:
                return FileNotFoundPrompt(program);
            default:
                break;
        }
    }
    return GeneralPrompt(program, error.Number());
}

}  // namespace drawmark
