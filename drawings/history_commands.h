#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_system.h"

namespace drawmark {

// Where a command's text goes: the regular output, and messages.
struct CommandOutput {
    std::function<void(std::string_view)> out;
    std::function<void(std::string_view)> messages;
};

// The usage lines of the two commands, for the program's help text.
extern const char kHistoryCommandsUsage[];

// drawmark import [options] HISTORY.csv DATAFILE, given the arguments after "import".
// Returns the exit status: 0 done (or nothing to do), 1 refused or failed, 2 a usage fault.
int RunImportCommand(FileSystem& files, const std::vector<std::string>& arguments,
                     const CommandOutput& output);

// drawmark export DATAFILE [OUT.csv], given the arguments after "export".
int RunExportCommand(FileSystem& files, const std::vector<std::string>& arguments,
                     const CommandOutput& output);

}  // namespace drawmark
