#pragma once

#include <string>
#include <vector>

#include "stats/history_figures.h"

namespace drawmark {

// The page's charts as inline SVG, each one whole <svg> element with its axes and legend.
// Every bar, cell and mark the tests look at has an id: "regular-7" (number 7's bar),
// "regular-expected" (the line of the expectation), "regular-axis" (the baseline), and so on.

// One slot for every number of the pool, its ids led by the pool's label.
std::string CountChart(const PoolFigures& pool);
// The main numbers' gaps.
std::string GapChart(const HistoryFigures& figures);
// A cell for every two main numbers, in both halves.
std::string PairHeatMap(const HistoryFigures& figures);
// Needs the shared-sets ledger.
std::string SharedChart(const HistoryFigures& figures);
// Needs the twins.
std::string TwinsChart(const HistoryFigures& figures);

// The grey of the heat map's cell for a z-score: lighter below chance, darker above, so
// the order survives grey print.
const char* HeatColour(double z);

}  // namespace drawmark
