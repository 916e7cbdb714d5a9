#include "flow/error_handler.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "runtime/number_text.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// The errors the general prompt names; any other shows its number.
struct ErrorText {
    ErrorNumber number;
    std::string_view text;
};
constexpr std::array<ErrorText, 10> kErrorTexts{{
    {ErrorNumber::TypeMismatch, "Not a drawing file"},
    {ErrorNumber::BadFileMode, "Cannot add to this file"},
    {ErrorNumber::DeviceFault, "Printer not ready"},
    {ErrorNumber::OutOfPaper, "Printer not ready"},
    {ErrorNumber::FileNotFound, "File not found"},
    {ErrorNumber::DiskFull, "Disk full"},
    {ErrorNumber::TooManyFiles, "Too many files on disk"},
    {ErrorNumber::PermissionDenied, "Disk is write protected"},
    {ErrorNumber::DiskNotReady, "Disk not ready"},
    {ErrorNumber::PathNotFound, "Path not found"},
}};

// Why, on the second message row, for the refusals a user can only mend outside the program.
constexpr std::array<ErrorText, 2> kErrorReasons{{
    {ErrorNumber::TypeMismatch,
     "It holds digits or commas, as a CSV does: drawmark import reads a CSV history"},
    {ErrorNumber::BadFileMode,
     "Its lines end in LF only, or its data ends far before the file ends"},
}};

// After "N" at the new-file question, and for a path that was not found.
Continuation FileNotFoundPrompt(Console& console) {
    return NameRefusedPrompt(console, "File not found / File path invalid  -Press R=Retry A=Abort");
}

Continuation NewFileQuestion(Console& console) {
    constexpr std::string_view kQuestion = "Is this a new file?  -Enter Yes or No";
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text(kQuestion);
    console.EndLine();
    HighlightKeys(console, kQuestion, 'Y', 'N');
    if (WaitForOneOf(console, 'Y', 'N') == 'Y') {
        ClearMessageLine(console);
        return Continuation::Proceed;
    }
    return FileNotFoundPrompt(console);
}

Continuation DriveNotReady(Console& console) {
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text("Drive not ready  -Press any key to continue");
    console.EndLine();
    WaitForKey(console);
    ClearMessageLine(console);
    return Continuation::ProbeAgain;
}

Continuation GeneralPrompt(Console& console, int errorNumber) {
    const std::string message = ErrorMessage(errorNumber);
    ClearMessageLine(console);
    console.Locate(kMessageRow, kMessageColumn);
    console.Text(message);
    const auto reason = std::find_if(
        kErrorReasons.begin(), kErrorReasons.end(),
        [&](const ErrorText& entry) { return static_cast<int>(entry.number) == errorNumber; });
    if (reason != kErrorReasons.end()) {
        console.Locate(kSecondMessageRow, kMessageColumn);
        console.Text(reason->text);
    }
    HighlightKeys(console, message, 'R', 'A');
    if (WaitForOneOf(console, 'R', 'A') == 'R') {
        ClearMessageLine(console);
        ClearMessageLine(console, kSecondMessageRow);
        return Continuation::Restart;
    }
    return Continuation::Abort;
}

}  // namespace

Continuation NameRefusedPrompt(Console& console, std::string_view message) {
    ClearMessageLine(console);
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kNormalColour);
    console.Text(message);
    HighlightKeys(console, message, 'R', 'A');
    const char answer = WaitForOneOf(console, 'R', 'A');
    ClearMessageLine(console);
    return answer == 'R' ? Continuation::AskAgain : Continuation::Abort;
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

Continuation HandleError(Console& console, const RunTimeError& error, ErrorSource source) {
    if (source == ErrorSource::FileProbe) {
        switch (static_cast<ErrorNumber>(error.Number())) {
            case ErrorNumber::FileNotFound:
                return NewFileQuestion(console);
            case ErrorNumber::DiskNotReady:
                return DriveNotReady(console);
            case ErrorNumber::PathNotFound:
                return FileNotFoundPrompt(console);
            default:
                break;
        }
    }
    return GeneralPrompt(console, error.Number());
}

}  // namespace drawmark
