#pragma once

#include <string>

namespace drawmark {

// What a run-time error of a file or the printer means, said as a command-line tool says it,
// without the interactive program's number; "file error" for any other.
std::string FileErrorText(int number);

}  // namespace drawmark
