#pragma once

#include <string>
#include <vector>

#include "stats/history_figures.h"
#include "stats/merged_chi_square.h"

namespace drawmark {

// The page's tables as HTML, numbers written as people write them.

// How many rows each end of a ranking shows.
inline constexpr std::size_t kRankedRows = 5;

// The pool's hottest and coldest numbers (fewer where the pool is small), side by side.
std::string HotAndColdTables(const PoolFigures& pool);
// The most and the least frequent pairs of main numbers, side by side.
std::string FrequentPairTables(const std::vector<PairRow>& pairs);
// One test of the drawings as wholes, a row a category; what names the categories' values.
std::string CategoryTable(const CategoryTest& test, const std::string& what);

}  // namespace drawmark
