#pragma once

#include <span>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// The exact chances of one figure of a drawing's main numbers under chance: chances[i] is
// the chance that the figure is first + i, over all the values it can take.
struct FigureChances {
    int first = 0;
    std::vector<double> chances;

    int Last() const { return first + static_cast<int>(chances.size()) - 1; }
};

// The smallest difference between two of a drawing's sorted main numbers, from 1 to
// (N - 1)/(K - 1): P(d >= k) = C(N - (k - 1)(K - 1), K) / C(N, K), since taking k - 1 from
// each of the K - 1 gaps leaves any K-set of the smaller range. None for K < 2.
FigureChances MinimumDistanceChances(const GameFormat& game);
int MinimumDistance(std::span<const int> main);  // in any order, K >= 2

// How many of a drawing's main numbers are odd, 0..K: hypergeometric, with (N + 1)/2 odd
// numbers among 1..N.
FigureChances OddCountChances(const GameFormat& game);
int OddCount(std::span<const int> main);

// The low numbers are 1..N/2, N/2 rounded down: for 49, 1..24 are low and 25..49 high.
int HighestLowNumber(const GameFormat& game);
// How many of a drawing's main numbers are low, 0..K: hypergeometric.
FigureChances LowCountChances(const GameFormat& game);
int LowCount(const GameFormat& game, std::span<const int> main);

// How many main numbers a drawing shares with the drawing before it, 0..K: the K numbers of
// the one before split 1..N into K and N - K, so C(K, r)·C(N - K, K - r) / C(N, K).
FigureChances RepeatChances(const GameFormat& game);
int SharedCount(std::span<const int> main, std::span<const int> before);

}  // namespace drawmark
