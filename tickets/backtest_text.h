#pragma once

#include <string>

#include "tickets/strategy_backtest.h"

namespace drawmark {

// The summary of a backtest for a terminal of 80 columns: what no strategy can do, the
// verdict, the data, each strategy's figures and its classes beside chance's.
std::string BacktestText(const BacktestFigures& figures);

}  // namespace drawmark
