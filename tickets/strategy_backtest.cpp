/*
 * Walks each strategy forward over a history of drawings and weighs how surprising its matches are
 * against chance. Walker lets the strategies choose from the past, matches their tickets and only
 * then adds the drawing, keeping whole-number totals in a StrategyTally. RunBacktest walks the
 * real drawings once, gathers class counts and paths, and picks the strategy whose mean has the
 * smallest p. TwinSmallestP repeats the main-number walk on random twin histories, split over
 * threads, and the share of twins that do as well corrects that p for picking the best of several.
 */
#include "tickets/strategy_backtest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>

#include "stats/random_twins.h"
#include "tickets/past_view.h"
#include "tickets/ticket_match.h"

namespace drawmark {

namespace {

// random's stream is apart from the twins' drawings: history 0 is the real one, t + 1 twin t.
constexpr std::uint64_t kRandomStream = 0x5bd1e9955bd1e995ULL;

std::uint64_t RandomSeed(std::uint64_t seed, std::uint64_t history) {
    return TwinSeed(seed ^ kRandomStream, history);
}

// For one drawing: the variance of a number's match, p(1 − p), and the covariance of two
// numbers' matches, K(K − 1)/(N(N − 1)) − p², p = K/N.
struct MatchVariance {
    double single = 0;
    double covariance = 0;
    // N must be at least 2, since N(N − 1) divides. For K = 2, N = 4: p = 1/2, single = 1/4 and
    // covariance = 2/12 − 1/4 = −1/12, negative because one number drawn leaves less room for
    // another.
    MatchVariance(int k, int n) {
        const double p = static_cast<double>(k) / n;
        single = p * (1 - p);
        covariance = static_cast<double>(k) * (k - 1) / (static_cast<double>(n) * (n - 1)) - p * p;
    }
    // Of the matches of tickets holding the numbers c_i times, summed over drawings: with
    // Σ c_i² = squares and Σ c_i = T·K in each of the drawings,
    // Σ c_i² p(1 − p) + Σ_{i≠j} c_i c_j cov.
    double Of(std::uint64_t squares, std::uint64_t drawings, std::uint64_t perDrawing) const {
        // The i ≠ j products add up to (T·K)² − Σ c_i² in a drawing, so squares goes with single −
        // covariance and the full square with covariance. With K = 2, N = 4, one ticket over one
        // drawing gives 2·1/3 − 4/12 = 1/3. Tickets 1 2 and 3 4 together give 4·1/3 − 16/12 = 0:
        // they match two numbers between them whatever is drawn.
        const double sum = static_cast<double>(perDrawing);
        return static_cast<double>(squares) * (single - covariance) +
               static_cast<double>(drawings) * sum * sum * covariance;
    }
};

// The walk of every strategy over one history; seen is told each drawing's tickets.
class Walker {
  public:
    Walker(const GameFormat& format, const std::vector<NamedStrategy>& named,
           const BacktestSettings& settings, std::uint64_t history)
        : format_(format), window_(settings.window), past_(format, settings.window) {
        for (const NamedStrategy& strategy : named) {
            strategies_.emplace_back(strategy, format, settings.tickets,
                                     RandomSeed(settings.seed, history));
            StrategyTally tally;
            // Asked of the strategy because fixed plays its own tickets, not settings.tickets. The
            // variance is built on this count, so it holds only if Choose gives that many tickets
            // at every drawing.
            tally.ticketsPerDrawing = strategies_.back().Tickets();
            tallies_.push_back(tally);
        }
        chosen_.resize(named.size());
        // Indexed by the number itself, so entry 0 stays unused. Squares needs it all zero on
        // entry and leaves it so.
        held_.assign(static_cast<std::size_t>(format.mainHigh) + 1, 0);
    }

