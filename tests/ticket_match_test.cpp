// A ticket's class in one drawing, and the tally of classes over drawings.
#include "tickets/ticket_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace drawmark {
namespace {

TEST(TicketMatch, ClassesOfOneDrawingAsCountedByHand) {
    const struct {
        const char* format;
        Ticket ticket;
        std::vector<int> main;
        std::vector<std::vector<int>> extras;
        MatchClass expected;
    } cases[] = {
        // The bonus 7 is among the ticket's numbers not matched: 5+bonus.
        {"6/49+1", {1, {1, 2, 3, 4, 5, 7}, {{}}}, {1, 2, 3, 4, 5, 6}, {{7}}, {5, {1}}},
        {"6/49+1", {1, {1, 2, 3, 4, 5, 8}, {{}}}, {6, 5, 4, 3, 2, 1}, {{7}}, {5, {0}}},
        {"6/49+1", {1, {10, 20, 30, 40, 41, 42}, {{}}}, {1, 2, 3, 4, 5, 6}, {{42}}, {0, {1}}},
        {"6/49+1", {1, {1, 2, 3, 4, 5, 6}, {{}}}, {1, 2, 3, 4, 5, 6}, {{7}}, {6, {0}}},
        // Three supplementaries from the main drum, two of them among the ticket's numbers.
        {"7/47+3",
         {1, {1, 2, 3, 4, 5, 6, 7}, {{}}},
         {1, 2, 3, 8, 9, 10, 11},
         {{4, 5, 47}},
         {3, {2}}},
        // A drum of its own: its ball matches only the number picked from it.
        {"5/69+1/26", {1, {1, 2, 3, 4, 5}, {{22}}}, {1, 2, 30, 40, 50}, {{22}}, {2, {1}}},
        {"5/69+1/26", {1, {1, 2, 3, 4, 22}, {{5}}}, {1, 2, 30, 40, 50}, {{22}}, {2, {0}}},
        {"5/50+2/12", {1, {1, 2, 3, 4, 5}, {{1, 12}}}, {5, 4, 3, 2, 1}, {{12, 11}}, {5, {1}}},
        // Numbers past 63 are held in the second word.
        {"6/99", {1, {64, 65, 99, 1, 63, 2}, {}}, {99, 64, 63, 1, 3, 4}, {}, {4, {}}},
    };
    for (const auto& c : cases) {
        const GameFormat format = ParseGameFormat(c.format);
        DrawingTable table(format);
        table.Add(c.main, c.extras, std::nullopt, 1);
        const DrawnSets ticket = SetsOf(c.ticket);
        const DrawnSets drawing = SetsOf(table, 0);
        EXPECT_EQ(MatchOf(ticket, drawing, format), c.expected) << c.format;
        const ClassTally tally(format);
        EXPECT_EQ(tally.IndexOf(ticket, drawing), tally.IndexOf(c.expected)) << c.format;
        EXPECT_EQ(tally.Classes()[tally.IndexOf(c.expected)].match, c.expected) << c.format;
    }
}

TEST(TicketMatch, TheTallyCountsEachClassInTheOrderOfItsChances) {
    const GameFormat format = ParseGameFormat("6/49+1");
    ClassTally tally(format);
    for (const MatchClass& match :
         std::vector<MatchClass>{{0, {0}}, {3, {1}}, {3, {1}}, {6, {0}}}) {
        tally.Add(match);
    }
    const std::vector<ClassChance> chances = MatchClassChances(format);
    ASSERT_EQ(tally.Counts().size(), chances.size());
    for (std::size_t i = 0; i < chances.size(); ++i) {
        const MatchClass& c = chances[i].match;
        const std::uint64_t expected = c == MatchClass{0, {0}}   ? 1
                                       : c == MatchClass{3, {1}} ? 2
                                       : c == MatchClass{6, {0}} ? 1
                                                                 : 0;
        EXPECT_EQ(tally.Counts()[i], expected) << MatchClassText(c);
    }
}

// K different numbers of lo..hi, in the order drawn.
std::vector<int> Draw(std::mt19937_64& random, int count, int lo, int hi,
                      const std::vector<int>& taken = {}) {
    std::vector<int> drum;
    for (int n = lo; n <= hi; ++n) {
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) {
            drum.push_back(n);
        }
    }
    std::shuffle(drum.begin(), drum.end(), random);
    drum.resize(static_cast<std::size_t>(count));
    return drum;
}

int Common(const std::vector<int>& a, const std::vector<int>& b) {
    return static_cast<int>(std::count_if(
        a.begin(), a.end(), [&](int n) { return std::find(b.begin(), b.end(), n) != b.end(); }));
}

TEST(TicketMatch, TheBitSetsAgreeWithCountingNumberByNumber) {
    std::mt19937_64 random(5);
    for (const char* text : {"6/49+1", "5/69+1/26", "5/50+2/12", "7/47+3", "6/90+1+1/90",
                             "6/49+1/0-9", "20/80", "6/45+2"}) {
        const GameFormat format = ParseGameFormat(text);
        const ClassTally tally(format);
        for (int trial = 0; trial < 2000; ++trial) {
            Ticket ticket{1, Draw(random, format.mainCount, 1, format.mainHigh), {}};
            std::vector<int> main = Draw(random, format.mainCount, 1, format.mainHigh);
            std::vector<int> taken = main;
            std::vector<std::vector<int>> extras;
            MatchClass expected{Common(ticket.main, main), {}};
            for (const ExtraDraw& extra : format.extras) {
                if (extra.drum == ExtraDraw::Drum::Same) {
                    extras.push_back(Draw(random, extra.count, 1, format.mainHigh, taken));
                    taken.insert(taken.end(), extras.back().begin(), extras.back().end());
                    ticket.extras.emplace_back();
                    // Among the ticket's numbers not matched: the extras are no main number.
                    expected.extras.push_back(Common(ticket.main, extras.back()));
                } else {
                    extras.push_back(Draw(random, extra.count, extra.low, extra.high));
                    ticket.extras.push_back(Draw(random, extra.count, extra.low, extra.high));
                    expected.extras.push_back(Common(ticket.extras.back(), extras.back()));
                }
            }
            DrawingTable table(format);
            table.Add(main, extras, std::nullopt, 1);
            const DrawnSets drawing = SetsOf(table, 0);
            const DrawnSets sets = SetsOf(ticket);
            ASSERT_EQ(MatchOf(sets, drawing, format), expected) << text;
            ASSERT_EQ(tally.Classes()[tally.IndexOf(sets, drawing)].match, expected) << text;
        }
    }
}

}  // namespace
}  // namespace drawmark
