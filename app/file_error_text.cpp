#include "app/file_error_text.h"

#include <array>

#include "runtime/shown_name.h"

namespace drawmark {

namespace {

struct ErrorMeaning {
    ErrorNumber number;
    const char* text;
};

constexpr std::array<ErrorMeaning, 14> kFileErrorMeanings{{
    {ErrorNumber::TypeMismatch,
     "not a drawing file (it holds digits or commas, as a CSV does); drawmark import reads a "
     "CSV history"},
    {ErrorNumber::BadFileMode,
     "cannot be added to safely (its lines end in LF only, or its data ends far before the "
     "file ends)"},
    {ErrorNumber::FileNotFound, "no such file"},
    {ErrorNumber::PathFileAccessError,
     "cannot be opened (a directory, not a regular file, or access denied)"},
    {ErrorNumber::PermissionDenied, "in use by another program, or write-protected"},
    {ErrorNumber::DiskFull, "disk full"},
    {ErrorNumber::BadFileName, "bad file name"},
    {ErrorNumber::PathNotFound, "path not found"},
    {ErrorNumber::DiskNotReady, "disk not ready"},
    {ErrorNumber::DeviceIoError, "device I/O error"},
    {ErrorNumber::InputPastEnd, "input past end (blanks after the last drawing)"},
    {ErrorNumber::DeviceTimeout, "the printer took nothing for 10 seconds"},
    {ErrorNumber::DeviceFault, "printer not ready (cannot be opened or written)"},
    {ErrorNumber::OutOfPaper, "out of paper (no space left)"},
}};

}  // namespace

std::string FileErrorText(int number) {
    for (const ErrorMeaning& meaning : kFileErrorMeanings) {
        if (static_cast<int>(meaning.number) == number) {
            return meaning.text;
        }
    }
    return "file error";
}

std::string FileErrorMeaning(const RunTimeError& error) {
    return error.Reason().empty() ? FileErrorText(error.Number()) : error.Reason();
}

std::string FileErrorLine(const std::string& name, const RunTimeError& error) {
    // The system's reason may quote a name too (the folder that does not exist).
    return "drawmark: " + ShownName(name) + ": " + ShownName(FileErrorMeaning(error));
}

}  // namespace drawmark
