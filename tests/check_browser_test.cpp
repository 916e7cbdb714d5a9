// The page of drawmark check in a real browser: headless Chromium prints it to PDF, where
// pdftotext finds the verdict, the note and every ticket's section, and its screenshot shows
// the band and the path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/binary_process.h"
#include "support/chromium_page.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

TEST(CheckBrowser, ChromiumPrintsAndShowsThePage) {
    if (const std::optional<std::string> missing = PrintToolsMissing()) {
        GTEST_SKIP() << *missing;
    }
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(300)));
    dir.WriteFile("t.txt", "1 8 15 22 29 36\n2 9 16 23 30 37\n");
    const BinaryOutcome run = RunBinaryIn(dir, "check --html page.html t.txt C:D.DAT");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path page = dir.Path() / "page.html";
    const std::filesystem::path pdf = dir.Path() / "page.pdf";
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(page), "");
    }
    if (const std::optional<std::string> failed = PrintToPdf(dir.Path(), page, pdf)) {
        GTEST_SKIP() << *failed;
    }
    const std::string text = ShellOutput("pdftotext -layout '" + pdf.string() + "' -", false);
    const std::vector<std::string> summary = TextLines(run.out);
    for (const std::string& wanted :
         {summary.front(), std::string("No ticket changes its chance"),
          std::string("How the tickets did beside chance"), std::string("Line 1: 1 8 15 22 29 36"),
          std::string("Line 2: 2 9 16 23 30 37"),
          std::string("Every class of the 2 tickets together"),
          // text inside the charts is text, not paths
          std::string("drawings matched, oldest first"), std::string("300 drawings")}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }
    // SteppedDrawings gives drawing 0 (line 1) whole to the first ticket.
    EXPECT_NE(text.find("whole drawing of line 1, line 50"), std::string::npos) << text;

    const std::optional<Picture> picture = Screenshot(dir.Path(), page);
    ASSERT_TRUE(picture.has_value());
    std::size_t dark = 0, band = 0, white = 0;
    for (const auto& p : picture->pixels) {
        dark += p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        // The band's grey, #d0d0d0, give or take the smoothing of its edges.
        band += p[0] > 195 && p[0] < 220 && p[0] == p[1] && p[1] == p[2] ? 1 : 0;
        white += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
    }
    EXPECT_GT(dark, picture->pixels.size() / 200);
    EXPECT_GT(band, picture->pixels.size() / 100) << "no grey band";
    EXPECT_GT(white, picture->pixels.size() / 4);
}

}  // namespace
}  // namespace drawmark::testing
