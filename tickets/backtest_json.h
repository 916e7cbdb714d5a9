#pragma once

#include <string>

#include "tickets/strategy_backtest.h"

namespace drawmark {

// Every figure of a backtest as one JSON document (the keys are listed in the README).
std::string BacktestJson(const BacktestFigures& figures);

}  // namespace drawmark
