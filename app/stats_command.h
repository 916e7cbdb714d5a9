#pragma once

#include <span>

#include "app/argument_reader.h"
#include "app/history_commands.h"
#include "runtime/file_system.h"

namespace drawmark {

// The options drawmark stats takes, for the one argument reader.
std::span<const OptionSpec> StatsCommandOptions();

// drawmark stats [options] DATAFILE, given the arguments after "stats" as read against
// StatsCommandOptions. Returns the exit status: 0 done, 1 refused or failed, 2 a usage fault.
int RunStatsCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output);

}  // namespace drawmark
