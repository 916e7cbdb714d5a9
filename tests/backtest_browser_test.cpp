// The page of drawmark backtest in a real browser: headless Chromium prints it to PDF, where
// pdftotext finds what no strategy can do, every strategy and the text of its charts, and
// its screenshot is no blank picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "fakes/temp_dir.h"
#include "stats/chosen_drawings.h"
#include "support/binary_process.h"
#include "support/chromium_page.h"
#include "support/xml_check.h"
#include "tickets/backtest_page.h"
#include "tickets/strategies.h"
#include "tickets/strategy_backtest.h"

namespace drawmark::testing {
namespace {

TEST(BacktestBrowser, ChromiumPrintsAndShowsThePage) {
    if (const std::optional<std::string> missing = PrintToolsMissing()) {
        GTEST_SKIP() << *missing;
    }
    // 150 fair drawings of Powerball's format, a drum of its own beside the main one.
    const GameFormat format = ParseGameFormat("5/69+1/26");
    DrawingCollector collector("fair.csv", format, {"powerball"});
    collector.Game().dataFile = false;
    std::mt19937_64 random(8);
    for (std::uint64_t d = 0; d < 150; ++d) {
        std::vector<int> drum(69);
        for (int i = 0; i < 69; ++i) {
            drum[static_cast<std::size_t>(i)] = i + 1;
        }
        std::shuffle(drum.begin(), drum.end(), random);
        const std::vector<int> main(drum.begin(), drum.begin() + 5);
        const int powerball = static_cast<int>(random() % 26) + 1;
        collector.Add(NamedDrawing{std::nullopt, main, {{powerball}}}, "", d + 1);
    }
    BacktestSettings settings;
    settings.window = 50;
    settings.twins = 20;
    const std::vector<NamedStrategy> named = BuiltInStrategies();
    const BacktestFigures one = RunBacktest(collector.Finish(), named, settings);

    TempDir dir;
    dir.WriteFile("page.html", BacktestPage(one));
    const std::filesystem::path page = dir.Path() / "page.html";
    const std::filesystem::path pdf = dir.Path() / "page.pdf";
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(page), "");
    }
    if (const std::optional<std::string> failed = PrintToPdf(dir.Path(), page, pdf)) {
        GTEST_SKIP() << *failed;
    }
    const std::string text = ShellOutput("pdftotext -layout '" + pdf.string() + "' -");
    for (const std::string& wanted :
         {std::string("Would a strategy have won?"),
          std::string("No strategy changes the chance of a ticket"), std::string("Game: 5/69+1/26"),
          std::string("hot"), std::string("cold"), std::string("overdue"), std::string("pairs"),
          std::string("repeat"), std::string("random"),
          // text inside the charts is text, not paths
          std::string("drawings matched, oldest first"), std::string("100 drawings"),
          std::string("dark: observed; light: expected"), std::string("5+1")}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }

    const std::optional<Picture> picture = Screenshot(dir.Path(), page);
    ASSERT_TRUE(picture.has_value());
    std::size_t dark = 0, grey = 0, white = 0;
    for (const auto& p : picture->pixels) {
        dark += p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        grey += p[0] > 190 && p[0] < 225 && p[0] == p[1] && p[1] == p[2] ? 1 : 0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
    }
    // Text and lines in black, the band in grey, on white.
    EXPECT_GT(dark, picture->pixels.size() / 200);
    EXPECT_GT(grey, picture->pixels.size() / 100);
    EXPECT_GT(white, picture->pixels.size() / 4);
}

}  // namespace
}  // namespace drawmark::testing
