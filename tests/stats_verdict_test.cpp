// The twins against the counter of a real history, and the verdict against histories whose
// truth is known: fair ones (its p uniform), and ones with a hot number, an evenness no fair
// draw gives, or a pair planted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "stats/chosen_drawings.h"
#include "stats/history_figures.h"
#include "stats/history_measures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/random_twins.h"
#include "stats/twin_counter.h"
#include "stats/verdict_text.h"

namespace drawmark::testing {
namespace {

std::vector<std::string> ExtraNames(const GameFormat& game) {
    std::vector<std::string> names;
    for (std::size_t d = 0; d < game.extras.size(); ++d) {
        names.push_back(game.extras.size() == 1 ? "bonus" : "extra" + std::to_string(d + 1));
    }
    return names;
}

// One drawing of the generator, the extras split by draw.
NamedDrawing Draw(TwinGenerator& generator, const GameFormat& game) {
    NamedDrawing drawing;
    const int* main = generator.DrawMain(game.mainCount);
    drawing.main.assign(main, main + game.mainCount);
    std::vector<int> extras(static_cast<std::size_t>(
        std::accumulate(game.extras.begin(), game.extras.end(), 0,
                        [](int sum, const ExtraDraw& extra) { return sum + extra.count; })));
    generator.DrawExtras(game, extras);
    std::size_t at = 0;
    for (const ExtraDraw& extra : game.extras) {
        drawing.extras.emplace_back(extras.begin() + static_cast<std::ptrdiff_t>(at),
                                    extras.begin() + static_cast<std::ptrdiff_t>(at) + extra.count);
        at += static_cast<std::size_t>(extra.count);
    }
    return drawing;
}

std::vector<NamedDrawing> FairDrawings(const GameFormat& game, int count, std::uint64_t seed) {
    TwinGenerator generator(seed, game);
    std::vector<NamedDrawing> drawings;
    for (int d = 0; d < count; ++d) {
        drawings.push_back(Draw(generator, game));
    }
    return drawings;
}

HistoryStatistics Counted(const GameFormat& game, const std::vector<NamedDrawing>& drawings) {
    DrawingCollector collector("planted.csv", game, ExtraNames(game));
    std::uint64_t line = 0;
    for (const NamedDrawing& drawing : drawings) {
        collector.Add(drawing, ChecksumLine(drawing), ++line);
    }
    return CountChosen(collector.Finish());
}

HistoryFigures Weighed(HistoryStatistics s, std::uint64_t twins) {
    if (twins > 0) {
        s.twins = CompareWithTwins({s.counts}, twins, 1, 4);
    }
    return BuildFigures(s);
}

// A twin counted the fast way holds every figure the counter of a real history finds in the
// same drawings, to the bit; its main numbers are those of a main-only twin, and its extras
// are drawn as the game draws them.
TEST(StatsVerdict, TwinCounterFindsWhatTheHistoryCounterFinds) {
    for (const char* format :
         {"6/49+1", "6/49+1+1/0-9", "5/69+1/26", "7/47+3", "6/90+1+1/90", "20/80", "1/10+2/5"}) {
        SCOPED_TRACE(format);
        const GameFormat game = ParseGameFormat(format);
        constexpr int kDrawings = 80;
        const std::vector<NamedDrawing> drawings = FairDrawings(game, kDrawings, 17);
        const HistoryStatistics real = Counted(game, drawings);
        const ShapePlan plan = PlanShapes(real.counts.shape);
        const HistoryMeasures expected = MeasureHistory(real.counts, plan);

        TwinGenerator generator(17, game);
        TwinCounter counter(game, plan);
        const HistoryMeasures& twin = counter.Count(generator, kDrawings);
        ASSERT_EQ(twin.pools.size(), expected.pools.size());
        for (std::size_t p = 0; p < twin.pools.size(); ++p) {
            EXPECT_EQ(twin.pools[p].sumOfSquares, expected.pools[p].sumOfSquares) << p;
            EXPECT_EQ(twin.pools[p].statistic, expected.pools[p].statistic) << p;
            EXPECT_EQ(twin.pools[p].hottest, expected.pools[p].hottest) << p;
            EXPECT_EQ(twin.pools[p].coldest, expected.pools[p].coldest) << p;
        }
        EXPECT_EQ(twin.longestGap, expected.longestGap);
        EXPECT_EQ(twin.largestPair, expected.largestPair);
        EXPECT_EQ(twin.smallestPair, expected.smallestPair);
        EXPECT_EQ(twin.pairSumOfSquares, expected.pairSumOfSquares);
        int shapes = 0;
        for (std::size_t i = 0; i < twin.shapes.size(); ++i) {
            ASSERT_EQ(twin.shapes[i].has_value(), expected.shapes[i].has_value()) << i;
            if (twin.shapes[i]) {
                EXPECT_EQ(twin.shapes[i]->statistic, expected.shapes[i]->statistic) << i;
                EXPECT_EQ(twin.shapes[i]->df, expected.shapes[i]->df) << i;
                ++shapes;
            }
        }
        EXPECT_GE(shapes, 3);
        // The pool test the outputs show is the same chi-square, up to its rounding.
        EXPECT_NEAR(expected.pools[0].statistic,
                    TestPool(real.counts.pools[0], kDrawings).statistic, 1e-9);

        TwinGenerator mainOnly(17, game.mainHigh);
        for (const NamedDrawing& drawing : drawings) {
            const int* main = mainOnly.DrawMain(game.mainCount);
            EXPECT_TRUE(std::equal(drawing.main.begin(), drawing.main.end(), main));
            std::vector<int> sameDrum = drawing.main;
            for (std::size_t d = 0; d < game.extras.size(); ++d) {
                const ExtraDraw& extra = game.extras[d];
                std::vector<int> own;
                std::vector<int>& into = extra.drum == ExtraDraw::Drum::Same ? sameDrum : own;
                for (const int number : drawing.extras[d]) {
                    EXPECT_GE(number, extra.low);
                    EXPECT_LE(number, extra.high);
                    EXPECT_EQ(std::count(into.begin(), into.end(), number), 0) << number;
                    into.push_back(number);
                }
            }
        }
    }
}

// Over fair histories the verdict's p is uniform: as often below 5% as 5% of the time, below
// 1% 1% of the time, within three standard errors.
TEST(StatsVerdict, VerdictPIsUniformOverFairHistories) {
    for (const char* format : {"6/49+1", "5/20+1/6"}) {
        SCOPED_TRACE(format);
        const GameFormat game = ParseGameFormat(format);
        constexpr int kRuns = 1000;
        int belowFive = 0;
        int belowOne = 0;
        for (int run = 0; run < kRuns; ++run) {
            const HistoryStatistics s =
                Counted(game, FairDrawings(game, 60, 1000003 + static_cast<std::uint64_t>(run)));
            const FigureWeighing w =
                CompareWithTwins({s.counts}, 99, static_cast<std::uint64_t>(run), 2).weighing;
            belowFive += w.p <= 0.05 ? 1 : 0;
            belowOne += w.p <= 0.01 ? 1 : 0;
        }
        const auto share = [&](int count) { return static_cast<double>(count) / kRuns; };
        EXPECT_NEAR(share(belowFive), 0.05, 3 * std::sqrt(0.05 * 0.95 / kRuns));
        EXPECT_NEAR(share(belowOne), 0.01, 3 * std::sqrt(0.01 * 0.99 / kRuns));
    }
}

const GameFormat kSixOfFortyNine = ParseGameFormat("6/49+1");

bool Holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Fair drawings but for 7, which takes the place of another number in some drawings: the
// drawing's number that has come most often so far, so that the other counts come closer
// together while 7's rises to 110, some 4.5 standard deviations above chance and beyond every
// twin's hottest count, and the chi-square of all 49 stays within what chance gives.
std::vector<NamedDrawing> HotSeven() {
    std::vector<NamedDrawing> drawings = FairDrawings(kSixOfFortyNine, 600, 22);
    std::vector<int> counts(50, 0);
    for (const NamedDrawing& d : drawings) {
        for (const int number : d.main) {
            ++counts[static_cast<std::size_t>(number)];
        }
    }
    for (NamedDrawing& d : drawings) {
        if (counts[7] < 110 && !Holds(d.main, 7) && d.extras[0][0] != 7) {
            int& hottest = *std::max_element(d.main.begin(), d.main.end(), [&](int a, int b) {
                return counts[static_cast<std::size_t>(a)] < counts[static_cast<std::size_t>(b)];
            });
            --counts[static_cast<std::size_t>(hottest)];
            ++counts[7];
            hottest = 7;
        }
    }
    return drawings;
}

// Ten rounds of 49 drawings in which every number comes exactly 6 times: each round six
// shuffles of the 49 numbers, cut into drawings and mended where one would hold a number twice.
std::vector<NamedDrawing> EvenCounts() {
    TwinGenerator generator(11, kSixOfFortyNine);
    std::vector<NamedDrawing> drawings;
    for (int round = 0; round < 10; ++round) {
        std::vector<int> numbers;
        for (int shuffle = 0; shuffle < 6; ++shuffle) {
            const int* drawn = generator.DrawMain(49);
            numbers.insert(numbers.end(), drawn, drawn + 49);
        }
        // Swap a repeated number with one further on until no drawing holds one twice.
        for (bool mended = false; !mended;) {
            mended = true;
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                const std::size_t start = i - i % 6;
                if (std::count(numbers.begin() + static_cast<std::ptrdiff_t>(start),
                               numbers.begin() + static_cast<std::ptrdiff_t>(start) + 6,
                               numbers[i]) > 1) {
                    std::swap(numbers[i], numbers[(i + 97) % numbers.size()]);
                    mended = false;
                }
            }
        }
        for (std::size_t start = 0; start < numbers.size(); start += 6) {
            NamedDrawing d;
            d.main.assign(numbers.begin() + static_cast<std::ptrdiff_t>(start),
                          numbers.begin() + static_cast<std::ptrdiff_t>(start) + 6);
            // The bonus fair: the first number of a fresh shuffle that the drawing lacks.
            const int* shuffled = generator.DrawMain(49);
            while (Holds(d.main, *shuffled)) {
                ++shuffled;
            }
            d.extras = {{*shuffled}};
            drawings.push_back(d);
        }
    }
    return drawings;
}

// Fair drawings in which 8 is moved into drawings of 7 from drawings without 7, its place
// there taken by the number it displaces: every count is as it was, only the pairs change.
std::vector<NamedDrawing> PlantedPair() {
    std::vector<NamedDrawing> drawings = FairDrawings(kSixOfFortyNine, 600, 9);
    int planted = 0;
    for (NamedDrawing& with : drawings) {
        if (planted == 24 || !Holds(with.main, 7) || Holds(with.main, 8) ||
            with.extras[0][0] == 8) {
            continue;
        }
        int& given = with.main[0] == 7 ? with.main[1] : with.main[0];
        for (NamedDrawing& without : drawings) {
            if (Holds(without.main, 8) && !Holds(without.main, 7) && !Holds(without.main, given) &&
                without.extras[0][0] != given) {
                *std::find(without.main.begin(), without.main.end(), 8) = given;
                given = 8;
                ++planted;
                break;
            }
        }
    }
    return drawings;
}

// Each history names its planted figure and which way it lies, with its own p: the least a
// real history can have against 1,000 twins where the figure is ranked among them.
TEST(StatsVerdict, NamesThePlantedFigureAndItsDirection) {
    const struct {
        const char* what;
        std::vector<NamedDrawing> drawings;
        const char* figure;
        const char* direction;
        double p;
        const char* chart;
    } cases[] = {
        {"hot", HotSeven(), "the hottest regular number's count", "too hot", 1.0 / 1001,
         "counts-regular"},
        {"even", EvenCounts(), "the regular counts' chi-square", "too even", 0, "counts-regular"},
        {"pair", PlantedPair(), "the largest pair count", "too large", 1.0 / 1001, "pairs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryStatistics s = Counted(kSixOfFortyNine, c.drawings);
        const HistoryFigures f = Weighed(s, 1000);
        const Finding& most = f.verdict.mostSurprising;
        EXPECT_EQ(most.what, c.figure);
        EXPECT_EQ(most.direction, c.direction);
        EXPECT_EQ(most.p, c.p);
        // A ranked figure's least p is 1/1001, which twins reach through their analytic
        // figures some ten times in 1,000: the verdict's p stays near 1%.
        EXPECT_LT(f.verdict.p, c.p == 0 ? 0.01 : 0.05);
        EXPECT_EQ(f.verdict.beyondChance, f.verdict.p < kVerdictLevel);
        EXPECT_EQ(f.verdict.weighed, 18);
        const std::vector<std::string> lines = VerdictLines(f);
        std::string text;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 80u) << line;
            text += (text.empty() ? "" : " ") + line;
        }
        EXPECT_NE(text.find(std::string(c.figure) + ", " + c.direction + " (p "), std::string::npos)
            << text;
        EXPECT_NE(text.find("the share of 1000 fair twins"), std::string::npos) << text;
        // Beyond chance, the verdict's p never reads as 1% or more, however it rounds.
        if (f.verdict.beyondChance) {
            EXPECT_EQ(text.find("Weighed together, p = 0.01:"), std::string::npos) << text;
        }
        // The page names the figure right under the verdict, linked to the chart that shows it.
        const std::string page = HtmlPage(f);
        const std::string link =
            "<p class=\"verdict-figure\">The most surprising figure: <a href=\"#chart-" +
            std::string(c.chart) + "\">";
        EXPECT_NE(page.find(link), std::string::npos) << c.chart;
        EXPECT_LT(page.find(link), page.find("<p class=\"fingerprint\">"));
        EXPECT_NE(page.find("id=\"chart-" + std::string(c.chart) + "\""), std::string::npos);
        // The verdict flows as sentences, not as the summary's 80-column lines: the finding
        // whole in its first sentence, what the p means after it.
        const std::size_t open = page.find("<p class=\"verdict\">");
        const std::size_t span = page.find("<span>", open);
        ASSERT_NE(span, std::string::npos);
        const std::string finding = page.substr(open, span - open);
        EXPECT_NE(finding.find(std::string(c.figure) + ", " + c.direction + " (p"),
                  std::string::npos)
            << finding;
        EXPECT_EQ(finding.back(), '.') << finding;
        EXPECT_EQ(page.compare(span, 22, "<span>Weighed together"), 0) << page.substr(span, 40);
    }
}

