// The page of any lotto game, read back by an XML reader: a chart of each pool at its own
// size, the main numbers' gaps, pairs and shared sets at the main drum's size, and the line
// that names the game of a published history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "fakes/temp_dir.h"
#include "game/game_format.h"
#include "stats/game_statistics.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/random_twins.h"
#include "support/binary_process.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

std::string Capture(const std::string& command) {
    return ShellOutput(command, true);
}

using Drawn = std::pair<std::vector<int>, std::vector<std::vector<int>>>;

// Drawings as the game draws them: the main numbers, the same drum's extras from what is
// left of it, each own drum's from its range.
std::vector<Drawn> SeededDrawings(const GameFormat& game, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Drawn> drawings;
    for (int d = 0; d < count; ++d) {
        std::vector<int> drum(static_cast<std::size_t>(game.mainHigh));
        std::iota(drum.begin(), drum.end(), 1);
        std::shuffle(drum.begin(), drum.end(), random);
        auto next = drum.begin() + game.mainCount;
        Drawn drawn{{drum.begin(), next}, {}};
        for (const ExtraDraw& extra : game.extras) {
            if (extra.drum == ExtraDraw::Drum::Same) {
                drawn.second.emplace_back(next, next + extra.count);
                next += extra.count;
                continue;
            }
            std::vector<int> own(static_cast<std::size_t>(extra.high - extra.low + 1));
            std::iota(own.begin(), own.end(), extra.low);
            std::shuffle(own.begin(), own.end(), random);
            drawn.second.emplace_back(own.begin(), own.begin() + extra.count);
        }
        drawings.push_back(drawn);
    }
    return drawings;
}

HistoryFigures FiguresOf(const std::string& format, const std::vector<std::string>& names,
                         const std::vector<Drawn>& drawings, const GameIdentity& game) {
    GameCounter counter(ParseGameFormat(format), names);
    for (const auto& [main, extras] : drawings) {
        counter.Add(main, extras);
    }
    HistoryStatistics s;
    s.counts = counter.Finish();
    s.extremes = ExtremesOf(s.counts);
    s.game = game;
    s.data.file = "history.csv";
    s.data.drawings = drawings.size();
    s.data.first = {std::nullopt, drawings.front().first, drawings.front().second};
    s.data.newest = {std::nullopt, drawings.back().first, drawings.back().second};
    return BuildFigures(s);
}

GameIdentity HistoryOf(const std::string& format) {
    GameIdentity game;
    game.format = format;
    game.dataFile = false;
    return game;
}

// The page written to a file, asked by xmllint.
class Page {
  public:
    Page(const TempDir& dir, const HistoryFigures& figures)
        : path_(dir.WriteFile("page.html", HtmlPage(figures)).string()) {}
    const std::string& Path() const { return path_; }
    std::string Ask(const std::string& xpath) const {
        return Capture("xmllint --xpath '" + xpath + "' '" + path_ + "' 2>/dev/null");
    }
    double Number(const std::string& id, const std::string& attribute) const {
        const std::string text = Ask("string(//*[@id=\"" + id + "\"]/@" + attribute + ")");
        EXPECT_FALSE(text.empty()) << id << " " << attribute;
        return std::strtod(text.c_str(), nullptr);
    }
    // The marks whose id is the prefix and then a number and nothing more.
    int CountNumbered(const std::string& prefix) const {
        return std::atoi(Ask("count(//*[starts-with(@id,\"" + prefix +
                             "\") and string-length(translate(substring-after(@id,\"" + prefix +
                             "\"),\"0123456789\",\"\"))=0])")
                             .c_str());
    }
    int Count(const std::string& xpath) const {
        return std::atoi(Ask("count(" + xpath + ")").c_str());
    }
    bool Has(const std::string& id) const { return Count("//*[@id=\"" + id + "\"]") > 0; }
    // An attribute of the dot of a count's mark.
    double Dot(const std::string& id, const std::string& attribute) const {
        const std::string text =
            Ask("string(//*[@id=\"" + id + "\"]/*[local-name()=\"circle\"]/@" + attribute + ")");
        EXPECT_FALSE(text.empty()) << id << " " << attribute;
        return std::strtod(text.c_str(), nullptr);
    }

  private:
    std::string path_;
};

struct ChartedPool {
    std::string label;
    std::string title;
    int low;
    int high;
};

