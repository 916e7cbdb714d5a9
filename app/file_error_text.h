#pragma once

#include <string>

#include "runtime/run_time_error.h"

namespace drawmark {

// What a run-time error of a file or the printer means, said as a command-line tool says it,
// without the interactive program's number; "file error" for any other.
std::string FileErrorText(int number);

// The reason the error carries from the system, or else FileErrorText of its number.
std::string FileErrorMeaning(const RunTimeError& error);

// "drawmark: NAME: meaning", the one line of a command that a file failed, the name and the
// meaning shown safely (ShownName).
std::string FileErrorLine(const std::string& name, const RunTimeError& error);

}  // namespace drawmark
