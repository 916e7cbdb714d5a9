#pragma once

#include <span>

#include "app/argument_reader.h"

namespace drawmark {

// The options drawmark print takes, for the one argument reader.
std::span<const OptionSpec> PrintCommandOptions();

// drawmark print [--drawings N] [--reports LETTERS] [--printer PATH | -o -] DATAFILE, given
// the arguments after "print" as read against PrintCommandOptions. Returns the exit status:
// 0 printed, 1 refused or failed, 2 a usage fault. Nothing goes to the terminal but the one
// line of a failure.
int RunPrintCommand(const Arguments& arguments);

}  // namespace drawmark
