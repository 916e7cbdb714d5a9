// The strategies of drawmark backtest see only the drawings before the one they are matched
// against: their tickets at every drawing are those worked out from those drawings alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "stats/chosen_drawings.h"
#include "tickets/strategies.h"
#include "tickets/strategy_backtest.h"

namespace drawmark {
namespace {

// Main numbers 4 of 1..12, then two of a drum of its own, 1..6. Found so that, for hot,
// cold, overdue and pairs, adding the drawing being matched to the drawings before it
// changes the main ticket at every drawing after the first three (checked below); repeat
// changes with every drawing anyway.
const std::vector<std::vector<int>> kMain = {{1, 7, 8, 9},   {2, 5, 7, 12}, {6, 8, 9, 12},
                                             {3, 4, 11, 12}, {2, 4, 6, 8},  {1, 9, 10, 12},
                                             {6, 7, 8, 10},  {2, 3, 7, 12}, {1, 2, 5, 6}};
// Entry d belongs to the same drawing as entry d of kMain, so the two lists must stay equal in
// length. A change to either one alters the answers that the tests expect.
const std::vector<std::vector<int>> kOwn = {{1, 2}, {1, 3}, {2, 3}, {4, 5}, {5, 6},
                                            {1, 6}, {2, 4}, {3, 5}, {4, 6}};
// Also the index of the first drawing that is matched. Of the nine drawings, those at 3 to 8 are
// matched, which makes six.
constexpr std::uint64_t kWindow = 3;

// Feeds both lists through the collector as undated drawings of a game with four of 12 numbers and
// an extra drum of two of 6, the same limits that the tests pass to ByHand.
ChosenDrawings Crafted() {
    const GameFormat format = ParseGameFormat("4/12+2/6");
    DrawingCollector collector("crafted", format, {"extra1"});
    for (std::size_t d = 0; d < kMain.size(); ++d) {
        collector.Add(NamedDrawing{std::nullopt, kMain[d], {kOwn[d]}}, "", d + 1);
    }
    return collector.Finish();
}

// The rules worked out the plain way, from a list of one drum's past drawings: every count
// by looking through the window, every gap by looking back.
using Past = std::vector<std::vector<int>>;

// Gives the tickets of one drum for the drawing that would follow past, which must not be empty.
// Called once for the main numbers and once for the extra drum, since each drum is chosen for on
// its own. It is slow and plain on purpose of comparison: nothing is carried over from one drawing
// to the next, so the drawings handed in are all it can know.
std::vector<std::vector<int>> ByHand(StrategyRule rule, const Past& past, int low, int high,
                                     int tickets) {
    const int draws = static_cast<int>(past.front().size());
    // The last three drawings, or all of them if there are fewer. Count and Pair look only here,
    // while Gap looks through the whole past.
    const Past window(past.end() - static_cast<long>(std::min<std::size_t>(kWindow, past.size())),
                      past.end());
    const auto Has = [](const std::vector<int>& d, int x) {
        return std::find(d.begin(), d.end(), x) != d.end();
    };
    const auto Count = [&](int x) {
        return std::count_if(window.begin(), window.end(),
                             [&](const auto& d) { return Has(d, x); });
    };
    const auto Pair = [&](int x, int y) {
        return std::count_if(window.begin(), window.end(),
                             [&](const auto& d) { return Has(d, x) && Has(d, y); });
    };
    // The number of drawings since x last came: 0 if it was in the latest. A number that never
    // came gets past.size(), one more than the longest gap a drawn number can have, so it ranks as
    // the most overdue.
    const auto Gap = [&](int x) {
        for (std::size_t back = 0; back < past.size(); ++back) {
            if (Has(past[past.size() - 1 - back], x)) {
                return static_cast<long>(back);
            }
        }
        return static_cast<long>(past.size());
    };
    std::vector<int> numbers(static_cast<std::size_t>(high - low + 1));
    std::iota(numbers.begin(), numbers.end(), low);
    std::vector<std::vector<int>> result;
    if (rule == StrategyRule::Repeat) {
        for (int t = 0; t < tickets; ++t) {
            // Ticket 0 copies the latest drawing, ticket 1 the one before it, and so on back
            // through the window. With a window of 3 the fourth ticket is the latest drawing
            // again.
            result.push_back(past[past.size() - 1 - static_cast<std::size_t>(t) % window.size()]);
        }
        return result;
    }
    if (rule == StrategyRule::Pairs) {
        std::vector<int> taken;
        for (int t = 0; t < tickets; ++t) {
            // Tickets of one drawing share no number until too few are left for a whole ticket.
            // Three tickets of four use up the 12 main numbers, so the fourth starts again with
            // all of them free; the extra drum, with two of 6, runs out at the same point.
            if (static_cast<int>(numbers.size() - taken.size()) < draws) {
                taken.clear();
            }
            const auto Free = [&](int x) { return !Has(taken, x); };
            std::vector<int> ticket;
            // Below any count, so that a pair is found even if no free pair came together in the
            // window. As x and y rise and only a higher count replaces the choice, a tie goes to
            // the smaller x, then to the smaller y.
            long most = -1;
            int a = 0, b = 0;
            for (int x : numbers) {
                for (int y : numbers) {
                    if (x < y && Free(x) && Free(y) && Pair(x, y) > most) {
                        most = Pair(x, y);
                        a = x;
                        b = y;
                    }
                }
            }
            ticket = {a, b};
            // Adds the free number that came most often with those already on the ticket, the
            // smaller on a tie. The scores are summed anew after each addition, because the new
            // number changes them. For the extra drum the pair is already the whole ticket and the
            // loop does not run.
            while (static_cast<int>(ticket.size()) < draws) {
                long best = -1;
                int next = 0;
                for (int x : numbers) {
                    if (Free(x) && !Has(ticket, x)) {
                        long score = 0;
                        for (int c : ticket) {
                            score += Pair(x, c);
                        }
                        if (score > best) {
                            best = score;
                            next = x;
                        }
                    }
                }
                ticket.push_back(next);
            }
            taken.insert(taken.end(), ticket.begin(), ticket.end());
            std::sort(ticket.begin(), ticket.end());
            result.push_back(ticket);
        }
        return result;
    }
    // A ranking, ties to the smaller number, then draws places a ticket round it.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int x, int y) {
        // Repeat and pairs have returned by now, so the default serves overdue. Random and fixed
        // have no ranking and must not be passed in; they would be ranked by gap.
        switch (rule) {
            case StrategyRule::Hot:
                return Count(x) > Count(y);
            case StrategyRule::Cold:
                return Count(x) < Count(y);
            default:
                return Gap(x) > Gap(y);
        }
    });
    // Runs on from ticket to ticket, so each takes up the ranking where the last one stopped. With
    // 12 numbers and four to a ticket, the fourth ticket takes places 12 to 15, which are places 0
    // to 3 again.
    std::size_t place = 0;
    for (int t = 0; t < tickets; ++t) {
        std::vector<int> ticket;
        for (int i = 0; i < draws; ++i) {
            ticket.push_back(numbers[place++ % numbers.size()]);
        }
        std::sort(ticket.begin(), ticket.end());
        result.push_back(ticket);
    }
    return result;
}