struct GameCase {
    std::string format;
    std::vector<std::string> names;
    std::vector<ChartedPool> charted;  // besides the main drum's pool with its extras
};

class GamePage : public ::testing::TestWithParam<GameCase> {};

TEST_P(GamePage, EveryChartHasTheSizeOfItsPool) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const GameCase& c = GetParam();
    const GameFormat game = ParseGameFormat(c.format);
    const HistoryFigures f =
        FiguresOf(c.format, c.names, SeededDrawings(game, 40, 7), HistoryOf(c.format));
    TempDir dir;
    const Page page(dir, f);
    ASSERT_EQ(XmlFaults(page.Path()), "");
    const int k = game.mainCount;
    const int n = game.mainHigh;
    const bool ledger = k <= 8;
    // The main numbers with the same drum's extras, where there are any, are charted too: the
    // verdict may name their figures.
    std::vector<ChartedPool> charted = c.charted;
    const bool sameDrum =
        std::any_of(game.extras.begin(), game.extras.end(),
                    [](const ExtraDraw& e) { return e.drum == ExtraDraw::Drum::Same; });
    if (sameDrum) {
        charted.push_back({"total", "Total", 1, n});
    }

    // The counts, gaps, pairs, shared sets (where counted) and each test of the drawings as
    // wholes that is not left out; no twins were drawn.
    int shapes = 0;
    for (const auto* test :
         {&f.shape.minimumDistance, &f.shape.odd, &f.shape.low, &f.shape.sum, &f.shape.repeats}) {
        shapes += test->has_value() ? 1 : 0;
    }
    EXPECT_EQ(page.Count("//*[local-name()=\"svg\"]"),
              static_cast<int>(charted.size()) + 2 + (ledger ? 1 : 0) + shapes);
    for (const ChartedPool& pool : charted) {
        SCOPED_TRACE(pool.label);
        const std::string prefix = pool.label + "-";
        EXPECT_EQ(page.CountNumbered(prefix), pool.high - pool.low + 1);
        EXPECT_TRUE(page.Has(prefix + std::to_string(pool.low)));
        EXPECT_TRUE(page.Has(prefix + std::to_string(pool.high)));
        EXPECT_FALSE(page.Has(prefix + std::to_string(pool.high + 1)));
        for (const char* mark : {"expected", "axis", "band-95", "band-999"}) {
            EXPECT_TRUE(page.Has(prefix + mark)) << mark;
        }
        EXPECT_EQ(
            page.Count("//*[local-name()=\"h2\"][.=\"" + pool.title + " counts against chance\"]"),
            1);
        // The marks fill the plot, each in the middle of its slot.
        const double first = page.Dot(prefix + std::to_string(pool.low), "cx");
        const double last = page.Dot(prefix + std::to_string(pool.high), "cx");
        const double slot = (600.0 - 60) / (pool.high - pool.low + 1);
        EXPECT_NEAR(first, 60 + 0.5 * slot, 0.01);
        EXPECT_NEAR(last, 600 - 0.5 * slot, 0.01);
    }
    EXPECT_EQ(page.Has("total-1"), sameDrum);
    // No number of a thousand or more without its commas (the sums of 20 of 80 run past it).
    const std::string html = HtmlPage(f);
    EXPECT_FALSE(
        std::regex_search(html, std::regex(">([^<]*[^0-9.,<])?[0-9]{4,}[^<]*</(text|td)>")))
        << "a long number without its commas";

    // A bar for each gap but those of the newest drawing's numbers, which are 0.
    EXPECT_EQ(page.CountNumbered("gap-"), n - k);
    // Every pair once, the smaller number first; the diagonal and the other half no data.
    EXPECT_EQ(page.Count("//*[local-name()=\"rect\"][starts-with(@id,\"pair-\")]"),
              n * (n - 1) / 2);
    EXPECT_TRUE(page.Has("pair-" + std::to_string(n - 1) + "-" + std::to_string(n)));
    EXPECT_FALSE(page.Has("pair-" + std::to_string(n) + "-" + std::to_string(n - 1)));
    EXPECT_FALSE(page.Has("pair-1-1"));
    // The map grows no wider than for 49 numbers, so the legend keeps its place.
    const double cell = page.Number("pair-1-3", "x") - page.Number("pair-1-2", "x");
    EXPECT_LE(page.Number("pair-1-" + std::to_string(n), "x") + cell, 40 + 490 + 0.02);
    EXPECT_EQ(page.Count("//*[local-name()=\"h2\"][.=\"Pair z-scores, " + std::to_string(n) +
                         " by " + std::to_string(n) + "\"]"),
              1);

    const std::string observed = "//*[starts-with(@id,\"shared-observed-\")]";
    const std::string expected = "//*[starts-with(@id,\"shared-expected-\")]";
    if (ledger) {
        // A bar for each count but 0, and for each expectation.
        int seen = 0;
        for (const SharedRow& s : f.shared) {
            seen += s.observed > 0 ? 1 : 0;
        }
        EXPECT_EQ(page.Count(observed), seen);
        EXPECT_EQ(page.Count(expected), k - 2);
        EXPECT_TRUE(page.Has("shared-expected-" + std::to_string(k)));
        EXPECT_EQ(page.Count("//*[local-name()=\"h2\"][.=\"Pairs of drawings sharing 3 to " +
                             std::to_string(k) + " numbers\"]"),
                  1);
    } else {
        EXPECT_EQ(page.Count(observed), 0);
        EXPECT_EQ(page.Ask("count(//*[local-name()=\"p\"][contains(.,\"left out for more than "
                           "8 main numbers; this game draws " +
                           std::to_string(k) + ".\")])"),
                  "1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, GamePage,
    ::testing::Values(
        GameCase{"5/69+1/26",
                 {"powerball"},
                 {{"regular", "Regular", 1, 69}, {"powerball", "Powerball", 1, 26}}},
        GameCase{"7/47+3",
                 {"supplementary"},
                 {{"regular", "Regular", 1, 47}, {"supplementary", "Supplementary", 1, 47}}},
        GameCase{
            "5/50+2/12", {"stars"}, {{"regular", "Regular", 1, 50}, {"stars", "Stars", 1, 12}}},
        GameCase{"20/80", {}, {{"regular", "Regular", 1, 80}}},
        GameCase{"6/90+1+1/90",
                 {"jolly", "superstar"},
                 {{"regular", "Regular", 1, 90},
                  {"jolly", "Jolly", 1, 90},
                  {"superstar", "Superstar", 1, 90}}},
        GameCase{"6/49+1/0-9",
                 {"superzahl"},
                 {{"regular", "Regular", 1, 49}, {"superzahl", "Superzahl", 0, 9}}}),
    [](const ::testing::TestParamInfo<GameCase>& info) {
        std::string name;
        for (const char c : info.param.format) {
            name += c == '/' ? '_' : c == '+' ? 'p' : c == '-' ? 't' : c;
        }
        return name;
    });

// Three drawings of 5/69+1/26: 1 2 3 4 5 + 26, 1 2 3 4 69 + 26, 1 10 20 30 40 + 1.
class PowerballPage : public ::testing::Test {
  protected:
    PowerballPage()
        : figures(FiguresOf(
              "5/69+1/26", {"powerball"},
              {{{1, 2, 3, 4, 5}, {{26}}}, {{1, 2, 3, 4, 69}, {{26}}}, {{1, 10, 20, 30, 40}, {{1}}}},
              HistoryOf("5/69+1/26"))) {}
    HistoryFigures figures;
    TempDir dir;
};

TEST_F(PowerballPage, ChartsStandWhereTheValuesWorkedByHandPutThem) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const Page page(dir, figures);
    ASSERT_EQ(XmlFaults(page.Path()), "");

    // The powerball: 3 drawings of 1 from 26 expect E = 3/26 = 0.1154. P(X >= 2) =
    // 0.00432 and P(X >= 3) = 1/26^3, so the central 95 % is 0 to 1 times and the 99.9 %
    // 0 to 2. 26 came twice, 1 once, the rest never: the farthest mark is 2 - E = 1.8846 and
    // the scale runs 1.08 times that either way from 135, 115/2.0354 = 56.50 units a drawing.
    const auto cy = [&](const std::string& id) { return page.Dot(id, "cy"); };
    const auto cx = [&](const std::string& id) { return page.Dot(id, "cx"); };
    EXPECT_NEAR(page.Number("powerball-expected", "y1"), 135, 0.001);
    EXPECT_NEAR(cy("powerball-26"), 28.52, 0.001);   // 135 - 1.8846 · 56.50
    EXPECT_NEAR(cy("powerball-1"), 85.02, 0.001);    // 135 - 0.8846 · 56.50
    EXPECT_NEAR(cy("powerball-2"), 141.52, 0.001);   // 135 + 0.1154 · 56.50
    EXPECT_NEAR(cx("powerball-26"), 589.62, 0.001);  // 60 + 25.5 · 540/26
    EXPECT_NEAR(cx("powerball-1"), 70.38, 0.001);
    EXPECT_NEAR(page.Number("powerball-band-95", "y"), 85.02, 0.001);  // 1 time
    EXPECT_NEAR(page.Number("powerball-band-95", "height"), 56.50, 0.001);
    EXPECT_NEAR(page.Number("powerball-band-999", "y"), 28.52, 0.001);  // 2 times
    EXPECT_NEAR(page.Number("powerball-band-999", "height"), 113.00, 0.001);

    // The main numbers: 5 of 69 expect 15/69 = 0.2174; P(X >= 2) = 0.0150 and P(X >= 3) =
    // 0.00038 put the bands at 0 to 1 and 0 to 2 again. 1 came 3 times, the farthest:
    // 115 / (1.08 · 2.7826) = 38.27 units a drawing.
    EXPECT_NEAR(cy("regular-1"), 28.52, 0.001);
    EXPECT_NEAR(cy("regular-2"), 66.79, 0.001);    // twice: 135 - 1.7826 · 38.27 = 66.785
    EXPECT_NEAR(cy("regular-69"), 105.05, 0.001);  // once
    EXPECT_NEAR(cy("regular-6"), 143.32, 0.001);   // never
    EXPECT_NEAR(cx("regular-69"), 596.09, 0.001);  // 60 + 68.5 · 540/69
    EXPECT_NEAR(page.Number("regular-band-95", "height"), 38.27, 0.01);
    EXPECT_NEAR(page.Number("regular-band-95", "y"), 105.05, 0.01);

    // Gaps: 50 was never drawn, a gap of 3. A power of ten of chance is
    // ln 10 / −ln(64/69) = 30.61 drawings, the top 2 · 30.61 · 1.05 = 64.28, so 3 drawings
    // are 3 · 230/64.28 = 10.73 units, its bar at 60 + 49.15 · 7.826.
    EXPECT_NEAR(page.Number("gap-50", "height"), 10.73, 0.001);
    EXPECT_NEAR(page.Number("gap-50", "x"), 444.65, 0.001);
    EXPECT_FALSE(page.Has("gap-1")) << "1 was drawn in the newest drawing: no bar";

    // The heat map's cells: 490/69 = 7.101 wide; 4 with 69 on row 4, column 69; only the
    // half above the diagonal holds cells.
    EXPECT_NEAR(page.Number("pair-4-69", "width"), 7.10, 0.001);
    EXPECT_NEAR(page.Number("pair-4-69", "x"), 522.90, 0.001);  // 40 + 68 · 7.101
    EXPECT_NEAR(page.Number("pair-4-69", "y"), 51.30, 0.001);   // 30 + 3 · 7.101
    EXPECT_NEAR(page.Number("pair-1-2", "x"), 47.10, 0.001);
    EXPECT_NEAR(page.Number("pair-1-2", "y"), 30, 0.001);
    EXPECT_FALSE(page.Has("pair-69-4"));
    // 1 and 2 came together twice where chance expects 3 · 20/(69·68) = 0.0128 (z = 17.6):
    // the darkest orange; 2 and 10 never (z = -0.11): white.
    EXPECT_EQ(page.Ask("string(//*[@id=\"pair-1-2\"]/@fill)"), "#7f2704");
    EXPECT_EQ(page.Ask("string(//*[@id=\"pair-2-10\"]/@fill)"), "#ffffff");
    // Under the cells, the whole square is no data: the diagonal and the lower half show it.
    EXPECT_EQ(page.Ask("string(//*[@id=\"heat-no-data\"]/@fill)"), "url(#no-data)");
    EXPECT_NEAR(page.Number("heat-no-data", "width"), 490, 0.01);

    // Shared sets: only drawings 1 and 2 share 4 numbers. The expectations,
    // 3·C(5,m)·C(64,5−m)/C(69,5), run down to 2.7e-7 for m = 5, so the scale spans 1e-7 to
    // 1e2: 1 stands at 250 − 7/9 · 230 = 71.11.
    EXPECT_NEAR(page.Number("shared-observed-4", "y"), 71.11, 0.001);
    EXPECT_FALSE(page.Has("shared-observed-3")) << "a count of 0 gets no bar";
    EXPECT_NEAR(page.Number("shared-expected-3", "y"), 129.10, 0.001);  // 0.00538
    // Their labels in the digits that matter: 3 · 5 · 64/C(69,5) = 0.000085 and
    // 3/C(69,5) = 0.00000027, never "0.00"; the count of 0 labelled so, with no bar.
    const std::string labels = "count(//*[local-name()=\"text\"][.=\"%\"])";
    const auto labelled = [&](const std::string& text) {
        std::string xpath = labels;
        xpath.replace(xpath.find('%'), 1, text);
        return page.Ask(xpath);
    };
    EXPECT_EQ(labelled("0.000085"), "1");
    EXPECT_EQ(labelled("0.00000027"), "1");
    EXPECT_EQ(labelled("0.00"), "0");
}

