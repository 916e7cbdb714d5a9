#pragma once

#include <span>
#include <string>

#include "app/argument_reader.h"
#include "app/history_commands.h"

namespace drawmark {

// The options drawmark games takes.
std::span<const OptionSpec> GamesCommandOptions();

// The built-in games, a few lines each: name, title, the names of the extra draws, and each
// era with its date, FORMAT and source.
std::string GamesText();
// The same as one JSON document: {"games": [{name, title, extras, eras: [{from, format,
// source}]}]}.
std::string GamesJson();

// drawmark games [--json]. Returns the exit status.
int RunGamesCommand(const Arguments& arguments, const CommandOutput& output);

}  // namespace drawmark