// No twins are drawn, because these tests look at the tickets and not at how surprising the result
// is.
BacktestSettings Settings(int tickets) {
    BacktestSettings settings;
    settings.window = kWindow;
    settings.tickets = tickets;
    settings.twins = 0;
    return settings;
}

// Guards the data, not the program: if both lists gave the same ticket, a strategy that looked at
// the drawing it is matched against could pass the tests below unnoticed.
TEST(BacktestStrategies, TheCraftedHistoryChangesEveryTicketWhenTheDrawingItselfIsCounted) {
    for (const StrategyRule rule :
         {StrategyRule::Hot, StrategyRule::Cold, StrategyRule::Overdue, StrategyRule::Pairs}) {
        for (std::size_t d = kWindow; d < kMain.size(); ++d) {
            const Past before(kMain.begin(), kMain.begin() + static_cast<long>(d));
            const Past with(kMain.begin(), kMain.begin() + static_cast<long>(d) + 1);
            EXPECT_NE(ByHand(rule, before, 1, 12, 1), ByHand(rule, with, 1, 12, 1))
                << "rule " << static_cast<int>(rule) << " at drawing " << d;
        }
    }
}

// Checks the program against fixed numbers, without ByHand, so that a mistake in the reading of a
// rule shared by both would still show.
TEST(BacktestStrategies, TheFirstTicketsAsWorkedOutOnPaper) {
    // Before drawing 4: 7, 8, 9 and 12 came twice; 3, 4, 10 and 11 never. The most frequent
    // pair is 8 9; 1, 6, 7 and 12 have two pairs each with them (1 the smaller), then 7 has
    // three with 1 8 9.
    ChosenByStrategy chosen;
    RunBacktest(Crafted(), BuiltInStrategies(), Settings(1), &chosen);
    // In the order of the built-in strategies: hot, cold, overdue, pairs, repeat. Random comes
    // last and has no entry, so the loop runs over this list and stops before it.
    const std::vector<std::vector<int>> first = {
        {7, 8, 9, 12}, {3, 4, 10, 11}, {3, 4, 10, 11}, {1, 7, 8, 9}, {6, 8, 9, 12}};
    for (std::size_t s = 0; s < first.size(); ++s) {
        // The indexes of chosen are the strategy, then the matched drawing, then the ticket; the
        // two calls of front take the first ticket at drawing 4.
        EXPECT_EQ(chosen[s].front().front().main, first[s]) << BuiltInStrategies()[s].name;
    }
}