TEST_F(PowerballPage, NotesSayThePoolsOwnFigures) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const Page page(dir, figures);
    const auto note = [&](const std::string& title) {
        return page.Ask("string(//*[local-name()=\"h2\"][.=\"" + title +
                        "\"]/following-sibling::*[1])");
    };
    // Chi-square 116.025 on 68 df and 40.33 on 25 df. The main numbers: 1 to 4 came at
    // least twice, outside the central 95 % (0 to 1 times), where chance puts 69 · P(X >= 2)
    // = 69 · 0.01499 = 1.0; the powerball 26 alone, where chance puts 26 · 0.00432 = 0.1.
    const std::string main = note("Regular counts against chance");
    EXPECT_NE(main.find("Each dot is how many times the number was a regular number less the "
                        "0.22 chance expects (a standard deviation of 0.45); the bands hold the "
                        "central 95 % (0 to 1 times) and 99.9 % (0 to 2) of a count by chance "
                        "alone. Chi-square 116.0 on 68 df, p < 0.001; "),
              std::string::npos)
        << main;
    EXPECT_NE(main.find("; 4 numbers lie outside the 95 % band, where chance puts 1.0."),
              std::string::npos)
        << main;
    const std::string powerball = note("Powerball counts against chance");
    EXPECT_NE(powerball.find("Each dot is how many times the number was drawn less the 0.12 "
                             "chance expects (a standard deviation of 0.33); the bands hold the "
                             "central 95 % (0 to 1 times) and 99.9 % (0 to 2) of a count by "
                             "chance alone. Chi-square 40.3 on 25 df, p = 0.0"),
              std::string::npos)
        << powerball;
    EXPECT_NE(powerball.find("; 1 number lies outside the 95 % band, where chance puts 0.1."),
              std::string::npos)
        << powerball;
    const std::string gaps = note("Gaps on the scale of their chances");
    EXPECT_NE(gaps.find("(64/69) to the power of the gap. With 69 numbers, one gap with a "
                        "chance near 1 in 69 is to be expected."),
              std::string::npos)
        << gaps;
    // C(69,2) = 2,346 pairs, each drawn with q = 20/4692. Drawn at all, a pair lies outside
    // the central 95 % (p = 2·(1 - (1 - q)^3) = 0.0255), so chance puts 2346·0.012734 = 29.9
    // there; seen: the 10 pairs of 1..5, the 4 of 69 with 1..4 and the 10 of the third
    // drawing, 24.
    const std::string pairs = note("Pair z-scores, 69 by 69");
    EXPECT_NE(pairs.find("Of 2,346 pairs, 24 lie outside the central 95 % of a pair's count, "
                         "where chance puts 29.9."),
              std::string::npos)
        << pairs;
}

