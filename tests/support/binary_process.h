#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "fakes/temp_dir.h"

namespace drawmark::testing {

// The program's path and the arguments as an argv for exec: the pointers stay good while
// this lives.
class BinaryArguments {
  public:
    explicit BinaryArguments(const std::vector<std::string>& arguments);
    BinaryArguments(const BinaryArguments&) = delete;
    BinaryArguments& operator=(const BinaryArguments&) = delete;

    char* const* Argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// The program itself (DRAWMARK_BINARY), started with arguments, its standard input read
// from inPath and its output and errors written to outPath and errPath (opened for writing,
// created when missing). With outFd, the output goes to that descriptor instead.
pid_t StartBinary(const std::vector<std::string>& arguments, const std::string& inPath,
                  const std::string& outPath, const std::string& errPath, int outFd = -1);
// Waits for it to end: its exit status, or 128 + the signal that ended it.
int WaitForExit(pid_t pid);

// The text in single quotes for the shell, a quote in it too.
std::string ShellQuoted(const std::string& text);

struct BinaryOutcome {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs a shell command and gives what it printed on standard output; with dropNewlines,
// without the line ends at its end (the value an XPath query or a count prints).
std::string ShellOutput(const std::string& command, bool dropNewlines = false);

// Runs the program through the shell in dir, the arguments as shell words, its input empty
// and its output sent as outputRedirection says (into .out by default). Reads back and
// removes .out and .err.
BinaryOutcome RunBinaryIn(const TempDir& dir, const std::string& arguments,
                          const std::string& outputRedirection = ">.out");

}  // namespace drawmark::testing
