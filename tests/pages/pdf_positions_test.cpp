// The PDF read back by an independent reader (poppler's pdftotext -bbox): every word must
// stand where the printer would have put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "pages/golden_stream.h"
#include "pages/tool_runner.h"

namespace drawmark::testing {
namespace {

constexpr double kTolerance = 0.2 / 25.4 * 72;   // 0.2 mm in points
constexpr double kLeftMargin = 18;               // (8.5 - 8) / 2 inch on the 8.5-inch form
constexpr double kTopMargin = 18;                // the quarter inch kept above the form
constexpr double kLine = 12;                     // 1/6 inch
constexpr double kPica = 7.2;                    // 10 characters per inch
constexpr double kCondensed = 72 / (120.0 / 7);  // 17.14 characters per inch
constexpr double kDouble = 2 * kPica;

struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
using PageWords = std::vector<Word>;

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

// The pages and words of a PDF as pdftotext -bbox reads them.
std::vector<PageWords> ReadPdf(const ScratchDir& dir, const std::string& pdf) {
    const ToolResult read = RunTool(PDFTOTEXT, {"-bbox", pdf, "words.html"}, dir.Path());
    EXPECT_EQ(read.status, 0) << read.err;
    const std::string html = dir.Read("words.html");
    std::vector<PageWords> pages;
    const std::regex item(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (std::sregex_iterator it(html.begin(), html.end(), item), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m.str(0) == "<page ") {
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back({Unescaped(m.str(5)), std::stod(m.str(1)), std::stod(m.str(2)),
                                    std::stod(m.str(3)), std::stod(m.str(4))});
        }
    }
    return pages;
}

// The pitch of each line of the page header's layout: the company name and the banner in
// double width, the title at 10 cpi, the date line and every line of a body condensed.
double PitchOfLine(int line) {
    switch (line) {
        case 1:
        case 6:
            return kDouble;
        case 10:
            return kPica;
        default:
            return kCondensed;
    }
}

// Where the words of a golden stream belong, read from its bytes by the layout alone: a
// form feed starts a page, a line feed a line, a carriage return column 0, each printable
// byte takes the next column; the escape sequences (ESC @, E, F) and the other control
// bytes take none.
std::vector<PageWords> ExpectedWords(const std::string& bytes) {
    std::vector<PageWords> pages(1);
    int line = 1;
    int column = 0;
    std::string word;
    int wordColumn = 0;
    const auto endWord = [&] {
        if (!word.empty()) {
            const double pitch = PitchOfLine(line);
            const double x = kLeftMargin + wordColumn * pitch;
            pages.back().push_back({word, x, kTopMargin + (line - 1) * kLine,
                                    x + static_cast<double>(word.size()) * pitch,
                                    kTopMargin + line * kLine});
            word.clear();
        }
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 27) {
            endWord();
            ++i;
        } else if (byte == '\f') {
            endWord();
            pages.emplace_back();
            line = 1;
            column = 0;
        } else if (byte == '\n') {
            endWord();
            ++line;
            column = 0;
        } else if (byte == '\r') {
            endWord();
            column = 0;
        } else if (byte == ' ') {
            endWord();
            ++column;
        } else if (byte > ' ') {
            if (word.empty()) {
                wordColumn = column;
            }
            word += static_cast<char>(byte);
            ++column;
        }
    }
    endWord();
    return pages;
}

void SortByPlace(PageWords& words) {
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        const long lineA = std::lround((a.yMin - kTopMargin) / kLine);
        const long lineB = std::lround((b.yMin - kTopMargin) / kLine);
        return lineA != lineB ? lineA < lineB : a.xMin < b.xMin;
    });
}

std::vector<PageWords> RenderAndRead(const ScratchDir& dir, const std::string& bytes,
                                     const std::string& paper = "form") {
    dir.Write("stream.prn", bytes);
    const ToolResult made =
        RunPages({"--paper", paper, "-o", "pages.pdf", "stream.prn"}, dir.Path());
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(made.status, 0) << made.err;
    return ReadPdf(dir, "pages.pdf");
}

const Word* Find(const PageWords& words, const std::string& text, int line, int nth = 0) {
    for (const Word& w : words) {
        if (w.text == text && std::lround((w.yMin - kTopMargin) / kLine) == line - 1 &&
            nth-- == 0) {
            return &w;
        }
    }
    return nullptr;
}

struct Golden {
    const char* name;
    std::size_t pages;
};

