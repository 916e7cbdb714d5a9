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

// After "N" at the new-file question, and for a path that was not found.
Continuation FileNotFoundPrompt(Console& console, DialogueState& dialogue) {
    return NameRefusedPrompt(console, dialogue,
                             "File not found / File path invalid  -Press R=Retry A=Abort", 46, 54);
}

Continuation NewFileQuestion(Console& console, DialogueState& dialogue) {
    dialogue.KeyAnswer.clear();
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text("Is this a new file?  -Enter Yes or No");
    console.EndLine();
    HighlightKeys(console, 'Y', 31, 'N', 38);
    if (WaitForOneOf(console, dialogue, 'Y', 'N') == 'Y') {
        ClearMessageLine(console);
        return Continuation::SelectionDone;
    }
    return FileNotFoundPrompt(console, dialogue);
}

Continuation DriveNotReady(Console& console, DialogueState& dialogue) {
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text("Drive not ready  -Press any key to continue");
    console.EndLine();
    WaitForKey(console, dialogue);
    ClearMessageLine(console);
    return Continuation::ProbeAgain;
}

Continuation GeneralPrompt(Console& console, DialogueState& dialogue, int errorNumber) {
    ClearMessageLine(console);
    console.Locate(kMessageRow, kMessageColumn);
    console.Text(ErrorMessage(errorNumber));
    HighlightKeys(console, 'R', 36, 'A', 45);
    if (WaitForOneOf(console, dialogue, 'R', 'A') == 'R') {
        ClearMessageLine(console);
        return Continuation::Restart;
    }
    if (dialogue.AbortRequested) {
        return Continuation::EndAtOnce;
    }
    dialogue.AbortRequested = true;
    return Continuation::AbortCheck;
}

}  // namespace

Continuation NameRefusedPrompt(Console& console, DialogueState& dialogue, std::string_view message,
                               int retryColumn, int abortColumn) {
    ClearMessageLine(console);
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text(message);
    HighlightKeys(console, 'R', retryColumn, 'A', abortColumn);
    if (WaitForOneOf(console, dialogue, 'R', 'A') == 'R') {
        ClearMessageLine(console);
        return Continuation::AskAgain;
    }
    dialogue.AbortRequested = true;
    ClearMessageLine(console);
    return Continuation::SelectionDone;
}

std::string ErrorMessage(int errorNumber) {
    std::string text;
    const auto known = std::find_if(
        kErrorTexts.begin(), kErrorTexts.end(),
        [&](const ErrorText& entry) { return static_cast<int>(entry.number) == errorNumber; });
    if (known != kErrorTexts.end()) {
        text = known->text;
    } else {
        text = "ERR #" + NumberToText(static_cast<float>(errorNumber));
    }
    text.resize(std::max<std::size_t>(text.size(), 25), ' ');
    return text + "-Press  R=Retry  A=Abort";
}

Continuation HandleError(Console& console, DialogueState& dialogue, const RunTimeError& error,
                         ErrorSource source) {
    if (source == ErrorSource::FileProbe) {
        switch (static_cast<ErrorNumber>(error.Number())) {
            case ErrorNumber::FileNotFound:
                return NewFileQuestion(console, dialogue);
            case ErrorNumber::DiskNotReady:
                return DriveNotReady(console, dialogue);
            case ErrorNumber::PathNotFound:
                return FileNotFoundPrompt(console, dialogue);
            default:
                break;
        }
    }
    return GeneralPrompt(console, dialogue, error.Number());
}

}  // namespace drawmark
