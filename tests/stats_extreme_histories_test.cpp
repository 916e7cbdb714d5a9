// The outputs of drawmark stats on histories far from chance: a number that never comes in
// hundreds of thousands of drawings, or one that comes in every drawing. Columns stay apart,
// chances too small for a double read "< 1e-300", the page stays well-formed and does not
// grow with the values it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_format.h"
#include "stats/chosen_drawings.h"
#include "stats/csv_tables.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/json_document.h"
#include "stats/svg_charts.h"
#include "stats/text_summary.h"
#include "stats/whole_drawing.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

using DrawingAt = std::function<WholeDrawing(std::uint64_t)>;

WholeDrawing Sorted(WholeDrawing drawing) {
    std::sort(drawing.regular.begin(), drawing.regular.end());
    return drawing;
}

// Drawing d holds six of 1 to 48 spread evenly from d on, and the bonus beside them: 49
// never comes.
WholeDrawing NeverFortyNine(std::uint64_t d) {
    const auto start = static_cast<int>(d % 48);
    WholeDrawing w;
    for (int k = 0; k < 6; ++k) {
        w.regular[static_cast<std::size_t>(k)] = (start + 8 * k) % 48 + 1;
    }
    w.bonus = (start + 1) % 48 + 1;
    return Sorted(w);
}

// 1 in every drawing as a regular number, the other five and the bonus from 2 to 49.
WholeDrawing AlwaysOne(std::uint64_t d) {
    const auto start = static_cast<int>(d % 48);
    WholeDrawing w;
    w.regular[0] = 1;
    for (int k = 0; k < 5; ++k) {
        w.regular[static_cast<std::size_t>(k + 1)] = (start + 8 * k) % 48 + 2;
    }
    w.bonus = (start + 1) % 48 + 2;
    return Sorted(w);
}

// The figures of so many drawings gathered in memory, as the reading of a data file gathers
// them, so that a history of 300,000 drawings costs no 30 MB file.
HistoryFigures Figures(std::uint64_t drawings, const DrawingAt& at,
                       const std::string& file = "C:BIG.DAT") {
    DrawingCollector collector(file, ParseGameFormat("6/49+1"), {"bonus"});
    for (std::uint64_t d = 0; d < drawings; ++d) {
        const WholeDrawing w = at(d);
        collector.Add(
            NamedDrawing{
                std::nullopt, std::vector<int>(w.regular.begin(), w.regular.end()), {{w.bonus}}},
            "", d + 1);
    }
    return BuildFigures(CountChosen(collector.Finish()));
}

std::vector<std::string> Lines(const std::string& text) {
    return TextLines(text);
}

// The words of a line with the column where each ends.
struct Word {
    std::string text;
    std::size_t end = 0;
};
std::vector<Word> Words(const std::string& line) {
    std::vector<Word> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', i), line.size());
        words.push_back({line.substr(i, end - i), end});
        i = end;
    }
    return words;
}

double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(end != text.c_str() && *end == '\0') << "not a number: " << text;
    return value;
}

struct History {
    const char* name;
    std::uint64_t drawings;
    DrawingAt at;
};

const History kHistories[] = {
    {"300 drawings, 49 never", 300, NeverFortyNine},
    {"300,000 drawings, 49 never", 300000, NeverFortyNine},
    {"1,000,000 drawings, 49 never", 1000000, NeverFortyNine},
    {"1,000,000 drawings, 1 always", 1000000, AlwaysOne},
};

// The words of a line, "< 0.001" and "< 1e-300" each one word without its blank, ending
// where the value ends.
std::vector<Word> ValueWords(const std::string& line) {
    std::vector<Word> words;
    for (Word& word : Words(line)) {
        if (!words.empty() && words.back().text == "<") {
            words.back() = {"<" + word.text, word.end};
        } else {
            words.push_back(std::move(word));
        }
    }
    return words;
}

// A z as the text shows it, marked where its count expects fewer than 5.
double ZValue(std::string text, bool underFive) {
    const bool marked = !text.empty() && text.back() == '?';
    EXPECT_EQ(marked, underFive) << text;
    if (marked) {
        text.pop_back();
    }
    return Number(text);
}

