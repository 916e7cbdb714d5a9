// The page of drawmark stats in a real browser: headless Chromium prints it to PDF, where
// pdftotext finds the verdict, the fingerprint and every chart's title, and its screenshot
// is no blank picture; printed on A4 and on Letter, no chart's box is split across two
// sheets, nor pushed to the next so as to leave one more than half empty.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_format.h"
#include "runtime/posix_file_system.h"
#include "stats/game_statistics.h"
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

// The figures of 120 drawings of a data file in dir, with 50 twins.
HistoryFigures SteppedFigures(const TempDir& dir) {
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(120)));
    PosixFileSystem files(dir.Path().string());
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    s.twins = CompareWithTwins({s.counts}, 50, 3);
    return BuildFigures(s);
}

TEST(StatsBrowser, ChromiumPrintsAndShowsThePage) {
    if (const std::optional<std::string> missing = PrintToolsMissing()) {
        GTEST_SKIP() << *missing;
    }
    TempDir dir;
    const HistoryFigures figures = SteppedFigures(dir);
    dir.WriteFile("page.html", HtmlPage(figures));
    const std::filesystem::path page = dir.Path() / "page.html";
    const std::filesystem::path pdf = dir.Path() / "page.pdf";
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(page), "");
    }

    if (const std::optional<std::string> failed = PrintToPdf(dir.Path(), page, pdf)) {
        GTEST_SKIP() << *failed;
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

    const std::optional<Picture> picture = Screenshot(dir.Path(), page);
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

// One word of a printed page as pdftotext -bbox places it, in points from the top left.
struct PrintedWord {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct PrintedPage {
    double width = 0, height = 0;
    std::vector<PrintedWord> words;
};

std::string Unescaped(std::string text) {
    for (const auto& [entity, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
          std::pair{"&#39;", "'"}, std::pair{"&amp;", "&"}}) {
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

std::vector<PrintedPage> PrintedPages(const std::string& bbox) {
    std::vector<PrintedPage> pages;
    const std::regex page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>");
    std::istringstream lines(bbox);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back({Unescaped(m[5]), std::stod(m[1]), std::stod(m[2]),
                                          std::stod(m[3]), std::stod(m[4])});
        }
    }
    return pages;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Where on the page, lower than the height below, the words stand one after the other on one
// line: the first word's place, or none.
std::optional<PrintedWord> Find(const PrintedPage& page, const std::vector<std::string>& words,
                                double below = -1) {
    for (const PrintedWord& first : page.words) {
        if (first.text != words.front() || first.top <= below) {
            continue;
        }
        const PrintedWord* before = &first;
        for (std::size_t i = 1; i < words.size() && before != nullptr; ++i) {
            const PrintedWord* next = nullptr;
            for (const PrintedWord& w : page.words) {
                if (w.text == words[i] && std::abs(w.top - before->top) < 1 &&
                    w.left >= before->right - 0.5 && w.left - before->right < 15) {
                    next = &w;
                    break;
                }
            }
            before = next;
        }
        if (before != nullptr) {
            return first;
        }
    }
    return std::nullopt;
}

// A chart's box on the page: the words of its title and of its last text (the last words of
// the chart's legend, or of its note where it has no chart).
struct ChartBox {
    std::string title;
    std::vector<std::string> first, last;
};

std::vector<ChartBox> ChartBoxes(const std::string& html) {
    std::vector<ChartBox> boxes;
    for (std::size_t at = 0; (at = html.find("<section", at)) != std::string::npos; ++at) {
        const std::size_t end = html.find("</section>", at);
        const std::string box = html.substr(at, end - at);
        const std::size_t h2 = box.find("<h2>") + 4;
        ChartBox chart;
        chart.title = Unescaped(box.substr(h2, box.find("</h2>") - h2));
        chart.first = Words(chart.title);
        std::string last;
        const std::size_t text = box.rfind("<text");
        if (text != std::string::npos) {
            const std::size_t open = box.find('>', text) + 1;
            last = box.substr(open, box.find("</text>", open) - open);
        } else {
            const std::size_t note = box.find("<p class=\"note\">") + 16;
            last = box.substr(note, box.find("</p>", note) - note);
        }
        const std::vector<std::string> words = Words(Unescaped(last));
        chart.last.assign(words.end() - std::min<std::ptrdiff_t>(3, std::ssize(words)),
                          words.end());
        boxes.push_back(chart);
    }
    return boxes;
}

// 400 drawings of 6 of 90 with a seventh number from the same drum and one from a drum of
// its own: three count charts and a large map, where a chart pushed on would leave most of
// a sheet empty.
HistoryFigures SixOfNinetyFigures() {
    const GameFormat game = ParseGameFormat("6/90+1+1/90");
    GameCounter counter(game, {"jolly", "superstar"});
    std::mt19937 random(17);
    std::vector<int> drum(90);
    std::iota(drum.begin(), drum.end(), 1);
    std::uniform_int_distribution<int> own(1, 90);
    for (int d = 0; d < 400; ++d) {
        std::shuffle(drum.begin(), drum.end(), random);
        const std::vector<std::vector<int>> extras{{drum[6]}, {own(random)}};
        counter.Add(std::vector<int>(drum.begin(), drum.begin() + 6), extras);
    }
    HistoryStatistics s;
    s.counts = counter.Finish();
    s.extremes = ExtremesOf(s.counts);
    s.game.format = "6/90+1+1/90";
    s.game.dataFile = false;
    s.data.file = "history.csv";
    s.data.drawings = 400;
    s.twins = CompareWithTwins({s.counts}, 20, 3);
    return BuildFigures(s);
}

TEST(StatsBrowser, NoChartIsCutOrPushedToLeaveASheetHalfEmptyOnA4OrLetter) {
    if (const std::optional<std::string> missing = PrintToolsMissing()) {
        GTEST_SKIP() << *missing;
    }
    TempDir dir;
    const HistoryFigures stepped = SteppedFigures(dir);
    const struct {
        const char* name;
        std::string html;
        std::size_t boxes;
    } pages[] = {
        // Three pools (regular, bonus, total), gaps, pairs, five tests of the drawings as
        // wholes, shared sets, twins; 6/90 has a fourth pool, the second extra, and no ledger.
        {"6/49", HtmlPage(stepped), 12},
        {"6/90+1+1/90", HtmlPage(SixOfNinetyFigures()), 13},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const std::vector<ChartBox> boxes = ChartBoxes(page.html);
        ASSERT_EQ(boxes.size(), page.boxes);
        // The paper as a reader picks it in the print dialog.
        for (const auto& [paper, width, height] :
             {std::tuple{"A4", 595.0, 842.0}, std::tuple{"letter", 612.0, 792.0}}) {
            SCOPED_TRACE(paper);
            std::string sized = page.html;
            sized.insert(sized.find("</style>"), std::string("@page { size: ") + paper + "; }\n");
            const std::filesystem::path html = dir.WriteFile("sized.html", sized);
            const std::filesystem::path pdf = dir.Path() / "sized.pdf";
            std::filesystem::remove(pdf);
            if (const std::optional<std::string> failed = PrintToPdf(dir.Path(), html, pdf)) {
                GTEST_SKIP() << *failed;
            }
            const std::vector<PrintedPage> sheets =
                PrintedPages(Capture("pdftotext -bbox '" + pdf.string() + "' -"));
            ASSERT_GE(sheets.size(), 3u);
            for (const PrintedPage& sheet : sheets) {
                EXPECT_NEAR(sheet.width, width, 1);
                EXPECT_NEAR(sheet.height, height, 1);
            }
            for (const ChartBox& box : boxes) {
                SCOPED_TRACE(box.title);
                std::size_t at = 0;
                std::optional<PrintedWord> title;
                for (; at < sheets.size() && !title; ++at) {
                    title = Find(sheets[at], box.first);
                }
                ASSERT_TRUE(title.has_value()) << "the title is not printed as text";
                const PrintedPage& on = sheets[--at];
                // The box's last words on the same sheet, below its title: the box is whole.
                EXPECT_TRUE(Find(on, box.last, title->top).has_value())
                    << "the box runs on past sheet " << at + 1;
                // A box that opens a sheet follows one filled more than half.
                const bool opens =
                    std::none_of(on.words.begin(), on.words.end(),
                                 [&](const PrintedWord& w) { return w.bottom < title->top - 1; });
                if (opens && at > 0) {
                    double lowest = 0;
                    for (const PrintedWord& w : sheets[at - 1].words) {
                        lowest = std::max(lowest, w.bottom);
                    }
                    EXPECT_GT(lowest, height / 2) << "sheet " << at << " is left more than half "
                                                  << "empty, at " << lowest << " of " << height;
                }
            }
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
