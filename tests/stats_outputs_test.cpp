// The outputs of drawmark stats read back by independent readers: the JSON and CSV by a real
// JSON parser and strtod, agreeing with the text; the page by an XML parser, its bars and
// cells where their values put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

#include "runtime/posix_file_system.h"
#include "stats/csv_tables.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/json_document.h"
#include "stats/number_writing.h"
#include "stats/random_twins.h"
#include "stats/text_summary.h"
#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// 300 random drawings in which 7 and 8 come together in every fifth one, so that one pair
// stands out.
std::vector<Drawing> RandomHistory() {
    std::mt19937 random(2024);
    std::vector<Drawing> drawings;
    for (int d = 0; d < 300; ++d) {
        std::vector<int> urn;
        for (int k = 1; k <= 49; ++k) {
            if (d % 5 != 0 || (k != 7 && k != 8)) {
                urn.push_back(k);
            }
        }
        std::shuffle(urn.begin(), urn.end(), random);
        Drawing drawing;
        drawing.regular.assign(urn.begin(), urn.begin() + (d % 5 == 0 ? 4 : 6));
        if (d % 5 == 0) {
            drawing.regular.push_back(7);
            drawing.regular.push_back(8);
        }
        drawing.bonus = urn[6];
        drawings.push_back(drawing);
    }
    return drawings;
}

class StatsOutputs : public ::testing::Test {
  protected:
    StatsOutputs() {
        dir.WriteFile("D.DAT", DataFileBytes(RandomHistory()));
        PosixFileSystem files(dir.Path().string());
        HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
        s.twins = CompareWithTwins({s.counts}, 100, 5);
        figures = BuildFigures(s);
    }
    TempDir dir;
    HistoryFigures figures;
};

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, ',');) {
            fields.push_back(field);
        }
        rows.push_back(fields);
    }
    return rows;
}

// Each CSV table has its JSON objects' keys as its header, in order, and the same values,
// down to the last bit of every double.
TEST_F(StatsOutputs, CsvAndJsonAgree) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(JsonDocument(figures));
    const struct {
        CsvTable table;
        const char* key;
        std::size_t rows;
    } tables[] = {{CsvTable::Numbers, "numbers", 49},
                  {CsvTable::Pairs, "pairs", 1176},
                  {CsvTable::Shared, "shared", 4}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.key);
        const auto rows = CsvRows(CsvTableText(figures, t.table));
        const nlohmann::ordered_json& objects = document.at(t.key);
        ASSERT_EQ(objects.size(), t.rows);
        ASSERT_EQ(rows.size(), t.rows + 1);
        std::vector<std::string> keys;
        for (const auto& item : objects.front().items()) {
            keys.push_back(item.key());
        }
        EXPECT_EQ(rows.front(), keys);
        for (std::size_t r = 0; r < t.rows; ++r) {
            ASSERT_EQ(rows[r + 1].size(), keys.size());
            for (std::size_t c = 0; c < keys.size(); ++c) {
                const double csv = std::strtod(rows[r + 1][c].c_str(), nullptr);
                EXPECT_EQ(csv, objects[r].at(keys[c]).get<double>()) << rows[r + 1][c];
            }
        }
    }
    EXPECT_EQ(CsvRows(CsvTableText(figures, CsvTable::Twins))[0],
              (std::vector<std::string>{"count", "seed", "hottest", "coldest", "chi_square",
                                        "longest_gap", "largest_pair"}));

    const std::vector<std::string> numberKeys{
        "number",  "regular", "regular_expected", "regular_z", "bonus", "bonus_expected",
        "bonus_z", "total",   "total_expected",   "total_z",   "gap",   "gap_chance"};
    std::vector<std::string> keys;
    for (const auto& item : document["numbers"][0].items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, numberKeys);
    EXPECT_EQ(document["data"]["drawings"], 300);
    EXPECT_EQ(document["data"]["left_out"], 0);
    EXPECT_EQ(document["data"]["file"], "C:D.DAT");
    EXPECT_EQ(document["data"]["checksum"].get<std::string>().size(), 16u);
    EXPECT_EQ(document["tests"]["regular"]["df"], 48);
    EXPECT_EQ(document["twins"]["count"], 100);
    EXPECT_EQ(document["twins"]["seed"], 5);
    for (const char* key : {"hottest", "coldest", "chi_square", "longest_gap", "largest_pair"}) {
        const double p = document["twins"]["percentiles"][key];
        EXPECT_TRUE(p >= 0 && p <= 100) << key;
    }
}