// A p column's value against the exact p: two digits, or "<0.001" below 0.001.
void ExpectP(const std::string& text, double p) {
    if (p < 0.001) {
        EXPECT_EQ(text, "<0.001");
    } else {
        EXPECT_NEAR(Number(text), p, p * 0.05 + 1e-12) << text;
    }
}

// Every value of the number table stands in its column, right-aligned under its title with
// a blank before it, and reads back as the figure; a chance too small for a double is
// "< 1e-300", never 0. The gaps, pairs and shared tables keep their values apart as well.
TEST(StatsExtremeHistories, TablesKeepEveryValueInItsColumn) {
    for (const History& history : kHistories) {
        SCOPED_TRACE(history.name);
        const HistoryFigures f = Figures(history.drawings, history.at);
        const std::vector<std::string> lines = Lines(TextSummary(f));
        const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind(" No  ", 0) == 0;
        });
        ASSERT_NE(header, lines.end());
        const std::vector<Word> titles = Words(*header);
        ASSERT_EQ(titles.size(), 10u);
        for (const NumberRow& r : f.numbers) {
            const std::string& line = header[r.number];
            SCOPED_TRACE(line);
            const std::vector<Word> words = ValueWords(line);
            ASSERT_EQ(words.size(), 10u);
            for (std::size_t c = 0; c < words.size(); ++c) {
                EXPECT_EQ(words[c].end, titles[c].end) << "column " << titles[c].text;
                const std::size_t width =
                    words[c].text.size() + (words[c].text.rfind("<", 0) == 0 ? 1 : 0);
                EXPECT_EQ(line[words[c].end - width - 1], ' ');
            }
            const std::size_t i = static_cast<std::size_t>(r.number - 1);
            const double counts[] = {static_cast<double>(r.number),
                                     static_cast<double>(r.regular),
                                     r.regularChance.z,
                                     static_cast<double>(r.bonus),
                                     r.bonusChance.z,
                                     static_cast<double>(r.total),
                                     r.totalChance.z};
            const std::size_t at[] = {0, 1, 2, 4, 5, 7, 8};
            for (std::size_t c = 0; c < 7; ++c) {
                const bool z = c == 2 || c == 4 || c == 6;
                const double value = z ? ZValue(words[at[c]].text, f.pools[c / 2 - 1].underFive)
                                       : Number(words[at[c]].text);
                EXPECT_NEAR(value, counts[c], 0.005 + 1e-9);
            }
            for (std::size_t pool = 0; pool < 3; ++pool) {
                ExpectP(words[3 + 3 * pool].text, f.pools[pool].numbers[i].p);
            }
        }

        // The gaps: blocks of number, gap and chance side by side, the numbers down.
        const auto gaps = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind(" No ", 0) == 0 && l.find(" Gap  Chance") != std::string::npos;
        });
        ASSERT_NE(gaps, lines.end());
        std::size_t seen = 0;
        for (auto line = gaps + 1; line != lines.end() && !line->empty(); ++line) {
            SCOPED_TRACE(*line);
            const std::vector<Word> words = ValueWords(*line);
            ASSERT_EQ(words.size() % 3, 0u);
            for (std::size_t w = 0; w < words.size(); w += 3) {
                const int number = std::atoi(words[w].text.c_str());
                ASSERT_TRUE(number >= 1 && number <= 49);
                const NumberRow& r = f.numbers[static_cast<std::size_t>(number - 1)];
                EXPECT_EQ(Number(words[w + 1].text), static_cast<double>(r.gap));
                if (r.gapChance < 1e-300) {
                    EXPECT_EQ(words[w + 2].text, "<1e-300");
                } else {
                    EXPECT_NEAR(Number(words[w + 2].text), r.gapChance, r.gapChance * 0.05);
                }
                ++seen;
            }
        }
        EXPECT_EQ(seen, 49u);

        // The pairs: five rows of the most and least often pairs, eight values each.
        const auto pairs = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("  most often:", 0) == 0;
        });
        ASSERT_NE(pairs, lines.end());
        for (int i = 2; i <= 6; ++i) {
            SCOPED_TRACE(pairs[i]);
            const std::vector<Word> words = ValueWords(pairs[i]);
            ASSERT_EQ(words.size(), 8u);
            for (const std::size_t side : {0u, 4u}) {
                const std::string& pair = words[side].text;
                const std::size_t amp = pair.find('&');
                ASSERT_NE(amp, std::string::npos);
                const int a = std::atoi(pair.c_str());
                const int b = std::atoi(pair.c_str() + amp + 1);
                const PairRow& row =
                    *std::find_if(f.pairs.begin(), f.pairs.end(),
                                  [&](const PairRow& p) { return p.a == a && p.b == b; });
                EXPECT_EQ(Number(words[side + 1].text), static_cast<double>(row.count));
                EXPECT_NEAR(ZValue(words[side + 2].text, f.pairsUnderFive), row.chance.z,
                            0.005 + 1e-9);
                ExpectP(words[side + 3].text, row.p);
            }
        }

        const auto shared = std::find(lines.begin(), lines.end(),
                                      std::string("  shared     observed        expected"));
        ASSERT_NE(shared, lines.end()) << "the shared table's titles moved";
        for (std::size_t i = 0; i < f.shared.size(); ++i) {
            const std::vector<Word> words = Words(shared[static_cast<std::ptrdiff_t>(i) + 1]);
            ASSERT_EQ(words.size(), 3u);
            EXPECT_NEAR(Number(words[2].text), f.shared[i].expected, 0.005 + 1e-6);
        }
    }
}