// Page counts by the layouts: report A holds 47 rows a page (and a 47th row's header check
// starts a page of its own), report B one page, report C two blocks of a page each, report
// D 50 combination lines a page.
const Golden kGoldens[] = {
    {"report_ab_1_drawing", 2},  {"report_ab_9_drawings", 2}, {"report_a_47_drawings", 2},
    {"report_a_48_drawings", 2}, {"report_c_one_drawing", 2}, {"report_c_bonus_pairs", 2},
    {"report_d_three_lines", 1}, {"report_d_page_two", 2},
};

TEST(PdfPositions, EveryWordOfEveryGoldenStandsInItsCells) {
    for (const Golden& golden : kGoldens) {
        SCOPED_TRACE(golden.name);
        ScratchDir dir;
        const std::string bytes = GoldenStream(golden.name);
        std::vector<PageWords> read = RenderAndRead(dir, bytes);
        std::vector<PageWords> expected = ExpectedWords(bytes);
        ASSERT_EQ(read.size(), golden.pages);
        ASSERT_EQ(expected.size(), golden.pages);
        for (std::size_t p = 0; p < read.size(); ++p) {
            SortByPlace(read[p]);
            SortByPlace(expected[p]);
            ASSERT_EQ(read[p].size(), expected[p].size()) << "page " << p + 1;
            for (std::size_t w = 0; w < read[p].size(); ++w) {
                const Word& got = read[p][w];
                const Word& want = expected[p][w];
                SCOPED_TRACE("page " + std::to_string(p + 1) + " word " + want.text + " at y " +
                             std::to_string(want.yMin));
                EXPECT_EQ(got.text, want.text);
                EXPECT_NEAR(got.xMin, want.xMin, kTolerance);
                EXPECT_NEAR(got.xMax, want.xMax, kTolerance);
                EXPECT_NEAR(got.yMin, want.yMin, kTolerance);
                EXPECT_NEAR(got.yMax, want.yMax, kTolerance);
            }
        }
    }
}

// A laser printer cannot print near the edges: every word of every report keeps a quarter
// inch from each edge of each paper.
TEST(PdfPositions, EveryWordKeepsAQuarterInchFromEveryEdge) {
    const struct {
        const char* paper;
        double width, height;  // in points
    } papers[] = {
        {"form", 612, 792}, {"letter", 612, 792}, {"a4", 210 / 25.4 * 72, 297 / 25.4 * 72}};
    constexpr double kQuarterInch = 18 - 0.001;  // pdftotext gives three decimals and more
    for (const auto& paper : papers) {
        double nearest = paper.width;
        for (const Golden& golden : kGoldens) {
            ScratchDir dir;
            const auto pages = RenderAndRead(dir, GoldenStream(golden.name), paper.paper);
            ASSERT_EQ(pages.size(), golden.pages) << paper.paper << ", " << golden.name;
            for (const PageWords& page : pages) {
                for (const Word& w : page) {
                    nearest = std::min(
                        {nearest, w.xMin, w.yMin, paper.width - w.xMax, paper.height - w.yMax});
                    EXPECT_GE(w.xMin, kQuarterInch) << paper.paper << ", " << w.text;
                    EXPECT_GE(w.yMin, kQuarterInch) << paper.paper << ", " << w.text;
                    EXPECT_LE(w.xMax, paper.width - kQuarterInch) << paper.paper << ", " << w.text;
                    EXPECT_LE(w.yMax, paper.height - kQuarterInch) << paper.paper << ", " << w.text;
                }
            }
        }
        EXPECT_LT(nearest, 18 + 0.5) << paper.paper << ": a word near an edge was read";
    }
}

TEST(PdfPositions, HeaderLinesInTheirPitch) {
    ScratchDir dir;
    const auto pages = RenderAndRead(dir, GoldenStream("report_ab_1_drawing"));
    ASSERT_EQ(pages.size(), 2u);
    // The company name in double width from column 4, on line 1.
    const Word* company = Find(pages[0], "ZORVEX", 1);
    ASSERT_NE(company, nullptr);
    EXPECT_NEAR(company->xMin, kLeftMargin + 3 * kDouble, kTolerance);
    EXPECT_NEAR(company->xMax - company->xMin, 6 * kDouble, kTolerance);
    // The date line condensed on line 3: "DATE" from column 11, "PAGE" from 122.
    const Word* date = Find(pages[0], "DATE", 3);
    const Word* page = Find(pages[1], "PAGE", 3);
    const Word* number = Find(pages[1], "2", 3);
    ASSERT_TRUE(date && page && number);
    EXPECT_NEAR(date->xMin, kLeftMargin + 10 * kCondensed, kTolerance);
    EXPECT_NEAR(date->xMax - date->xMin, 4 * kCondensed, kTolerance);
    EXPECT_NEAR(page->xMin, kLeftMargin + 121 * kCondensed, kTolerance);
    EXPECT_NEAR(number->xMin, kLeftMargin + 128 * kCondensed, kTolerance);
    EXPECT_NEAR(date->yMin, kTopMargin + 2 * kLine, kTolerance);
}