// The numbers the terminal shows are the document's, rounded.
TEST_F(StatsOutputs, TextAgreesWithJson) {
    const nlohmann::json document = nlohmann::json::parse(JsonDocument(figures));
    const std::string text = TextSummary(figures);
    std::istringstream lines(text);
    int rows = 0, gaps = 0;
    bool inGaps = false;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        inGaps = (inGaps && !line.empty()) || line.rfind("Gaps:", 0) == 0;
        // "< 0.001" as one word.
        for (std::size_t at = line.find("< "); at != std::string::npos; at = line.find("< ")) {
            line.erase(at + 1, 1);
        }
        int number = 0;
        unsigned long regular = 0, bonus = 0, total = 0;
        double rz = 0, bz = 0, tz = 0;
        char rp[32], bp[32], tp[32];
        if (!inGaps &&
            std::sscanf(line.c_str(), "%d %lu %lf %31s %lu %lf %31s %lu %lf %31s", &number,
                        &regular, &rz, rp, &bonus, &bz, bp, &total, &tz, tp) == 10) {
            const nlohmann::json& row = document["numbers"][number - 1];
            EXPECT_EQ(regular, row["regular"].get<unsigned long>());
            EXPECT_EQ(bonus, row["bonus"].get<unsigned long>());
            EXPECT_EQ(total, row["total"].get<unsigned long>());
            EXPECT_NEAR(rz, row["regular_z"].get<double>(), 0.005 + 1e-12);
            EXPECT_NEAR(tz, row["total_z"].get<double>(), 0.005 + 1e-12);
            const double p = document["pools"][2]["numbers"][number - 1]["p"].get<double>();
            if (p < 0.001) {
                EXPECT_STREQ(tp, "<0.001");
            } else {
                EXPECT_NEAR(std::atof(tp), p, p * 0.05) << line;
            }
            ++rows;
        }
        // The gaps: number, gap and chance, up to three to a line.
        std::istringstream blocks(line);
        for (unsigned long gap = 0; inGaps && blocks >> number >> gap;) {
            std::string chance;
            blocks >> chance;
            EXPECT_EQ(gap, document["numbers"][number - 1]["gap"].get<unsigned long>()) << line;
            ++gaps;
        }
    }
    EXPECT_EQ(rows, 49);
    EXPECT_EQ(gaps, 49);
    const nlohmann::json& verdict = document["verdict"];
    const std::string verdictText = verdict["text"];
    EXPECT_EQ(text.substr(0, verdictText.size()), verdictText);
    EXPECT_EQ(verdict["figures"].get<int>(), figures.verdict.weighed);
    EXPECT_EQ(verdict["p"].get<double>(), figures.verdict.p);
    const nlohmann::json& most = verdict["most_surprising"];
    EXPECT_EQ(most["p"].get<double>(), figures.verdict.mostSurprising.p);
    // The text names the figure and its direction as the document does, on one line or two.
    std::string flat = verdictText;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_NE(flat.find(most["name"].get<std::string>() + ", " +
                        most["direction"].get<std::string>() + " ("),
              std::string::npos)
        << flat;
    for (const auto& shared : document["shared"]) {
        char row[64];
        std::snprintf(row, sizeof row, "%8d%13llu", shared["numbers"].get<int>(),
                      shared["observed"].get<unsigned long long>());
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    const std::string fingerprint =
        "Data: C:D.DAT, 300 drawings used, 0 lines left out, checksum " +
        document["data"]["checksum"].get<std::string>();
    EXPECT_NE(text.find(fingerprint), std::string::npos);
}