std::string CompactP(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", p);
    return p < 0.001 ? "< 0.001" : text;
}

// Where every value fits, the table has fixed widths: 3, then 9, 7 and 8 for the regular
// numbers, 8, 7 and 8 for each other pool; the gaps stand in three blocks of 17 rows.
TEST(StatsExtremeHistories, AnOrdinaryTableKeepsItsWidths) {
    const HistoryFigures f = Figures(300, NeverFortyNine);
    const std::vector<std::string> lines = Lines(TextSummary(f));
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind(" No  ", 0) == 0; });
    ASSERT_NE(header, lines.end());
    EXPECT_EQ(*header, " No  Regular      z       p   Bonus      z       p   Total      z       p");
    for (const NumberRow& r : f.numbers) {
        const auto i = static_cast<std::size_t>(r.number - 1);
        char row[128];
        std::snprintf(row, sizeof row, "%3d%9llu%+7.2f%8s%8llu%+7.2f%8s%8llu%+7.2f%8s", r.number,
                      static_cast<unsigned long long>(r.regular), r.regularChance.z,
                      CompactP(f.pools[0].numbers[i].p).c_str(),
                      static_cast<unsigned long long>(r.bonus), r.bonusChance.z,
                      CompactP(f.pools[1].numbers[i].p).c_str(),
                      static_cast<unsigned long long>(r.total), r.totalChance.z,
                      CompactP(f.pools[2].numbers[i].p).c_str());
        EXPECT_EQ(header[r.number], row);
    }
    const auto gaps = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind(" No    Gap", 0) == 0;
    });
    ASSERT_NE(gaps, lines.end());
    // The chance column is as wide as its widest value, 6 at the least.
    int chanceWidth = 6;
    for (const NumberRow& row : f.numbers) {
        char chance[32];
        chanceWidth =
            std::max(chanceWidth, std::snprintf(chance, sizeof chance, "%.2g", row.gapChance));
    }
    const std::string title = " No    Gap  " + std::string("Chance") +
                              std::string(static_cast<std::size_t>(chanceWidth - 6), ' ');
    EXPECT_EQ(*gaps, title + "    " + title + "    " + title.substr(0, 18));
    for (int r = 0; r < 17; ++r) {
        std::string expected;
        for (int b = 0; b < 3 && b * 17 + r < 49; ++b) {
            const NumberRow& row = f.numbers[static_cast<std::size_t>(b * 17 + r)];
            char block[64];
            std::snprintf(block, sizeof block, "%s%3d%7llu  %-*.2g", b == 0 ? "" : "    ",
                          row.number, static_cast<unsigned long long>(row.gap), chanceWidth,
                          row.gapChance);
            expected += block;
        }
        expected.erase(expected.find_last_not_of(' ') + 1);
        EXPECT_EQ(gaps[r + 1], expected);
    }
}