TEST(PdfPositions, ReportAMarksStandUnderTheirRulerDigits) {
    ScratchDir dir;
    const auto pages = RenderAndRead(dir, GoldenStream("report_ab_1_drawing"));
    ASSERT_FALSE(pages.empty());
    // The drawing 3 10 17(bonus) 22 30 41 49 on line 13, the units ruler on line 12.
    const int numbers[] = {3, 10, 17, 22, 30, 41, 49};
    int x = 0;
    for (const int n : numbers) {
        const Word* mark = Find(pages[0], n == 17 ? "B" : "X", 13, n == 17 ? 0 : x++);
        const Word* digit = Find(pages[0], std::to_string(n % 10), 12, (n - 1) / 10);
        ASSERT_TRUE(mark && digit) << n;
        EXPECT_NEAR(mark->xMin, digit->xMin, kTolerance) << n;
        EXPECT_NEAR(mark->xMin, kLeftMargin + (2 * n - 2) * kCondensed, kTolerance) << n;
    }
    // The tens digit 4 above the units digit of 40.
    const Word* tens = Find(pages[0], "4", 11);
    const Word* units = Find(pages[0], "0", 12, 3);
    ASSERT_TRUE(tens && units);
    EXPECT_NEAR(tens->xMin, units->xMin, kTolerance);
}

TEST(PdfPositions, ReportCCellsStandUnderTheirNumbers) {
    ScratchDir dir;
    const auto pages = RenderAndRead(dir, GoldenStream("report_c_one_drawing"));
    ASSERT_EQ(pages.size(), 2u);
    // Base 3 of the drawing 3 10 17 22 30 41 49: a 1 under partners 3, 10, 17 and 22 on the
    // first block (line 14 + 2), and under 30, 41 and 49 on the second.
    const struct {
        std::size_t page;
        int partner;
        int nth;
    } cells[] = {{0, 3, 0}, {0, 10, 1}, {0, 17, 2}, {0, 22, 3}, {1, 30, 0}, {1, 41, 1}, {1, 49, 2}};
    for (const auto& cell : cells) {
        const Word* ruler = Find(pages[cell.page], std::to_string(cell.partner), 12);
        const Word* count = Find(pages[cell.page], "1", 16, cell.nth);
        ASSERT_TRUE(ruler && count) << cell.partner;
        EXPECT_NEAR(count->xMax, ruler->xMax, kTolerance) << cell.partner;
    }
}

// A page keeps the quarter inch at the top wherever its lines fit on the sheet; one that
// needs the room (a full 66-line form on an 11-inch sheet) is centred between the edges, the
// margin giving way at the top and the bottom alike, and loses no line.
TEST(PdfPositions, APageThatNeedsTheRoomTakesItFromTheMargins) {
    const double a4 = 297 / 25.4 * 72;
    const struct {
        const char* paper;
        double height;  // in points
        int lines;      // "A" on the first, "Z" on this one
        double top;     // where the first line's cell begins
    } cases[] = {
        {"form", 792, 64, kTopMargin},
        {"form", 792, 65, (792 - 65 * kLine) / 2},
        {"form", 792, 66, 0},
        {"letter", 792, 66, 0},
        {"a4", a4, 66, (a4 - 66 * kLine) / 2},  // A4 is tall enough: placed as always
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + ", " + std::to_string(c.lines) + " lines");
        ScratchDir dir;
        std::string stream = "A";
        stream.append(static_cast<std::size_t>(c.lines - 1), '\n').append("Z\f");
        const auto pages = RenderAndRead(dir, stream, c.paper);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].size(), 2u);
        const Word& first = pages[0][0].text == "A" ? pages[0][0] : pages[0][1];
        const Word& last = pages[0][0].text == "A" ? pages[0][1] : pages[0][0];
        EXPECT_EQ(last.text, "Z");
        EXPECT_NEAR(first.yMin, c.top, kTolerance);
        EXPECT_NEAR(last.yMax, c.top + c.lines * kLine, kTolerance);
        EXPECT_LE(last.yMax, c.height + kTolerance) << "the last line stays on the sheet";
        EXPECT_NEAR(first.xMin, kLeftMargin, kTolerance) << "the left margin is kept";
    }
}

}  // namespace
}  // namespace drawmark::testing
