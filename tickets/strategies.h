#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/random_twins.h"
#include "tickets/past_view.h"
#include "tickets/ticket_file.h"

namespace drawmark {

// The rules the field sells, and two to hold them against.
enum class StrategyRule { Hot, Cold, Overdue, Pairs, Repeat, Random, Fixed };

struct NamedStrategy {
    StrategyRule rule = StrategyRule::Hot;
    std::string name;             // "hot", ..., "fixed:FILE"
    std::vector<Ticket> tickets;  // fixed: the file's, played at every drawing
};

// The built-in strategies in the order they are run and shown: hot, cold, overdue, pairs,
// repeat, random.
std::vector<NamedStrategy> BuiltInStrategies();
// A built-in strategy by its name; none for a name that is none (fixed:FILE is read apart).
std::optional<NamedStrategy> BuiltInStrategy(std::string_view name);

// One strategy at work: chooses its tickets from the past only. Ties go to the smaller
// number in every rule.
class Strategy {
  public:
    // tickets: how many it chooses a drawing (fixed plays its own); randomSeed: the stream of
    // random, one for each history it walks.
    Strategy(const NamedStrategy& strategy, const GameFormat& game, int tickets,
             std::uint64_t randomSeed);

    const NamedStrategy& Named() const { return strategy_; }
    int Tickets() const { return tickets_; }
    // The tickets for the drawing after the past: K main numbers ascending, and for each
    // extra draw of a drum of its own as many of its numbers as it draws, ascending (none
    // for a draw from the main drum).
    void Choose(const PastView& past, std::vector<Ticket>& tickets);

  private:
    // Pool p of the past, into the main numbers (p = 0) or the extra draw's numbers.
    void ChoosePool(const PoolPast& pool, std::size_t p, std::size_t extra,
                    std::vector<Ticket>& tickets);
    NamedStrategy strategy_;
    int tickets_;
    std::vector<TwinGenerator> random_;  // one for each pool
    std::vector<int> ranked_;            // room for a ranking, kept between drawings
    std::vector<std::int32_t> score_;
    std::vector<char> taken_;
    std::vector<int> free_;
};

}  // namespace drawmark
