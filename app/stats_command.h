#pragma once

#include <string>
#include <vector>

#include "drawings/history_commands.h"
#include "runtime/file_system.h"

namespace drawmark {

// The usage lines of drawmark stats, for the program's help text.
extern const char kStatsCommandUsage[];

// drawmark stats [options] DATAFILE, given the arguments after "stats". Returns the exit
// status: 0 done, 1 refused or failed, 2 a usage fault.
int RunStatsCommand(FileSystem& files, const std::vector<std::string>& arguments,
                    const CommandOutput& output);

}  // namespace drawmark
