#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/game_format.h"
#include "stats/drawing_shape_tests.h"
#include "stats/expectation.h"
#include "stats/game_ledger.h"

namespace drawmark {

// One pool of numbers whose counts are held against chance: the main numbers, one extra
// draw, or the main numbers with the extras drawn from the same drum.
struct PoolCounts {
    std::string name;  // "main", an extra draw's name, "main+NAME"
    int draws = 0;     // how many of the pool's numbers each drawing holds
    int low = 1;
    int high = 49;
    bool sameDrum = true;               // its numbers come from the main drum
    std::vector<std::uint64_t> counts;  // index: number - low

    int Size() const { return high - low + 1; }
    std::uint64_t Count(int number) const { return counts[static_cast<std::size_t>(number - low)]; }
};

// Everything counted over the drawings of one era of a game.
struct GameStatistics {
    GameFormat format;
    std::vector<std::string> extraNames;
    std::uint64_t drawings = 0;
    std::vector<PoolCounts> pools;  // main, each extra draw, then main+same-drum extras
    // The drawings since a main number last came (all of them for one never drawn),
    // index: number.
    std::vector<std::uint64_t> gaps;
    // How often every two main numbers came together: a < b at a * (N + 1) + b.
    std::vector<std::uint32_t> pairs;
    // Pairs of drawings sharing exactly 3..K main numbers; none for K > 8.
    std::optional<std::vector<std::uint64_t>> shared;
    // The same with the same-drum extras as further numbers of the drawing, as report D
    // compares drawings: entry m - 3 for m = 3..K+E; none without such extras or for more
    // than 8 numbers in all.
    std::optional<std::vector<std::uint64_t>> sharedWithExtras;
    // The drawings as wholes: minimum distance, odd and low numbers, sum, repeats.
    DrawingShapeTests shape;

    std::uint64_t Pair(int a, int b) const {
        return pairs[static_cast<std::size_t>(a * (format.mainHigh + 1) + b)];
    }
};

// Counts the drawings of one era of a game, one at a time, holding only the tables.
class GameCounter {
  public:
    // Without the ledger (the random twins need none of it), shared stays empty.
    enum class Ledger { Counted, LeftOut };
    GameCounter(const GameFormat& format, std::vector<std::string> extraNames,
                Ledger ledger = Ledger::Counted);
    // The main numbers and each extra draw's, as checked against the format.
    void Add(std::span<const int> main, std::span<const std::vector<int>> extras);
    GameStatistics Finish();

  private:
    GameStatistics s_;
    std::vector<std::uint64_t> lastSeen_;  // the place (from 1) of the newest drawing of each
    std::unique_ptr<GameLedger> ledger_;
    std::unique_ptr<GameLedger> extrasLedger_;  // of main and same-drum extras together
    std::vector<int> drawn_;                    // the numbers it is given, held for each drawing
    DrawingShapeCounter shape_;
    std::size_t combined_ = 0;  // the pool of main and same-drum numbers, or 0 for none
};

// A count beside what chance gives for a pool: n drawings of draws numbers from size each.
Expectation PoolExpectation(const PoolCounts& pool, std::uint64_t count, std::uint64_t drawings);

// Pearson's statistic of one count for each number of a drum (index: number - lowest) against
// n·draws/size each, scaled by (size - 1)/(size - draws) for drawing without replacement.
double CorrectedChiSquare(std::span<const std::uint64_t> counts, std::uint64_t drawings, int draws);

// Pearson's statistic of the pool's counts, scaled by (size - 1)/(size - draws) for drawing
// without replacement (no scaling for one number a drawing); df = size - 1.
struct PoolTest {
    double statistic = 0;
    int df = 0;
    double p = 1;
};
PoolTest TestPool(const PoolCounts& pool, std::uint64_t drawings);

// The chance that a main number stays away from this many drawings in a row: ((N−K)/N)^gap.
double GameGapChance(const GameFormat& format, std::uint64_t gap);

// The chance that two given main numbers come in one drawing: K(K−1)/(N(N−1)).
double GamePairChance(const GameFormat& format);

}  // namespace drawmark