TEST(GamePageLine, NamesTheGameItsEraAndWhatIsLeftOut) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const std::vector<Drawn> drawings = SeededDrawings(ParseGameFormat("5/69+1/26"), 10, 3);
    struct Case {
        GameIdentity game;
        std::string line;  // empty: no line at all
    };
    GameIdentity newest = HistoryOf("5/69+1/26");
    newest.name = "powerball";
    newest.eraFrom = "2015-10-07";
    newest.leftOutEras = {{"5/59+1/39", "2009-01-07", 204}, {"5/59+1/35", "2012-01-15", 387}};
    GameIdentity middle = HistoryOf("5/69+1/26");
    middle.name = "powerball";
    middle.eraFrom = "2012-01-15";
    middle.leftOutEras = {{"5/59+1/39", "2009-01-07", 204}, {"5/69+1/26", "2015-10-07", 1}};
    GameIdentity oneEarlier = HistoryOf("5/69+1/26");
    oneEarlier.name = "a <b> & c";
    oneEarlier.eraFrom = "2015-10-07";
    oneEarlier.leftOutEras = {{"5/59+1/39", "2009-01-07", 0}, {"5/59+1/35", "2012-01-15", 1}};
    GameIdentity dataFile = HistoryOf("5/69+1/26");
    dataFile.dataFile = true;
    const Case cases[] = {
        {newest,
         "Game: powerball, 5/69+1/26, the era from 2015-10-07; left out: 591 drawings of earlier "
         "eras (204 of 5/59+1/39 from 2009-01-07, 387 of 5/59+1/35 from 2012-01-15)"},
        {middle,
         "Game: powerball, 5/69+1/26, the era from 2012-01-15; left out: 205 drawings of other "
         "eras (204 of 5/59+1/39 from 2009-01-07, 1 of 5/69+1/26 from 2015-10-07)"},
        {oneEarlier,
         "Game: a <b> & c, 5/69+1/26, the era from 2015-10-07; left out: 1 drawing of an "
         "earlier era (1 of 5/59+1/35 from 2012-01-15)"},
        {HistoryOf("5/69+1/26"), "Game: 5/69+1/26"},
        {dataFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        const Page page(dir, FiguresOf("5/69+1/26", {"powerball"}, drawings, c.game));
        ASSERT_EQ(XmlFaults(page.Path()), "");
        const std::string game = "//*[local-name()=\"p\"][@class=\"game\"]";
        EXPECT_EQ(page.Count(game), c.line.empty() ? 0 : 1);
        EXPECT_EQ(page.Ask("string(" + game + ")"), c.line);
        if (!c.line.empty()) {
            // Just under the title.
            EXPECT_EQ(
                page.Count("//*[local-name()=\"h1\"]/following-sibling::*[1][@class=\"game\"]"), 1);
        }
    }
}