// A machine that favours a number the other never gives: every count looks fair, the
// counts by machine do not. Its twins keep the labels, so the verdict weighs that figure
// too, ranked among theirs; without labels it is not weighed at all.
TEST(StatsVerdict, NamesAMachineThatFavoursANumber) {
    std::vector<NamedDrawing> drawings = FairDrawings(kSixOfFortyNine, 400, 5);
    LabelledDrawings machines;
    for (std::size_t d = 0; d < drawings.size(); ++d) {
        std::vector<int>& main = drawings[d].main;
        const bool first = d % 2 == 0;
        // Under the first machine 7 comes in a quarter of the drawings, under the second never:
        // 50 of 400, about the 49 chance gives.
        const bool wanted = first && d % 8 == 0;
        const auto seven = std::find(main.begin(), main.end(), 7);
        if (wanted && seven == main.end()) {
            main.front() = 7;
        } else if (!wanted && seven != main.end()) {
            // Another number in its place, spread over them all.
            int free = static_cast<int>(d * 17 % 49) + 1;
            while (free == 7 || Holds(main, free) || Holds(drawings[d].extras.front(), free)) {
                free = free % 49 + 1;
            }
            *seven = free;
        }
        if (Holds(drawings[d].extras.front(), 7) && Holds(main, 7)) {
            int bonus = 8;
            while (Holds(main, bonus)) {
                ++bonus;
            }
            drawings[d].extras.front().front() = bonus;
        }
        machines.Add(first ? "Arthur" : "Guinevere", main);
    }
    HistoryStatistics s = Counted(kSixOfFortyNine, drawings);
    ASSERT_EQ(s.counts.pools[0].Count(7), 50u);
    s.machines = machines;
    s.twins = CompareWithTwins({s.counts, {&*s.machines, nullptr}}, 1000, 1, 4);
    const HistoryFigures f = BuildFigures(s);
    EXPECT_EQ(f.verdict.weighed, 19);
    EXPECT_EQ(f.verdict.mostSurprising.what, "the counts by machine");
    EXPECT_EQ(f.verdict.mostSurprising.direction, "too uneven");
    EXPECT_EQ(f.verdict.mostSurprising.p, 1.0 / 1001);

    s.twins = CompareWithTwins({s.counts}, 1000, 1, 4);
    EXPECT_EQ(BuildFigures(s).verdict.weighed, 18);
}

}  // namespace
}  // namespace drawmark::testing