TEST(StatsNumberWriting, ShortestTextReadsBackTheSameDouble) {
    for (const double value :
         {0.1, 48.0 / 43, 1.0 / 3, 167802.03655425672, 1e-300, 5e-324, 0.0, -2.5, 6.02214076e23}) {
        const std::string text = RoundTripText(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    EXPECT_EQ(RoundTripText(0.1), "0.1");
    EXPECT_EQ(RoundTripText(48), "48");
    EXPECT_EQ(RoundTripText(std::nan("")), "null");
}

TEST(StatsNumberWriting, ChancesForPeople) {
    const struct {
        double p;
        const char* chance;
        const char* percent;
    } cases[] = {{0.9997, "1", "100%"},
                 {0.77, "0.77", "77%"},
                 {0.0842, "0.084", "8.4%"},
                 {2.4e-5, "2.4e-05", "0.0024%"},
                 {1e-12, "1e-12", "less than 0.000001%"},
                 {2e-300, "2e-300", "less than 0.000001%"},
                 // Too small for a double to tell: a denormal, and one that became 0.
                 {5e-324, "< 1e-300", "less than 0.000001%"},
                 {0, "< 1e-300", "less than 0.000001%"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChanceText(c.p), c.chance);
        EXPECT_EQ(PercentText(c.p), c.percent);
    }
    EXPECT_EQ(PValueText(0.031), "p = 0.031");
    EXPECT_EQ(PValueText(0), "p < 1e-300");
}

TEST(StatsJson, StringsAreValidJsonWhateverTheBytes) {
    const std::string name = "caf\xc3\xa9 \"x\"\\\x01\xff.dat";
    const nlohmann::json parsed = nlohmann::json::parse(JsonString(name));
    EXPECT_EQ(parsed.get<std::string>(), "caf\xc3\xa9 \"x\"\\\x01\xef\xbf\xbd.dat");
}

std::string Capture(const std::string& command) {
    return ShellOutput(command, true);
}

class PageReader {
  public:
    explicit PageReader(std::string path) : path_(std::move(path)) {}
    double Number(const std::string& id, const std::string& attribute) const {
        const std::string text = Text(id, attribute);
        EXPECT_FALSE(text.empty()) << id << " " << attribute;
        return std::strtod(text.c_str(), nullptr);
    }
    std::string Text(const std::string& id, const std::string& attribute) const {
        return Capture("xmllint --xpath 'string(//*[@id=\"" + id + "\"]/@" + attribute + ")' '" +
                       path_ + "' 2>/dev/null");
    }

  private:
    std::string path_;
};

TEST_F(StatsOutputs, PageIsWellFormedAndChartsStandWhereTheValuesSay) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    dir.WriteFile("page.html", HtmlPage(figures));
    const std::string path = (dir.Path() / "page.html").string();
    ASSERT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    EXPECT_EQ(Capture("xmllint --xpath 'count(//*[local-name()=\"svg\"])' '" + path + "'"), "6");
    EXPECT_EQ(Capture("xmllint --xpath 'count(//*[local-name()=\"script\"])' '" + path + "'"), "0");
    const PageReader page(path);

    // Bars from the baseline, their heights in proportion to the counts, one slot apart.
    for (const char* chart : {"regular", "gap"}) {
        SCOPED_TRACE(chart);
        const std::string prefix = std::string(chart) + "-";
        const double baseline = page.Number(prefix + "axis", "y1");
        const auto value = [&](const NumberRow& row) {
            return static_cast<double>(std::string(chart) == "gap" ? row.gap : row.regular);
        };
        const NumberRow* tallest = &figures.numbers[0];
        for (const NumberRow& row : figures.numbers) {
            tallest = value(row) > value(*tallest) ? &row : tallest;
        }
        const double perUnit =
            page.Number(prefix + std::to_string(tallest->number), "height") / value(*tallest);
        const double slot = page.Number(prefix + "2", "x") - page.Number(prefix + "1", "x");
        EXPECT_GT(slot, 5);
        for (const int number : {1, 13, 49}) {
            const std::string id = prefix + std::to_string(number);
            const NumberRow& row = figures.numbers[static_cast<std::size_t>(number - 1)];
            EXPECT_NEAR(page.Number(id, "height"), value(row) * perUnit, 0.02) << id;
            EXPECT_NEAR(page.Number(id, "y") + page.Number(id, "height"), baseline, 0.02);
            // The slot was measured on rounded coordinates: a third of a unit over 48 slots.
            EXPECT_NEAR(page.Number(id, "x"), page.Number(prefix + "1", "x") + (number - 1) * slot,
                        0.3);
        }
        if (std::string(chart) == "regular") {
            EXPECT_NEAR(page.Number("regular-expected", "y1"),
                        baseline - figures.numbers[0].regularChance.expected * perUnit, 0.02);
            const double sd = figures.numbers[0].regularChance.deviation;
            EXPECT_NEAR(page.Number("regular-band-2", "height"), 4 * sd * perUnit, 0.03);
            EXPECT_NEAR(page.Number("regular-band-3", "height"), 6 * sd * perUnit, 0.03);
        }
    }

    // The heat map: row a, column b, both halves; the planted pair 7-8 darker than any
    // pair near its expectation.
    const double cell = page.Number("pair-1-3", "x") - page.Number("pair-1-2", "x");
    EXPECT_GT(cell, 4);
    EXPECT_NEAR(page.Number("pair-8-7", "x"), page.Number("pair-1-2", "x") + 5 * cell, 0.02);
    EXPECT_NEAR(page.Number("pair-8-7", "y"), page.Number("pair-1-2", "y") + 7 * cell, 0.02);
    EXPECT_NEAR(page.Number("pair-7-8", "y"), page.Number("pair-1-2", "y") + 6 * cell, 0.02);
    EXPECT_EQ(page.Text("pair-7-8", "fill"), page.Text("pair-8-7", "fill"));
    const auto grey = [&](const std::string& id) {
        return std::strtol(page.Text(id, "fill").substr(1, 2).c_str(), nullptr, 16);
    };
    const PairRow* ordinary = nullptr;
    for (const PairRow& p : figures.pairs) {
        if (std::abs(p.chance.z) < 0.5) {
            ordinary = &p;
            break;
        }
    }
    ASSERT_NE(ordinary, nullptr);
    EXPECT_LT(grey("pair-7-8"),
              grey("pair-" + std::to_string(ordinary->a) + "-" + std::to_string(ordinary->b)));

    // The twins' dots on the 0 to 100 axis.
    const double left = page.Number("twins-axis", "x1");
    const double right = page.Number("twins-axis", "x2");
    EXPECT_NEAR(page.Number("twin-hottest", "cx"),
                left + figures.twins->hottest / 100 * (right - left), 0.02);
    EXPECT_NEAR(page.Number("twin-largest_pair", "cx"),
                left + figures.twins->largestPair / 100 * (right - left), 0.02);
}

}  // namespace
}  // namespace drawmark::testing
