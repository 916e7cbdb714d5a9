#pragma once

#include <string>
#include <vector>

namespace drawmark {

// The usage line of the command, for the program's help text.
extern const char kPrintCommandUsage[];

// drawmark print [--drawings N] [--reports LETTERS] [--printer PATH | -o -] DATAFILE, given
// the arguments after "print". Returns the exit status: 0 printed, 1 refused or failed, 2 a
// usage fault. Nothing goes to the terminal but the one line of a failure.
int RunPrintCommand(const std::vector<std::string>& arguments);

}  // namespace drawmark
