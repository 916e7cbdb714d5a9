#pragma once

#include <string>

#include "printout/escp_interpreter.h"

namespace drawmark::printout {

// Feeds the bytes of a file ("-": standard input) to the interpreter in pieces, then ends
// its input. Throws std::runtime_error with a one-line message when the file cannot be read.
void ReadPrinterStream(const std::string& path, EscpInterpreter& interpreter);

}  // namespace drawmark::printout
