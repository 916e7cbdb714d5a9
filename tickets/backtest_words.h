#pragma once

#include <string>
#include <vector>

#include "tickets/strategy_backtest.h"

namespace drawmark {

// What every output of a backtest says first: no strategy changes the chance of a ticket,
// and what the backtest shows instead. Lines of at most 80 columns.
std::vector<std::string> BacktestNoteLines();
// The same as one sentence, for the JSON.
std::string BacktestNote();

// The verdict: the most surprising strategy and what the twins make of it; at most 80
// columns a line.
std::vector<std::string> BacktestVerdictLines(const BacktestFigures& figures);

// The name of a class of the game, as the tables show it: "3", "5+bonus", "5+1".
std::string BacktestClassName(const BacktestFigures& figures, std::size_t classIndex);

}  // namespace drawmark
