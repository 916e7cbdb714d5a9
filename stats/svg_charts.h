#pragma once

#include <cstdint>
#include <string>

#include "stats/history_figures.h"
#include "stats/merged_chi_square.h"

namespace drawmark {

// The page's charts as inline SVG, each one whole <svg> element with its axes and legend.
// Every mark the tests look at has an id: "regular-7" (number 7's mark), "regular-expected"
// (the line of the expectation), "regular-axis" (the plot's foot), and so on; every mark a
// reader may point at carries a <title> that a browser shows on hover.

// One mark for every number of the pool, at its count less what chance expects, over the
// exact central 95 % and 99.9 % of a count over that many drawings; ids led by the pool's
// label.
std::string CountChart(const PoolFigures& pool, std::uint64_t drawings);
// The main numbers' gaps.
std::string GapChart(const HistoryFigures& figures);
// A cell for every two main numbers, first the smaller: the other half and the diagonal
// are no data.
std::string PairHeatMap(const HistoryFigures& figures);
// Needs the shared-sets ledger.
std::string SharedChart(const HistoryFigures& figures);
// Needs the twins.
std::string TwinsChart(const HistoryFigures& figures);
// One test of the drawings as wholes, its categories observed beside expected; ids led by
// id, the axis named for what the categories count.
std::string ShapeChart(const CategoryTest& test, const std::string& id, const std::string& title,
                       const std::string& what);

// The colour of the heat map's cell for a z-score on a scale that runs both ways: white near
// chance, blues below, oranges above, the blues lighter than the oranges at the same
// distance, so that grey print still tells the two ends apart.
const char* HeatColour(double z);

}  // namespace drawmark
