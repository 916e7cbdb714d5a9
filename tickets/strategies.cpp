#include "tickets/strategies.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

namespace drawmark {

namespace {

constexpr StrategyRule kBuiltIn[] = {StrategyRule::Hot,     StrategyRule::Cold,
                                     StrategyRule::Overdue, StrategyRule::Pairs,
                                     StrategyRule::Repeat,  StrategyRule::Random};

const char* RuleName(StrategyRule rule) {
    switch (rule) {
        case StrategyRule::Hot:
            return "hot";
        case StrategyRule::Cold:
            return "cold";
        case StrategyRule::Overdue:
            return "overdue";
        case StrategyRule::Pairs:
            return "pairs";
        case StrategyRule::Repeat:
            return "repeat";
        case StrategyRule::Random:
            return "random";
        case StrategyRule::Fixed:
            break;
    }
    return "fixed";
}

std::vector<int>& Slot(std::vector<Ticket>& tickets, std::size_t t, std::size_t p,
                       std::size_t extra) {
    return p == 0 ? tickets[t].main : tickets[t].extras[extra];
}

// A number already chosen: below any score, and staying so whatever pairs are added (a score
// is at most the window's drawings for each of at most 99 numbers chosen).
constexpr std::int32_t kTakenScore = std::numeric_limits<std::int32_t>::min() / 2;

// The most frequent pair of the numbers not taken (as indices from the drum's lowest), the
// smaller pair on a tie: by its first number, then its second.
std::pair<int, int> MostFrequentPair(const PoolPast& pool, const std::vector<char>& taken,
                                     std::vector<int>& free) {
    free.clear();
    for (int x = 0; x < pool.Size(); ++x) {
        if (taken[static_cast<std::size_t>(x)] == 0) {
            free.push_back(x);
        }
    }
    std::pair<int, int> best{free[0], free[1]};
    std::uint32_t most = 0;
    for (std::size_t i = 0; i + 1 < free.size(); ++i) {
        const std::span<const std::uint32_t> row = pool.PairsOf(pool.Low() + free[i]);
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            const std::uint32_t count = row[static_cast<std::size_t>(free[j])];
            if (count > most) {
                best = {free[i], free[j]};
                most = count;
            }
        }
    }
    return best;
}

}  // namespace

std::vector<NamedStrategy> BuiltInStrategies() {
    std::vector<NamedStrategy> all;
    for (StrategyRule rule : kBuiltIn) {
        all.push_back({rule, RuleName(rule), {}});
    }
    return all;
}

std::optional<NamedStrategy> BuiltInStrategy(std::string_view name) {
    for (StrategyRule rule : kBuiltIn) {
        if (name == RuleName(rule)) {
            return NamedStrategy{rule, RuleName(rule), {}};
        }
    }
    return std::nullopt;
}

Strategy::Strategy(const NamedStrategy& strategy, const GameFormat& game, int tickets,
                   std::uint64_t randomSeed)
    : strategy_(strategy),
      tickets_(strategy.rule == StrategyRule::Fixed ? static_cast<int>(strategy.tickets.size())
                                                    : tickets) {
    if (strategy.rule != StrategyRule::Random) {
        return;
    }
    // A stream of its own for each drum, so that adding a drum changes no main ticket.
    const PastView shape(game, 1);
    for (std::size_t p = 0; p < shape.PoolCount(); ++p) {
        random_.emplace_back(TwinSeed(randomSeed, p), shape.Pool(p).Size());
    }
}

void Strategy::Choose(const PastView& past, std::vector<Ticket>& tickets) {
    if (strategy_.rule == StrategyRule::Fixed) {
        tickets = strategy_.tickets;
        return;
    }
    tickets.resize(static_cast<std::size_t>(tickets_));
    for (Ticket& ticket : tickets) {
        ticket.extras.resize(past.Game().extras.size());
    }
    for (std::size_t p = 0; p < past.PoolCount(); ++p) {
        ChoosePool(past.Pool(p), p, past.ExtraOfPool(p), tickets);
    }
}

