#pragma once

#include <string>
#include <string_view>

namespace drawmark {

// The one home of the command line's usage lines and help texts. A command is named as it
// is typed, "import" or "export"; a new command adds its lines to the table in the .cpp.

// drawmark --help: every command's usage, what each does, and the program's options.
std::string ProgramHelp();

// A command's usage lines, "Usage: drawmark import ...", as its help begins.
std::string CommandUsage(std::string_view command);

// The one line of a usage fault, the same in every command: "drawmark import: FAULT (see
// drawmark import --help)"; for the program itself (command empty) "drawmark: FAULT (see
// drawmark --help)". The words of the fault quoted from the command line are shown safely.
std::string UsageFaultLine(std::string_view command, std::string_view fault);

// drawmark COMMAND --help: its usage lines, then what it does and its options.
std::string CommandHelp(std::string_view command);

}  // namespace drawmark
