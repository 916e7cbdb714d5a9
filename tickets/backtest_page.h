#pragma once

#include <string>

#include "tickets/strategy_backtest.h"

namespace drawmark {

// One self-contained page of a backtest: no script, nothing fetched, charts as inline SVG,
// and well-formed XML. Per strategy, its matches so far less their expectation over the
// drawings inside the exact 95 % band of chance, and its classes beside chance's.
std::string BacktestPage(const BacktestFigures& figures);

}  // namespace drawmark