    // One drawing: matched when the window is full, then added to the past.
    template <typename Seen>
    void Step(std::span<const int> main, std::span<const std::vector<int>> extras, Seen&& seen) {
        // With a window of 100, a history of 150 drawings gives 50 matched ones.
        if (past_.View().Drawings() >= window_) {
            NumberSet drawn;
            for (const int number : main) {
                drawn.Add(number);
            }
            for (std::size_t s = 0; s < strategies_.size(); ++s) {
                std::vector<Ticket>& tickets = chosen_[s];
                // Must come before past_.Add below, or the strategy would see the very drawing it
                // is matched against.
                strategies_[s].Choose(past_.View(), tickets);
                StrategyTally& tally = tallies_[s];
                ++tally.drawings;
                tally.tickets += tickets.size();
                for (const Ticket& ticket : tickets) {
                    NumberSet held;
                    for (const int number : ticket.main) {
                        held.Add(number);
                    }
                    tally.matches += static_cast<std::uint64_t>(held.Common(drawn));
                }
                tally.squares += Squares(tickets);
                // Called once the tally includes this drawing, so a callback may read Tallies()
                // for totals up to now. tickets is a buffer that the next matched drawing fills
                // again: what has to last must be copied.
                seen(s, tickets);
            }
        }
        past_.Add(main, extras);
    }

    const std::vector<StrategyTally>& Tallies() const { return tallies_; }

  private:
    // Σ over the numbers of (how many tickets hold it)²; K for one ticket.
    std::uint64_t Squares(const std::vector<Ticket>& tickets) {
        // A lone ticket holds each of its numbers once, so each adds 1² and the counters can be
        // left alone.
        if (tickets.size() == 1) {
            return tickets.front().main.size();
        }
        // Tickets 1 2 and 2 3 add 1 + 1, then 3 for the second 2 and 1 for the 3: 6, the same as
        // 1² + 2² + 1².
        std::uint64_t squares = 0;
        for (const Ticket& ticket : tickets) {
            for (const int number : ticket.main) {
                // (c + 1)² − c² = 2c + 1
                squares += 2 * held_[static_cast<std::size_t>(number)]++ + 1;
            }
        }
        // Clears just the entries touched, which spares a pass over every number of the game.
        for (const Ticket& ticket : tickets) {
            for (const int number : ticket.main) {
                held_[static_cast<std::size_t>(number)] = 0;
            }
        }
        return squares;
    }