// The files for programs: the CSV says "< 1e-300" where the chance is too small for a
// double; the JSON stays valid JSON with the double itself there, below 1e-300.
TEST(StatsExtremeHistories, FilesForProgramsNeverShowAnUnderflowedChanceAsZero) {
    const HistoryFigures f = Figures(20000, NeverFortyNine);
    ASSERT_LT(f.numbers[48].gapChance, 1e-300);
    ASSERT_LT(f.regular.p, 1e-300);
    const std::vector<std::string> rows = Lines(CsvTableText(f, CsvTable::Numbers));
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[49].substr(rows[49].rfind(',') + 1), "< 1e-300");
    // An ordinary chance stays the double itself.
    EXPECT_EQ(std::strtod(rows[48].substr(rows[48].rfind(',') + 1).c_str(), nullptr),
              f.numbers[47].gapChance);

    const nlohmann::json document = nlohmann::json::parse(JsonDocument(f));
    EXPECT_TRUE(document["numbers"][48]["gap_chance"].is_number());
    EXPECT_LT(document["numbers"][48]["gap_chance"].get<double>(), 1e-300);
    EXPECT_TRUE(document["tests"]["regular"]["p"].is_number());
}

// Gaps of 1,000 to 300,000 drawings give pages of the same size: the chance scale keeps a
// few ticks, however many powers of ten the gap spans.
TEST(StatsExtremeHistories, ThePageDoesNotGrowWithTheGap) {
    const std::size_t small = HtmlPage(Figures(1000, NeverFortyNine)).size();
    for (const std::uint64_t drawings : {10000u, 300000u}) {
        SCOPED_TRACE(drawings);
        const HistoryFigures f = Figures(drawings, NeverFortyNine);
        ASSERT_EQ(f.numbers[48].gap, drawings);
        const std::size_t size = HtmlPage(f).size();
        EXPECT_LT(size, small + small / 50) << "the page of 1,000 drawings: " << small;
        const std::string chart = GapChart(f);
        std::size_t ticks = 0;
        for (std::size_t at = 0;
             (at = chart.find("stroke-dasharray=\"1 3\"", at)) != std::string::npos; ++at) {
            ++ticks;
        }
        EXPECT_GE(ticks, 2u);
        EXPECT_LE(ticks, 11u);
    }
}

// Every page these histories make reads as XML, a p-value "< 0.001" and a file name with
// markup and control bytes in it included.
TEST(StatsExtremeHistories, EveryPageIsWellFormed) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const struct {
        const char* name;
        HistoryFigures figures;
    } pages[] = {
        {"ordinary", Figures(300, NeverFortyNine)},
        {"p below 1e-300", Figures(20000, NeverFortyNine)},
        {"a gap of a million", Figures(1000000, NeverFortyNine)},
        {"a count of a million", Figures(1000000, AlwaysOne)},
        {"markup in the name", Figures(300, AlwaysOne, "C:a&b <c> \"d\" \x01\x1b\xff.DAT")},
    };
    TempDir dir;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const std::string html = HtmlPage(page.figures);
        EXPECT_EQ(XmlFaults(dir.WriteFile("page.html", html)), "");
        if (page.figures.regular.p < 0.001) {
            EXPECT_NE(html.find("p &lt; 0.001"), std::string::npos);
        }
        // No count of a thousand or more without its commas, in the charts or the tables.
        EXPECT_FALSE(
            std::regex_search(html, std::regex(">([^<]*[^0-9.,<])?[0-9]{4,}[^<]*</(text|td)>")))
            << "a long number without its commas";
    }
}

}  // namespace
}  // namespace drawmark::testing
