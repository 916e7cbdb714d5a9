#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// The extremes of one history that its twins are held against.
struct HistoryExtremes {
    std::uint64_t hottest = 0;      // the largest regular count
    std::uint64_t coldest = 0;      // the smallest regular count
    double chiSquare = 0;           // the corrected chi-square of the regular counts
    std::uint64_t longestGap = 0;   // the largest gap
    std::uint64_t largestPair = 0;  // the largest pair count
};

// A seeded source of fair drawings, the same on every machine for the same seed (its own
// generator and reduction, not the library's distributions, whose results are not fixed).
class TwinGenerator {
  public:
    // Drawings of the main numbers of a game with numbers 1 to highest.
    explicit TwinGenerator(std::uint64_t seed, int highest = 49);
    // Six different regular numbers from 1 to 49, in the order drawn.
    std::array<int, 6> DrawRegular();
    // count different main numbers, in the order drawn: the first places of the urn.
    const int* DrawMain(int count);
    // The extremes of the main numbers of a whole twin history of that many drawings.
    HistoryExtremes TwinExtremes(std::uint64_t drawings, int mainCount = 6);

  private:
    std::uint64_t Next();
    std::uint32_t Below(std::uint32_t bound);
    std::array<std::uint64_t, 4> state_{};
    // Any order of the numbers will do for the next partial shuffle, so it is kept.
    std::vector<int> urn_;
};

// Where the real extremes fall among the twins': per figure, the share of twins below the
// real value plus half of those equal to it, in percent.
struct TwinPercentiles {
    std::uint64_t count = 0;
    std::uint64_t seed = 0;
    double hottest = 0;
    double coldest = 0;
    double chiSquare = 0;
    double longestGap = 0;
    double largestPair = 0;
};
// Twin t draws from a generator seeded by TwinSeed(seed, t), and the twins are shared out
// among that many threads: the result is the same, to the bit, whatever the threads.
TwinPercentiles CompareWithTwins(const HistoryExtremes& real, std::uint64_t drawings,
                                 std::uint64_t twins, std::uint64_t seed,
                                 const GameFormat& game = GameFormat{}, unsigned threads = 1);

// The seed of one twin: the run's seed and the twin's index mixed, so that every twin has a
// stream of its own whichever thread draws it.
std::uint64_t TwinSeed(std::uint64_t seed, std::uint64_t index);

}  // namespace drawmark