    GameFormat format_;
    std::uint64_t window_;
    PastWalker past_;
    std::vector<Strategy> strategies_;
    std::vector<StrategyTally> tallies_;
    std::vector<std::vector<Ticket>> chosen_;
    std::vector<std::uint64_t> held_;
};

}  // namespace

MeanMatches MeanMatchesOf(const StrategyTally& tally, int k, int n) {
    MeanMatches m;
    m.expected = static_cast<double>(k) * k / n;
    // Nothing was matched, as when the history is no longer than the window: mean, sd and z stay 0
    // and p stays 1.
    if (tally.tickets == 0) {
        return m;
    }
    const double tickets = static_cast<double>(tally.tickets);
    m.mean = static_cast<double>(tally.matches) / tickets;
    const double variance = MatchVariance(k, n).Of(
        tally.squares, tally.drawings,
        static_cast<std::uint64_t>(tally.ticketsPerDrawing) * static_cast<std::uint64_t>(k));
    // Tickets that hold every number equally often match K a drawing whatever is drawn.
    if (!(variance > 1e-9)) {
        // sd and z stay 0 and p stays 1. The negated test also catches a variance that rounding
        // left below zero, and a NaN.
        return m;
    }
    m.sd = std::sqrt(variance) / tickets;
    m.z = (m.mean - m.expected) / m.sd;
    // The area of both tails of the normal curve: z = 1.96 and z = −1.96 both give about 0.05, so
    // matching too few is as surprising as matching too many.
    m.p = std::erfc(std::fabs(m.z) / std::sqrt(2.0));
    return m;
}

double TwinSmallestP(const GameFormat& format, const std::vector<NamedStrategy>& strategies,
                     const BacktestSettings& settings, std::uint64_t drawings,
                     std::uint64_t index) {
    // The main numbers are all the p weighs; the drums of their own are drawn apart and
    // change no main ticket.
    GameFormat main;
    main.mainCount = format.mainCount;
    main.mainHigh = format.mainHigh;
    Walker walker(main, strategies, settings, index + 1);
    TwinGenerator generator(TwinSeed(settings.seed, index), format.mainHigh);
    const auto count = static_cast<std::size_t>(format.mainCount);
    // As long as the real history, with the drawings that only fill the window, so that a twin's
    // strategies match equally many drawings.
    for (std::uint64_t d = 0; d < drawings; ++d) {
        const int* drawn = generator.DrawMain(format.mainCount);
        walker.Step(std::span<const int>(drawn, count), {},
                    [](std::size_t, const std::vector<Ticket>&) {});
    }
    // The p values are at most 1, so starting there alters no result and gives 1 when there are no
    // strategies.
    double smallest = 1;
    for (const StrategyTally& tally : walker.Tallies()) {
        smallest = std::min(smallest, MeanMatchesOf(tally, format.mainCount, format.mainHigh).p);
    }
    return smallest;
}

BacktestFigures RunBacktest(const ChosenDrawings& chosen,
                            const std::vector<NamedStrategy>& strategies,
                            const BacktestSettings& settings, ChosenByStrategy* tickets) {
    BacktestFigures f;
    f.format = chosen.format;
    f.extraNames = chosen.extraNames;
    f.game = chosen.game;
    f.data = chosen.data;
    f.window = settings.window;
    f.ticketsPerDrawing = settings.tickets;
    f.classes = MatchClassChances(chosen.format);
    std::vector<ClassTally> tallies(strategies.size(), ClassTally(chosen.format));
    const int k = chosen.format.mainCount;
    const int n = chosen.format.mainHigh;
    const MatchVariance variance(k, n);

    // Filled before the walk, because the callback below writes to f.strategies[s] by index.
    for (const NamedStrategy& strategy : strategies) {
        StrategyResult result;
        result.name = strategy.name;
        f.strategies.push_back(std::move(result));
    }
    if (tickets != nullptr) {
        tickets->assign(strategies.size(), {});
    }
    Walker walker(chosen.format, strategies, settings, 0);
    const DrawingTable& table = chosen.drawings;
    std::vector<int> main(static_cast<std::size_t>(k));
    std::vector<std::vector<int>> extras(chosen.format.extras.size());
    for (std::size_t d = 0; d < table.Size(); ++d) {
        const std::span<const std::uint8_t> m = table.Main(d);
        std::copy(m.begin(), m.end(), main.begin());
        for (std::size_t e = 0; e < extras.size(); ++e) {
            const std::span<const std::uint8_t> x = table.Extra(d, e);
            extras[e].assign(x.begin(), x.end());
        }
        const DrawnSets drawn = SetsOf(table, d);
        walker.Step(main, extras, [&](std::size_t s, const std::vector<Ticket>& chosenNow) {
            StrategyResult& result = f.strategies[s];
            for (const Ticket& ticket : chosenNow) {
                tallies[s].Add(tallies[s].IndexOf(SetsOf(ticket), drawn));
            }
            const StrategyTally& tally = walker.Tallies()[s];
            // T·K²/N matches are expected in a drawing. One ticket of 6 from 49 expects 36/49 ≈
            // 0.735, so 9 matches after 10 drawings put the path at 9 − 7.35 = 1.65.
            const double perDrawing = static_cast<double>(tally.ticketsPerDrawing) * k * k / n;
            result.path.push_back(static_cast<double>(tally.matches) -
                                  perDrawing * static_cast<double>(tally.drawings));
            // Rounding can take a variance that should be zero slightly below it; max keeps the
            // square root from giving NaN.
            result.pathSd.push_back(std::sqrt(
                std::max(0.0, variance.Of(tally.squares, tally.drawings,
                                          static_cast<std::uint64_t>(tally.ticketsPerDrawing) *
                                              static_cast<std::uint64_t>(k)))));
            if (tickets != nullptr) {
                (*tickets)[s].push_back(chosenNow);
            }
        });
    }

    std::size_t best = 0;
    for (std::size_t s = 0; s < f.strategies.size(); ++s) {
        StrategyResult& result = f.strategies[s];
        const StrategyTally& tally = walker.Tallies()[s];
        result.observed = tallies[s].Counts();
        result.ticketsPerDrawing = tally.ticketsPerDrawing;
        result.drawings = tally.drawings;
        result.mean = MeanMatchesOf(tally, k, n);
        std::vector<TestCategory> categories;
        for (std::size_t c = 0; c < f.classes.size(); ++c) {
            // Pairs counts and chances by index, so the ClassTally and f.classes must list the
            // classes in the same order; both are built from chosen.format.
            const double expected = static_cast<double>(tally.tickets) * f.classes[c].chance;
            result.expected.push_back(expected);
            categories.push_back(
                {static_cast<int>(c), static_cast<int>(c), result.observed[c], expected});
        }
        result.test = MergedChiSquare(std::move(categories));
        // The first of equally surprising ones, in the order they were run.
        if (result.mean.p < f.strategies[best].mean.p) {
            best = s;
        }
    }
    f.best.seed = settings.seed;
    f.best.twins = settings.twins;
    // Without strategies there is no p to hold the twins against: seed and twins are already
    // noted, and both p values stay 1.
    if (f.strategies.empty()) {
        return f;
    }
    f.best.name = f.strategies[best].name;
    f.best.p = f.strategies[best].mean.p;

    // Twin i is the same whichever thread walks it; the counts are summed whole.
    const std::uint64_t twins = settings.twins;
    // No more parts than twins, yet at least one, even when threads or twins is 0.
    const std::uint64_t parts =
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(settings.threads, twins));
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(parts), 0);
    // A tie counts as at least as surprising, so a best p of 1 is reached by every twin. The
    // workers read f.best.p without a lock, so it has to be set before they start.
    const auto Count = [&](std::uint64_t first, std::uint64_t last, std::uint64_t& into) {
        for (std::uint64_t t = first; t < last; ++t) {
            into += TwinSmallestP(chosen.format, strategies, settings, table.Size(), t) <= f.best.p
                        ? 1
                        : 0;
        }
    };
    std::vector<std::thread> workers;
    for (std::uint64_t part = 0; part < parts; ++part) {
        // One part's last is the next one's first, so no twin is missed or counted twice: 10 twins
        // in 4 parts give 0 to 2, 2 to 5, 5 to 7 and 7 to 10, each end left out.
        const std::uint64_t first = twins * part / parts;
        const std::uint64_t last = twins * (part + 1) / parts;
        std::uint64_t& into = counts[static_cast<std::size_t>(part)];
        if (part + 1 == parts) {
            // The last part runs on the calling thread, so a single part starts no thread.
            Count(first, last, into);
        } else {
            // first and last are copied because they end with this turn of the loop. into refers
            // to an element of counts, which outlives the joins and must not be resized meanwhile;
            // each worker writes its own element, so no lock is needed.
            workers.emplace_back([&, first, last] { Count(first, last, into); });
        }
    }
    // The counts may be read only after every join.
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (const std::uint64_t c : counts) {
        f.best.atLeastAsSurprising += c;
    }
    // The 1 added above and below counts the real history as one of the histories: 49 of 1000
    // twins give 50/1001 ≈ 0.05. The result is never 0, and without twins it is 1.
    f.best.correctedP =
        static_cast<double>(1 + f.best.atLeastAsSurprising) / static_cast<double>(twins + 1);
    return f;
}

}  // namespace drawmark
