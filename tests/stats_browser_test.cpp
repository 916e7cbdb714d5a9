// The page of drawmark stats in a real browser: headless Chromium prints it to PDF, where
// pdftotext finds the verdict, the fingerprint and every chart's title, and its screenshot
// is no blank picture.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/posix_file_system.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/random_twins.h"
#include "stats/verdict_text.h"
#include "support/binary_process.h"
#include "support/chromium_page.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

std::string Capture(const std::string& command) {
    return ShellOutput(command, false);
}

TEST(StatsBrowser, ChromiumPrintsAndShowsThePage) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "chromium is not installed (./dev test installs it)";
    }
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(120)));
    PosixFileSystem files(dir.Path().string());
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    s.twins = CompareWithTwins(s.extremes, s.data.drawings, 50, 3);
    const HistoryFigures figures = BuildFigures(s);
    dir.WriteFile("page.html", HtmlPage(figures));
    const std::filesystem::path page = dir.Path() / "page.html";
    const std::filesystem::path pdf = dir.Path() / "page.pdf";
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(page), "");
    }

    const int printed =
        std::system(Chromium(dir.Path(), "--print-to-pdf='" + pdf.string() + "'", page).c_str());
    if (printed != 0 || !std::filesystem::exists(pdf)) {
        GTEST_SKIP() << "chromium cannot start here: "
                     << dir.ReadFile("chromium.log").substr(0, 600);
    }
    const std::string text = Capture("pdftotext -layout '" + pdf.string() + "' -");
    const std::vector<std::string> lines = VerdictLines(figures);
    for (const std::string& wanted :
         {lines.front(), FingerprintLines(figures, figures.data.file).front(),
          std::string("No figure here predicts a drawing"),
          std::string("Regular counts against chance"), std::string("Bonus counts against chance"),
          std::string("Gaps on the scale of their chances"), std::string("Pair z-scores, 49 by 49"),
          std::string("Pairs of drawings sharing 3 to 6 numbers"),
          std::string("Where this history falls among its random twins"),
          // text inside the charts is text, not paths
          std::string("percentile among the twins"), std::string("pair count's z-score")}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }

    const std::filesystem::path shot = dir.Path() / "shot.png";
    ASSERT_EQ(
        std::system(Chromium(dir.Path(),
                             "--window-size=900,1200 --screenshot='" + shot.string() + "'", page)
                        .c_str()),
        0)
        << dir.ReadFile("chromium.log");
    const std::optional<Picture> picture = ReadPng(dir.ReadFile("shot.png"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 900u);
    std::size_t dark = 0, white = 0;
    for (const auto& p : picture->pixels) {
        dark += p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
    }
    // Text, bars and axes in black on white: plenty of both.
    EXPECT_GT(dark, picture->pixels.size() / 100);
    EXPECT_GT(white, picture->pixels.size() / 4);
}

}  // namespace
}  // namespace drawmark::testing
