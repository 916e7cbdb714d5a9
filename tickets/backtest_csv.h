#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tickets/strategy_backtest.h"

namespace drawmark {

enum class BacktestTable { Classes, Strategies };

// The table named on the command line; none for a name that is no table.
std::optional<BacktestTable> BacktestTableNamed(std::string_view name);

// The header row and the rows, the JSON's keys as columns; nothing else.
std::string BacktestCsv(const BacktestFigures& figures, BacktestTable table);

}  // namespace drawmark
