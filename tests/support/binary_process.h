#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace drawmark::testing {

// The program itself (DRAWMARK_BINARY), started with arguments, its standard input read
// from inPath and its output and errors written to outPath and errPath (opened for writing,
// created when missing). With outFd, the output goes to that descriptor instead.
pid_t StartBinary(const std::vector<std::string>& arguments, const std::string& inPath,
                  const std::string& outPath, const std::string& errPath, int outFd = -1);
// Waits for it to end: its exit status, or 128 + the signal that ended it.
int WaitForExit(pid_t pid);

}  // namespace drawmark::testing
