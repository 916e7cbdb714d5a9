#pragma once

#include <cstdint>

namespace drawmark {

// A count lies outside the central 95 % where its exact two-sided p is below this.
inline constexpr double kCentralLevel = 0.05;

// Whether a binomial count lies outside the central 95 %: its two-sided p is below 0.05.
// Counting with this and expecting with the two below use one and the same rule.
bool OutsideCentral95(std::uint64_t x, std::uint64_t n, double p);

// The chance under chance alone that one count over n trials of chance p lies outside the
// central 95 %: the sum of P(X = x) over every such x. The discreteness keeps it below 0.05,
// often far below with few trials.
double ChanceOutsideCentral95(std::uint64_t n, double p);

// How many of a pool's counts are expected outside the central 95 %: every number of a pool
// has the same chance, so the pool's size times that.
double ExpectedOutsideCentral95(std::uint64_t counts, std::uint64_t n, double p);

}  // namespace drawmark
