#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/game_format.h"
#include "runtime/clock.h"
#include "stats/history_statistics.h"

namespace drawmark {

// The drawings of one era, oldest first, each number held in a byte: a million drawings of a
// large game take tens of megabytes, not gigabytes. A drawing keeps its date where the history
// gives one, and always its line in the file it was read from.
class DrawingTable {
  public:
    explicit DrawingTable(const GameFormat& format);

    // The main numbers as drawn and each extra draw's, as checked against the format.
    void Add(std::span<const int> main, std::span<const std::vector<int>> extras,
             std::optional<CalendarDate> date, std::uint64_t line);

    std::size_t Size() const { return lines_.size(); }
    const GameFormat& Format() const { return format_; }
    std::span<const std::uint8_t> Main(std::size_t drawing) const;
    std::span<const std::uint8_t> Extra(std::size_t drawing, std::size_t draw) const;
    // None for a data file, whose drawings have no dates.
    std::optional<CalendarDate> Date(std::size_t drawing) const;
    std::uint64_t Line(std::size_t drawing) const { return lines_[drawing]; }
    NamedDrawing Named(std::size_t drawing) const;

  private:
    GameFormat format_;
    std::vector<std::size_t> drawAt_;  // where each extra draw begins within a drawing
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> numbers_;
    std::vector<CalendarDate> dates_;  // one a drawing, or none at all
    std::vector<std::uint64_t> lines_;
};

}  // namespace drawmark