void Strategy::ChoosePool(const PoolPast& pool, std::size_t p, std::size_t extra,
                          std::vector<Ticket>& tickets) {
    const int size = pool.Size();
    const int draws = pool.Draws();
    const int low = pool.Low();
    const auto count = static_cast<std::size_t>(tickets_);
    for (std::size_t t = 0; t < count; ++t) {
        Slot(tickets, t, p, extra).resize(static_cast<std::size_t>(draws));
    }
    switch (strategy_.rule) {
        case StrategyRule::Hot:
        case StrategyRule::Cold:
        case StrategyRule::Overdue: {
            // A ranking of the drum, ties to the smaller number; ticket t takes its places
            // t·D to t·D + D − 1, round the ranking again once it is used up.
            const std::size_t needed =
                std::min(static_cast<std::size_t>(size), count * static_cast<std::size_t>(draws));
            const std::span<const int> byCount = pool.ByCount();
            if (strategy_.rule == StrategyRule::Overdue) {
                pool.LongestGaps(needed, ranked_);
            } else if (strategy_.rule == StrategyRule::Cold) {
                // The least counted first: the ranking by count from its end, each run of
                // equal counts still smaller number first.
                ranked_.clear();
                std::size_t end = byCount.size();
                while (ranked_.size() < needed) {
                    std::size_t start = end - 1;
                    while (start > 0 &&
                           pool.Count(byCount[start - 1]) == pool.Count(byCount[end - 1])) {
                        --start;
                    }
                    ranked_.insert(ranked_.end(), byCount.begin() + static_cast<long>(start),
                                   byCount.begin() + static_cast<long>(end));
                    end = start;
                }
            }
            const std::span<const int> order =
                strategy_.rule == StrategyRule::Hot ? byCount : std::span<const int>(ranked_);
            std::size_t place = 0;
            for (std::size_t t = 0; t < count; ++t) {
                std::vector<int>& slot = Slot(tickets, t, p, extra);
                for (int& number : slot) {
                    number = order[place++ % order.size()];
                }
                std::sort(slot.begin(), slot.end());
            }
            return;
        }
        case StrategyRule::Pairs: {
            taken_.assign(static_cast<std::size_t>(size), 0);
            score_.resize(static_cast<std::size_t>(size));
            int free = size;
            for (std::size_t t = 0; t < count; ++t) {
                if (free < draws) {
                    // Too few left for a whole ticket: every number is free again.
                    taken_.assign(static_cast<std::size_t>(size), 0);
                    free = size;
                }
                std::vector<int>& slot = Slot(tickets, t, p, extra);
                std::size_t chosen = 0;
                const auto Take = [&](std::size_t at) {
                    slot[chosen++] = low + static_cast<int>(at);
                    taken_[at] = 1;
                    score_[at] = kTakenScore;
                    --free;
                };
                if (draws == 1) {
                    // One number a ticket has no pair: the most frequent one.
                    std::size_t best = 0;
                    while (taken_[best] != 0) {
                        ++best;
                    }
                    for (std::size_t x = best + 1; x < static_cast<std::size_t>(size); ++x) {
                        if (taken_[x] == 0 && pool.Count(low + static_cast<int>(x)) >
                                                  pool.Count(low + static_cast<int>(best))) {
                            best = x;
                        }
                    }
                    Take(best);
                    continue;
                }
                // With none taken, the view knows its most frequent pair.
                std::pair<int, int> first;
                if (free == size) {
                    const auto [x, y] = pool.MostFrequentPair();
                    first = {x - low, y - low};
                } else {
                    first = MostFrequentPair(pool, taken_, free_);
                }
                const auto [a, b] = first;
                const std::span<const std::uint32_t> pairsOfA = pool.PairsOf(low + a);
                const std::span<const std::uint32_t> pairsOfB = pool.PairsOf(low + b);
                for (std::size_t x = 0; x < static_cast<std::size_t>(size); ++x) {
                    score_[x] = taken_[x] != 0
                                    ? kTakenScore
                                    : static_cast<std::int32_t>(pairsOfA[x] + pairsOfB[x]);
                }
                Take(static_cast<std::size_t>(a));
                Take(static_cast<std::size_t>(b));
                while (chosen < static_cast<std::size_t>(draws)) {
                    // The most pairs with those chosen; the first of the largest, the smaller.
                    std::int32_t most = kTakenScore;
                    for (const std::int32_t score : score_) {
                        most = std::max(most, score);
                    }
                    const auto next = static_cast<std::size_t>(
                        std::find(score_.begin(), score_.end(), most) - score_.begin());
                    Take(next);
                    const std::span<const std::uint32_t> pairsOfNext =
                        pool.PairsOf(low + static_cast<int>(next));
                    for (std::size_t x = 0; x < static_cast<std::size_t>(size); ++x) {
                        score_[x] += static_cast<std::int32_t>(pairsOfNext[x]);
                    }
                }
                std::sort(slot.begin(), slot.end());
            }
            return;
        }
        case StrategyRule::Repeat: {
            // Ticket t repeats the drawing t + 1 back, round the window again when T > W.
            const std::uint64_t behind = std::max<std::uint64_t>(1, pool.InWindow());
            for (std::size_t t = 0; t < count; ++t) {
                const std::span<const int> back = pool.Back(t % behind + 1);
                std::vector<int>& slot = Slot(tickets, t, p, extra);
                std::copy(back.begin(), back.end(), slot.begin());
            }
            return;
        }
        case StrategyRule::Random: {
            for (std::size_t t = 0; t < count; ++t) {
                const int* drawn = random_[p].DrawMain(draws);
                std::vector<int>& slot = Slot(tickets, t, p, extra);
                for (std::size_t i = 0; i < slot.size(); ++i) {
                    slot[i] = drawn[i] + low - 1;
                }
                std::sort(slot.begin(), slot.end());
            }
            return;
        }
        case StrategyRule::Fixed:
            return;
    }
}

}  // namespace drawmark
