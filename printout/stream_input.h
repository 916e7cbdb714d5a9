#pragma once

#include <optional>
#include <string>

#include "printout/escp_interpreter.h"
#include "printout/file_identity.h"

namespace drawmark::printout {

// Feeds the bytes of a file ("-": standard input) to the interpreter in pieces, then ends
// its input. Throws std::runtime_error with a one-line message when the file cannot be read.
// Returns the file read, standard input's included, when the system can tell.
std::optional<FileIdentity> ReadPrinterStream(const std::string& path,
                                              EscpInterpreter& interpreter);

}  // namespace drawmark::printout
