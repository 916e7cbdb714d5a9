#pragma once

#include <string>
#include <vector>

#include "printout/command_line.h"

namespace drawmark::printout {

// What to say when the input is a drawing data file, not a printer stream: that it is one,
// and the command line that was probably meant, which prints its reports and reads them
// from a pipe with the same options. arguments: the command line as given.
std::string DataFileGivenMessage(const std::vector<std::string>& arguments, const Options& options);

// A word as a POSIX shell reads it back: in single quotes unless it holds only characters
// that need none; control bytes and bad UTF-8 shown as escapes.
std::string ShellWord(const std::string& word);

}  // namespace drawmark::printout
