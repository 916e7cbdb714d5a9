#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fakes/temp_dir.h"
#include "support/binary_process.h"

namespace drawmark::testing {

// The names of the files and folders in dir, sorted: taken before and after a run, they
// show that a refused command wrote nothing, not even a temporary file.
std::vector<std::string> FileNames(const TempDir& dir);

// A refusal of the command: the status, nothing on standard output and one line that names
// what is wrong; a usage fault (status 2) as "drawmark COMMAND: ..." pointing to the
// command's help, any other as "drawmark: ...".
void ExpectOneLineRefusal(const BinaryOutcome& outcome, std::string_view command, int status,
                          std::string_view named);

}  // namespace drawmark::testing
