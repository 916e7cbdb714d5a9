#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace drawmark::testing {

// A pseudo-terminal of 80 columns and 25 rows: its master side, or -1.
int OpenTerminal();

// The program itself (DRAWMARK_BINARY) started in dir with the arguments: on the terminal
// whose master side is given (its controlling terminal), or without one with dir's files
// in (/dev/null), out and err. With fileSizeLimit, it may write no file larger than that.
pid_t StartProgram(const std::vector<std::string>& arguments, const TempDir& dir, int terminal = -1,
                   rlim_t fileSizeLimit = RLIM_INFINITY);

// Types the keys one by one, as a person would.
void TypeKeys(int terminal, std::string_view keys);

// Adds what the program shows to shown until text is in it, the terminal closes, or 10
// seconds pass; whether text is there.
bool ReadUntil(int terminal, std::string& shown, std::string_view text);

}  // namespace drawmark::testing
