#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/argument_reader.h"
#include "runtime/file_system.h"

namespace drawmark {

// Where a command's text goes: the regular output, and messages.
struct CommandOutput {
    std::function<void(std::string_view)> out;
    std::function<void(std::string_view)> messages;
};

// The options each command takes, -h and --help among them.
std::span<const OptionSpec> ImportCommandOptions();
std::span<const OptionSpec> ExportCommandOptions();

// A fault in a command's arguments: its one line (UsageFaultLine); the exit status.
int UsageFault(const CommandOutput& output, std::string_view command, const std::string& fault);

// The faults of a history as NAME:LINE: what lines, the first few of them, then how many
// there were and what came of it ("nothing was written").
void TellFaultList(const std::vector<std::string>& faults, std::size_t faultCount,
                   const std::string& csvName, const CommandOutput& output,
                   const std::string& outcome);

// drawmark import [options] HISTORY.csv DATAFILE, given the arguments after "import" as read
// against ImportCommandOptions() (a fault in them is told here). Returns an ExitStatus.
int RunImportCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output);

// drawmark export DATAFILE [OUT.csv], given the arguments after "export".
int RunExportCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output);

}  // namespace drawmark
