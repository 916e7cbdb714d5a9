#pragma once

#include <span>

#include "app/argument_reader.h"
#include "app/history_commands.h"
#include "runtime/file_system.h"

namespace drawmark {

// The options drawmark backtest takes, for the one argument reader.
std::span<const OptionSpec> BacktestCommandOptions();

// drawmark backtest [options] HISTORY, given the arguments after "backtest" as read against
// BacktestCommandOptions. Returns the exit status: 0 done, 1 refused or failed, 2 a usage
// fault.
int RunBacktestCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output);

}  // namespace drawmark
