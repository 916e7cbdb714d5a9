#pragma once

#include <cstddef>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// The central 95 % of the main numbers any one ticket matches in total over so many fair
// drawings, less what chance expects of them (t·K²/N): every ticket's path stays between
// low and high at each point 95 % of the time.
struct BandPoint {
    std::size_t drawings = 0;
    double low = 0;   // the 2.5 % point: the least total s with P(S ≤ s) ≥ 0.025, less t·K²/N
    double high = 0;  // the 97.5 % point, the same way
};

// The band at each number of drawings of points (ascending), from the exact distribution of
// the sum: the one-drawing hypergeometric convolved with itself, a block of drawings at a
// time, the ends where less than 1e-20 of chance lies let go.
std::vector<BandPoint> MatchesBand(const GameFormat& format,
                                   const std::vector<std::size_t>& points);

}  // namespace drawmark