// Every strategy's tickets at every drawing, main and own drum, for one ticket a drawing, two,
// and four (more numbers than the drum holds: the rankings go round, pairs starts again).
TEST(BacktestStrategies, EveryTicketIsTheOneWorkedOutFromTheDrawingsBeforeOnly) {
    const std::vector<NamedStrategy> named = BuiltInStrategies();
    for (const int tickets : {1, 2, 4}) {
        ChosenByStrategy chosen;
        const BacktestFigures figures = RunBacktest(Crafted(), named, Settings(tickets), &chosen);
        ASSERT_EQ(chosen.size(), named.size());
        for (std::size_t s = 0; s < named.size(); ++s) {
            ASSERT_EQ(chosen[s].size(), kMain.size() - kWindow);
            EXPECT_EQ(figures.strategies[s].drawings, kMain.size() - kWindow);
            // Its tickets do not follow from the past drawings, so there is nothing to work out by
            // hand. A later test checks their form and their seed.
            if (named[s].rule == StrategyRule::Random) {
                continue;
            }
            for (std::size_t d = kWindow; d < kMain.size(); ++d) {
                // The end is exclusive: drawing d itself is not in the list, only those at 0 to d
                // - 1.
                const Past main(kMain.begin(), kMain.begin() + static_cast<long>(d));
                const Past own(kOwn.begin(), kOwn.begin() + static_cast<long>(d));
                const auto mainByHand = ByHand(named[s].rule, main, 1, 12, tickets);
                const auto ownByHand = ByHand(named[s].rule, own, 1, 6, tickets);
                // The results begin with the first matched drawing, so drawing 3 is at index 0 and
                // drawing 8 at index 5.
                const std::vector<Ticket>& got = chosen[s][d - kWindow];
                ASSERT_EQ(got.size(), static_cast<std::size_t>(tickets));
                for (std::size_t t = 0; t < got.size(); ++t) {
                    EXPECT_EQ(got[t].main, mainByHand[t])
                        << named[s].name << " ticket " << t << " of " << tickets << " at drawing "
                        << d;
                    ASSERT_EQ(got[t].extras.size(), 1U);
                    EXPECT_EQ(got[t].extras[0], ownByHand[t])
                        << named[s].name << " ticket " << t << " of " << tickets << " at drawing "
                        << d;
                }
            }
        }
    }
}

TEST(BacktestStrategies, RandomIsSeededAndFixedPlaysItsFileAtEveryDrawing) {
    std::vector<NamedStrategy> named = {*BuiltInStrategy("random"),
                                        {StrategyRule::Fixed, "fixed:mine", {}}};
    // Both tickets fit the crafted game, four numbers up to 12 and two up to 6, and there are as
    // many as the two tickets a drawing asked for in the settings.
    named[1].tickets = {{1, {2, 3, 5, 7}, {{1, 4}}}, {2, {4, 6, 8, 10}, {{2, 6}}}};
    BacktestSettings settings = Settings(2);
    ChosenByStrategy first, again, otherSeed;
    RunBacktest(Crafted(), named, settings, &first);
    RunBacktest(Crafted(), named, settings, &again);
    settings.seed = 2;
    RunBacktest(Crafted(), named, settings, &otherSeed);
    EXPECT_EQ(first, again);
    // Only random is compared here, since the tickets from a file do not depend on the seed.
    EXPECT_NE(first[0], otherSeed[0]);
    for (const std::vector<Ticket>& drawing : first[0]) {
        for (const Ticket& ticket : drawing) {
            // The checks that follow need this order: only in a sorted ticket do equal numbers
            // stand side by side for adjacent_find, and only there are the first and last numbers
            // the smallest and largest.
            EXPECT_TRUE(std::is_sorted(ticket.main.begin(), ticket.main.end()));
            EXPECT_EQ(std::adjacent_find(ticket.main.begin(), ticket.main.end()),
                      ticket.main.end());
            EXPECT_GE(ticket.main.front(), 1);
            EXPECT_LE(ticket.main.back(), 12);
            ASSERT_EQ(ticket.extras.size(), 1U);
            EXPECT_EQ(ticket.extras[0].size(), 2U);
        }
    }
    for (const std::vector<Ticket>& drawing : first[1]) {
        EXPECT_EQ(drawing, named[1].tickets);
    }
}

}  // namespace
}  // namespace drawmark