TEST(GamePageSmall, GamesOfFewNumbersKeepEveryLabelAndTheLegend) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    // 2 of 10: no set of 3 to share, a map shorter than its legend.
    const std::vector<Drawn> drawings = SeededDrawings(ParseGameFormat("2/10+1/5"), 30, 11);
    const HistoryFigures f = FiguresOf("2/10+1/5", {"extra1"}, drawings, HistoryOf("2/10+1/5"));
    TempDir dir;
    const Page page(dir, f);
    ASSERT_EQ(XmlFaults(page.Path()), "");
    EXPECT_EQ(page.Count("//*[starts-with(@id,\"shared-\")]"), 0);
    EXPECT_EQ(page.Ask("count(//*[local-name()=\"p\"][contains(.,\"Drawings of 2 regular numbers "
                       "cannot share 3 or more\")])"),
              "1");
    // Slots wide enough for every number's label: 1 to 10 under the main bars, 1 to 5 under
    // the extra draw's.
    const std::string labels =
        "//*[local-name()=\"svg\"][.//*[@id=\"%\"]]//*[local-name()=\"text\"]";
    const auto labelsOf = [&](const std::string& id) {
        std::string xpath = labels;
        xpath.replace(xpath.find('%'), 1, id);
        std::string all;
        for (int k = 1; k <= 12; ++k) {
            all += page.Count(xpath + "[.=\"" + std::to_string(k) + "\"][@y=\"264.00\"]") > 0
                       ? std::to_string(k) + " "
                       : "";
        }
        return all;
    };
    EXPECT_EQ(labelsOf("regular-axis"), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(labelsOf("extra1-axis"), "1 2 3 4 5 ");
    // The heat map's svg is tall enough for its legend's last entry ("no pair").
    const std::string viewBox =
        page.Ask("string(//*[local-name()=\"svg\"][.//*[@id=\"pair-1-2\"]]/@viewBox)");
    const double height = std::strtod(viewBox.substr(viewBox.rfind(' ')).c_str(), nullptr);
    const double noPair = std::strtod(
        page.Ask("string(//*[local-name()=\"text\"][.=\"no pair\"]/@y)").c_str(), nullptr);
    EXPECT_GT(height, noPair + 4);
}

}  // namespace
}  // namespace drawmark::testing
