#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_format.h"
#include "stats/history_measures.h"
#include "stats/random_twins.h"

namespace drawmark {

// Counts whole fair twins of a game, one after the other, into the figures the real history
// is measured by, fast: flat tallies kept from twin to twin, nothing made per drawing, and
// for games of up to 64 numbers a drawing's main numbers as the bits of one word.
class TwinCounter {
  public:
    // A twin's drawing d comes under the labels' drawing d, as the real history's did.
    TwinCounter(const GameFormat& game, const ShapePlan& shapes, const HistoryLabels& labels = {});
    // A twin of that many drawings from the generator; valid until the next Count.
    const HistoryMeasures& Count(TwinGenerator& generator, std::uint64_t drawings);

  private:
    template <bool kOneWord>
    void CountDrawings(TwinGenerator& generator, std::uint64_t drawings);
    void Finish(std::uint64_t drawings);

    GameFormat game_;
    const ShapePlan& shapes_;
    std::size_t stride_ = 0;           // N + 1
    std::vector<std::uint64_t> main_;  // index: number
    std::vector<std::uint64_t> last_;  // the newest drawing of each number, from 1
    // Pairs as drawn, the earlier number first: a pair's count is [a][b] + [b][a].
    std::vector<std::uint32_t> pairs_;
    std::vector<int> extrasDrawn_;                    // one drawing's extras, draw after draw
    std::vector<std::vector<std::uint64_t>> extras_;  // each extra draw's counts, by number - low
    // Each figure of the drawings as wholes, tallied by its value.
    std::vector<std::uint64_t> distance_, odd_, low_, sum_, repeats_;
    std::vector<std::uint64_t> merged_;  // a test's merged categories
    std::vector<std::uint64_t> combined_;
    HistoryLabels labels_;
    std::array<std::optional<LabelTable>, 2> tables_;  // for the labels weighed
    HistoryMeasures measures_;
};

}  // namespace drawmark
