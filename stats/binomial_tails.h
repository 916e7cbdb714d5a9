#pragma once

#include <cstdint>

namespace drawmark {

// The chances of a count X that is binomial over n trials of chance p each. They keep their
// relative precision far into the tails (a tail of 1e-200 is not rounded to 0 or lost to
// 1 - 0.999...), for n up to tens of millions and p as small as a pair's chance.

// P(X = x).
double BinomialProbability(std::uint64_t x, std::uint64_t n, double p);

// P(X <= x) and P(X >= x).
double BinomialAtMost(std::uint64_t x, std::uint64_t n, double p);
double BinomialAtLeast(std::uint64_t x, std::uint64_t n, double p);

// The exact two-sided chance of a count as far out as x: min(1, 2 min(P(X <= x), P(X >= x))).
double BinomialTwoSidedP(std::uint64_t x, std::uint64_t n, double p);

}  // namespace drawmark
