#pragma once

#include <functional>
#include <span>
#include <string>

#include "app/argument_reader.h"
#include "app/history_commands.h"
#include "runtime/file_system.h"

namespace drawmark {

// The options drawmark check takes, for the one argument reader.
std::span<const OptionSpec> CheckCommandOptions();

// drawmark check [options] TICKETS HISTORY, given the arguments after "check" as read against
// CheckCommandOptions; standardInput gives every byte of standard input, for TICKETS "-".
// Returns the exit status: 0 done, 1 refused or failed, 2 a usage fault.
int RunCheckCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output,
                    const std::function<std::string()>& standardInput);

}  // namespace drawmark
