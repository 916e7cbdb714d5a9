// The outputs of drawmark stats read back by independent readers: the JSON and CSV by a real
// JSON parser and strtod, agreeing with the text; the page by an XML parser, its bars and
// cells where their values put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "stats/svg_charts.h"
#include "stats/text_summary.h"
#include "support/binary_process.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

// 300 random drawings in which 7 and 8 come together in every fifth one, so that one pair
// stands out.
std::vector<Drawing> RandomHistory() {
    // A fixed seed gives the same history on each run with one standard library. What std::shuffle
    // does with the generator is left to the library, so the tests take most expected values from
    // the figures instead of writing down counts.
    std::mt19937 random(2024);
    std::vector<Drawing> drawings;
    for (int d = 0; d < 300; ++d) {
        // The urn holds 1 to 49, but in drawings 0, 5, 10 and so on 7 and 8 are kept out, which
        // leaves 47, because they are added by hand below and must not come twice.
        std::vector<int> urn;
        for (int k = 1; k <= 49; ++k) {
            if (d % 5 != 0 || (k != 7 && k != 8)) {
                urn.push_back(k);
            }
        }
        std::shuffle(urn.begin(), urn.end(), random);
        Drawing drawing;
        // Four numbers from the urn and the planted 7 and 8 make six, as in the other drawings.
        // The pair is planted in 60 of the 300 drawings, where chance alone expects about 300 * 30
        // / (49 * 48) = 3.8.
        drawing.regular.assign(urn.begin(), urn.begin() + (d % 5 == 0 ? 4 : 6));
        if (d % 5 == 0) {
            drawing.regular.push_back(7);
            drawing.regular.push_back(8);
        }
        // Index 6 lies past both the four and the six numbers taken above, so the bonus never
        // repeats a regular number of its drawing.
        drawing.bonus = urn[6];
        drawings.push_back(drawing);
    }
    return drawings;
}

// Builds one set of figures from a data file on disk, by the path of counting, twins and figures,
// so that each test can write it out in its own format and compare the result with the same
// source.
class StatsOutputs : public ::testing::Test {
  protected:
    StatsOutputs() {
        dir.WriteFile("D.DAT", DataFileBytes(RandomHistory()));
        PosixFileSystem files(dir.Path().string());
        HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
        // The twins have to be in place before BuildFigures, since the tests read them back from
        // the figures. The 100 twins and the seed 5 are looked for again in the JSON.
        s.twins = CompareWithTwins({s.counts}, 100, 5);
        figures = BuildFigures(s);
    }
    // The directory lives as long as the fixture, so the page tests can write their file here
    // after the constructor has finished.
    TempDir dir;
    HistoryFigures figures;
};

// Splits on each comma and knows nothing of quotes, which is enough for tables of plain numbers.
// An empty field at the end of a line is lost, so such a row comes out one field short and fails
// the size check in CsvAndJsonAgree.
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
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them, and
    // the comparison with the CSV header would then say nothing about the order of the columns.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(JsonDocument(figures));
    // The row counts are those of 6/49: 49 numbers and 49 * 48 / 2 = 1176 pairs. The CSV has one
    // line more than the JSON has objects, for its header.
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
            // An ASSERT, because the loop below indexes the row by the number of keys.
            ASSERT_EQ(rows[r + 1].size(), keys.size());
            for (std::size_t c = 0; c < keys.size(); ++c) {
                // Both sides are compared for exact equality, which works only if the writers give
                // enough digits to restore the same double. A null in the JSON would throw at
                // get<double>, so each value in these three tables has to be a number.
                const double csv = std::strtod(rows[r + 1][c].c_str(), nullptr);
                EXPECT_EQ(csv, objects[r].at(keys[c]).get<double>()) << rows[r + 1][c];
            }
        }
    }
    // The twins table is left out of the loop above, so its header is held to a fixed list here.
    EXPECT_EQ(CsvRows(CsvTableText(figures, CsvTable::Twins))[0],
              (std::vector<std::string>{"count", "seed", "hottest", "coldest", "chi_square",
                                        "longest_gap", "largest_pair"}));

    // The loop above compares the two outputs only with each other, so a key renamed in both would
    // pass it. This list fixes the names and their order.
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
    // One degree of freedom less than the 49 numbers.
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
        // True from the line that starts with "Gaps:" up to the next empty line. It is worked out
        // before the line is changed below.
        inGaps = (inGaps && !line.empty()) || line.rfind("Gaps:", 0) == 0;
        // "< 0.001" as one word.
        for (std::size_t at = line.find("< "); at != std::string::npos; at = line.find("< ")) {
            line.erase(at + 1, 1);
        }
        int number = 0;
        unsigned long regular = 0, bonus = 0, total = 0;
        double rz = 0, bz = 0, tz = 0;
        // The widths of 31 in the format leave room for the closing zero in these buffers.
        char rp[32], bp[32], tp[32];
        // A row of the numbers table is known by all ten fields being read; headings and prose
        // give fewer. With 300 drawings even a bonus count expects 300 / 49 = 6.1, so the z
        // columns carry no mark for a small expectation, which would break the reading.
        if (!inGaps &&
            std::sscanf(line.c_str(), "%d %lu %lf %31s %lu %lf %31s %lu %lf %31s", &number,
                        &regular, &rz, rp, &bonus, &bz, bp, &total, &tz, tp) == 10) {
            const nlohmann::json& row = document["numbers"][number - 1];
            EXPECT_EQ(regular, row["regular"].get<unsigned long>());
            EXPECT_EQ(bonus, row["bonus"].get<unsigned long>());
            EXPECT_EQ(total, row["total"].get<unsigned long>());
            // The text shows z to two decimals, so it may be off by half a hundredth; the extra
            // 1e-12 takes up rounding in the subtraction.
            EXPECT_NEAR(rz, row["regular_z"].get<double>(), 0.005 + 1e-12);
            EXPECT_NEAR(tz, row["total_z"].get<double>(), 0.005 + 1e-12);
            // Pool 2 holds the total counts, the last column group of the table.
            const double p = document["pools"][2]["numbers"][number - 1]["p"].get<double>();
            if (p < 0.001) {
                EXPECT_STREQ(tp, "<0.001");
            } else {
                // The text gives p in two significant digits. The largest relative error is at a
                // leading 10, where half a unit in 10 is 5 %: 0.0105 may stand as 0.010 or 0.011.
                EXPECT_NEAR(std::atof(tp), p, p * 0.05) << line;
            }
            ++rows;
        }
        // The gaps: number, gap and chance, up to three to a line.
        std::istringstream blocks(line);
        // Reading stops at the first word that is not a number, so the heading line itself gives
        // nothing. The chance is read only to step over it to the next block.
        for (unsigned long gap = 0; inGaps && blocks >> number >> gap;) {
            std::string chance;
            blocks >> chance;
            EXPECT_EQ(gap, document["numbers"][number - 1]["gap"].get<unsigned long>()) << line;
            ++gaps;
        }
    }
    // These counts show that the rows and gaps were really read; had the layout changed so that no
    // line matched, the checks in the loop would never have run.
    EXPECT_EQ(rows, 49);
    EXPECT_EQ(gaps, 49);
    const nlohmann::json& verdict = document["verdict"];
    const std::string verdictText = verdict["text"];
    // The summary has to open with the verdict, with the same line breaks as the document's text.
    EXPECT_EQ(text.substr(0, verdictText.size()), verdictText);
    EXPECT_EQ(verdict["figures"].get<int>(), figures.verdict.weighed);
    EXPECT_EQ(verdict["p"].get<double>(), figures.verdict.p);
    const nlohmann::json& most = verdict["most_surprising"];
    EXPECT_EQ(most["p"].get<double>(), figures.verdict.mostSurprising.p);
    // The text names the figure and its direction as the document does, on one line or two.
    std::string flat = verdictText;
    // The verdict may be wrapped between any two words, so its line ends become blanks before the
    // phrase is looked for.
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_NE(flat.find(most["name"].get<std::string>() + ", " +
                        most["direction"].get<std::string>() + " ("),
              std::string::npos)
        << flat;
    for (const auto& shared : document["shared"]) {
        char row[64];
        // The widths are part of the check: the count of numbers ends in column 8 and the observed
        // drawings in column 21, so a changed layout fails as well as a changed value.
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
    // The comparison is exact. The values include fractions with no finite binary form, a very
    // small normal number, the smallest denormal (5e-324), zero and a negative.
    for (const double value :
         {0.1, 48.0 / 43, 1.0 / 3, 167802.03655425672, 1e-300, 5e-324, 0.0, -2.5, 6.02214076e23}) {
        const std::string text = RoundTripText(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    // Shortest means no digits beyond those needed: 0.1 and not 0.10000000000000001, and a whole
    // number without a point.
    EXPECT_EQ(RoundTripText(0.1), "0.1");
    EXPECT_EQ(RoundTripText(48), "48");
    // JSON has no way to write a NaN, so null stands for it and the document still parses.
    EXPECT_EQ(RoundTripText(std::nan("")), "null");
}

TEST(StatsNumberWriting, ChancesForPeople) {
    // Two significant digits for both forms: 0.9997 rounds to 1 and so reads 100%, and 2.4e-5 is
    // 0.0024%. The percentage stops at a floor of 0.000001%, while the chance keeps its exponent
    // down to 1e-300.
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
    // The less-than sign takes the place of the equals sign instead of following it.
    EXPECT_EQ(PValueText(0), "p < 1e-300");
}

// On the page: counts grouped by thousands, expectations in the digits that matter and no
// exponent, a tiny p as "< 0.001", a minus sign, and no sign on a value that rounds to 0.
TEST(StatsNumberWriting, FiguresAsPeopleWriteThem) {
    EXPECT_EQ(GroupedText(0), "0");
    EXPECT_EQ(GroupedText(999), "999");
    EXPECT_EQ(GroupedText(1000), "1,000");
    EXPECT_EQ(GroupedText(1000000), "1,000,000");
    // The largest 64-bit unsigned value, 2^64 - 1.
    EXPECT_EQ(GroupedText(18446744073709551615u), "18,446,744,073,709,551,615");
    // The digits are chosen after rounding, not before: 999.6 becomes 1,000 without a decimal,
    // 9.996 becomes 10.0 and 0.996 becomes 1.0. Small values keep two significant digits however
    // many zeros that takes, as 2.7e-7 does.
    const struct {
        double value;
        const char* text;
    } amounts[] = {{167802.03655, "167,802"},
                   {999.6, "1,000"},
                   {175.4, "175.4"},
                   {9.996, "10.0"},
                   {0.68, "0.68"},
                   {0.0012345, "0.0012"},
                   {2.7e-7, "0.00000027"},
                   {0, "0"},
                   {5.04, "5.0"},
                   {0.6, "0.6"},
                   {0.996, "1.0"},
                   {-12.5, "\u221212.5"},
                   {-0.004, "\u22120.004"},
                   {1234567.8, "1,234,568"}};
    for (const auto& a : amounts) {
        EXPECT_EQ(AmountText(a.value), a.text) << a.value;
    }
    EXPECT_EQ(GroupedDecimal(1234.5, 1, true), "+1,234.5");
    EXPECT_EQ(GroupedDecimal(-373.54, 2, true), "\u2212373.54");
    // At two decimals this rounds to zero, so it gets neither a minus nor the plus that was asked
    // for.
    EXPECT_EQ(GroupedDecimal(-0.001, 2, true), "0.00");
    EXPECT_EQ(GroupedDecimal(1000000, 0), "1,000,000");
    // The limit itself is still written out: 0.001 stays a figure and 0.00099 becomes "< 0.001".
    const struct {
        double p;
        const char* text;
    } chances[] = {{1, "1"},         {0.59, "0.59"},       {0.031, "0.031"},    {0.0123, "0.012"},
                   {0.001, "0.001"}, {0.00099, "< 0.001"}, {1e-300, "< 0.001"}, {0, "< 0.001"}};
    for (const auto& c : chances) {
        EXPECT_EQ(PeopleChanceText(c.p), c.text) << c.p;
    }
}

// The heat map's scale runs both ways from white: blues below chance, oranges above, each
// darker further out, and its two ends apart in lightness (CIE L*), so that grey print
// still tells them apart.
double Lightness(const std::string& hex) {
    // Takes the two hex digits at the given place in "#rrggbb" (1 for red, 3 for green, 5 for
    // blue) and undoes the sRGB curve, which is a straight line near black and a power above it.
    const auto linear = [&](std::size_t at) {
        const double c = std::strtol(hex.substr(at, 2).c_str(), nullptr, 16) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has y = 1 and a lightness of 116 - 16 = 100, and black has
    // 0. Below 216/24389 L* is defined by a straight line, hence the second branch.
    const double y = 0.2126 * linear(1) + 0.7152 * linear(3) + 0.0722 * linear(5);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

TEST(StatsHeatScale, RunsBothWaysFromWhiteWithEndsApartInLightness) {
    EXPECT_EQ(std::string(HeatColour(0)), "#ffffff");
    // Anything less than one standard deviation from the expectation stays white, on both sides.
    EXPECT_EQ(std::string(HeatColour(0.99)), "#ffffff");
    EXPECT_EQ(std::string(HeatColour(-0.99)), "#ffffff");
    const auto channel = [](const char* hex, std::size_t at) {
        return std::strtol(std::string(hex).substr(at, 2).c_str(), nullptr, 16);
    };
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        double before = Lightness(HeatColour(0));
        // One value from each step of the scale, and 40 to show that nothing changes after the
        // last step. The order matters, as each lightness is compared with the one before it.
        for (const double z : {1.5, 2.5, 4.0, 40.0}) {
            const char* colour = HeatColour(side * z);
            const double lightness = Lightness(colour);
            if (z < 40) {
                // A step counts as darker only from 5 units of lightness, so that neighbouring
                // steps can be told apart by eye.
                EXPECT_LT(lightness, before - 5) << colour;
            } else {
                EXPECT_EQ(lightness, before) << "beyond 3 is one colour";
            }
            before = lightness;
            // Blue below chance, orange above.
            if (side < 0) {
                EXPECT_GT(channel(colour, 5), channel(colour, 1)) << colour;
            } else {
                EXPECT_GT(channel(colour, 1), channel(colour, 5)) << colour;
            }
        }
    }
    EXPECT_GT(std::abs(Lightness(HeatColour(-4)) - Lightness(HeatColour(4))), 15);
    // The same distance out is never the same grey either.
    for (const double z : {1.5, 2.5, 4.0}) {
        EXPECT_GT(std::abs(Lightness(HeatColour(-z)) - Lightness(HeatColour(z))), 5) << z;
    }
}

TEST(StatsJson, StringsAreValidJsonWhateverTheBytes) {
    // The name mixes a valid two-byte sequence, quotes, a backslash, a control character and 0xff,
    // a byte that never occurs in UTF-8.
    const std::string name = "caf\xc3\xa9 \"x\"\\\x01\xff.dat";
    const nlohmann::json parsed = nlohmann::json::parse(JsonString(name));
    // All comes back unchanged except 0xff, which is replaced by U+FFFD (the bytes ef bf bd),
    // since JSON text has to be valid Unicode.
    EXPECT_EQ(parsed.get<std::string>(), "caf\xc3\xa9 \"x\"\\\x01\xef\xbf\xbd.dat");
}

std::string Capture(const std::string& command) {
    return ShellOutput(command, true);
}

// Reads attributes of elements by id from a page on disk. Each question starts xmllint anew, so
// the file must stay in place while the reader is used, and a test with many marks does well to
// sample them.
class PageReader {
  public:
    explicit PageReader(std::string path) : path_(std::move(path)) {}
    // A missing attribute is reported as a failure here and then read as 0. To show that an
    // element is absent, ask Text for an empty string instead.
    double Number(const std::string& id, const std::string& attribute) const {
        const std::string text = Text(id, attribute);
        EXPECT_FALSE(text.empty()) << id << " " << attribute;
        return std::strtod(text.c_str(), nullptr);
    }
    std::string Text(const std::string& id, const std::string& attribute) const {
        // XPath's string() of nothing is empty, so a missing element and an empty attribute look
        // the same. The id stands in double quotes and the path in single quotes, so neither may
        // contain its own kind.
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
    // An ASSERT, since no query below can answer on a page that does not parse.
    ASSERT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    // Regular, bonus, total, gaps, pairs, shared sets, twins and the tests of the drawings as
    // wholes.
    int shapes = 0;
    for (const auto* test : {&figures.shape.minimumDistance, &figures.shape.odd, &figures.shape.low,
                             &figures.shape.sum, &figures.shape.repeats}) {
        shapes += test->has_value() ? 1 : 0;
    }
    // 300 drawings are enough for each of the five tests, so all of their charts must be there: 7
    // + 5 = 12 in the page.
    EXPECT_EQ(shapes, 5);
    EXPECT_EQ(Capture("xmllint --xpath 'count(//*[local-name()=\"svg\"])' '" + path + "'"),
              std::to_string(7 + shapes));
    EXPECT_EQ(Capture("xmllint --xpath 'count(//*[local-name()=\"script\"])' '" + path + "'"), "0");
    const PageReader page(path);

    // The gaps: bars from the baseline, their heights in proportion to the gaps, one slot
    // apart; a gap of 0 (a number of the newest drawing) has none.
    {
        const double baseline = page.Number("gap-axis", "y1");
        // The scale of the chart is taken from its longest gap, where the rounding of the
        // coordinates weighs least, and the other bars are then measured against it.
        const NumberRow* longest = &figures.numbers[0];
        for (const NumberRow& row : figures.numbers) {
            longest = row.gap > longest->gap ? &row : longest;
        }
        const std::string tallest = "gap-" + std::to_string(longest->number);
        const double perUnit = page.Number(tallest, "height") / static_cast<double>(longest->gap);
        // The plot runs from x = 60 to x = 600 and is shared by 49 numbers, about 11.02 each. A
        // bar starts 0.15 of a slot in, so the bar of 10 is at 60 + 9.15 * 11.02 = 160.84.
        const double slot = (600.0 - 60) / 49;
        int shown = 0;
        for (const NumberRow& row : figures.numbers) {
            const std::string id = "gap-" + std::to_string(row.number);
            if (row.gap == 0) {
                EXPECT_EQ(page.Text(id, "height"), "") << id;
                continue;
            }
            // Takes the 1st, 11th, 21st and so on of the bars that are drawn, as each check costs
            // several runs of xmllint.
            if (++shown % 10 != 1) {
                continue;  // a few are enough
            }
            EXPECT_NEAR(page.Number(id, "height"), static_cast<double>(row.gap) * perUnit, 0.02)
                << id;
            // y grows downwards in SVG, so the top of a bar plus its height is the baseline.
            EXPECT_NEAR(page.Number(id, "y") + page.Number(id, "height"), baseline, 0.02);
            EXPECT_NEAR(page.Number(id, "x"), 60 + (row.number - 1 + 0.15) * slot, 0.01);
        }
    }

    // The regular counts as dots off the line of the expectation, in proportion to count -
    // expected, over the exact central 95 % and 99.9 % of a binomial count, summed here
    // term by term.
    {
        // The id belongs to the group around a dot, so the position is read from the circle
        // directly inside it.
        const auto dot = [&](int number, const char* attribute) {
            return std::strtod(
                Capture("xmllint --xpath 'string(//*[@id=\"regular-" + std::to_string(number) +
                        "\"]/*[local-name()=\"circle\"]/@" + attribute + ")' '" + path + "'")
                    .c_str(),
                nullptr);
        };
        const double zero = page.Number("regular-expected", "y1");
        const double expected = figures.numbers[0].regularChance.expected;
        const NumberRow* farthest = &figures.numbers[0];
        for (const NumberRow& row : figures.numbers) {
            const auto off = [&](const NumberRow& r) {
                return std::abs(static_cast<double>(r.regular) - expected);
            };
            farthest = off(row) > off(*farthest) ? &row : farthest;
        }
        // The height of one count in the drawing's units. For a count below the expectation both
        // differences are negative, so the quotient is positive either way.
        const double perUnit = (zero - dot(farthest->number, "cy")) /
                               (static_cast<double>(farthest->regular) - expected);
        EXPECT_GT(std::abs(perUnit), 1);
        for (const int number : {1, 13, 49}) {
            SCOPED_TRACE(number);
            const NumberRow& row = figures.numbers[static_cast<std::size_t>(number - 1)];
            EXPECT_NEAR(dot(number, "cy"),
                        zero - (static_cast<double>(row.regular) - expected) * perUnit, 0.02);
            // A dot stands in the middle of its slot: for 13 that is 60 + 12.5 * 540 / 49 =
            // 197.76.
            EXPECT_NEAR(dot(number, "cx"), 60 + (number - 0.5) * 540.0 / 49, 0.01);
        }
        const int n = 300;
        const long double q = 6.0L / 49;
        // Two entries more than n, because the index runs to n + 1, where the sum is the whole
        // distribution.
        std::vector<long double> below(n + 2, 0);  // below[x]: P(X < x)
        // P(X = 0) = (43/49)^300, about 1e-17: small, but far from underflow, so the later terms
        // can be built from it.
        long double term = std::pow(1 - q, n);
        for (int x = 0; x <= n; ++x) {
            below[x + 1] = below[x] + term;
            // Goes from P(X = x) to P(X = x + 1) by their ratio and so needs no factorials. At x =
            // n the factor n - x makes the term 0.
            term *= (n - x) / static_cast<long double>(x + 1) * q / (1 - q);
        }
        for (const auto& [share, id] :
             {std::pair{0.95, "regular-band-95"}, std::pair{0.999, "regular-band-999"}}) {
            SCOPED_TRACE(id);
            const long double level = 1 - share;
            int low = 0, high = n;
            // below[low + 1] is P(X <= low). The lower edge is the first count whose doubled lower
            // tail reaches the level, 0.05 for the 95 % band.
            while (2 * below[low + 1] < level) {
                ++low;
            }
            // 1 - below[high] is P(X >= high), so the upper edge is the last count whose doubled
            // upper tail reaches the level. The two edges are searched apart because the
            // distribution is not symmetric.
            while (2 * (1 - below[high]) < level) {
                --high;
            }
            // The top of the band is its higher count, since larger counts lie at a smaller y.
            EXPECT_NEAR(page.Number(id, "y"), zero - (high - expected) * perUnit, 0.02);
            EXPECT_NEAR(page.Number(id, "height"), (high - low) * perUnit, 0.02);
            // Inside the plot, as every dot is.
            EXPECT_GE(page.Number(id, "y"), 20);
            EXPECT_LE(page.Number(id, "y") + page.Number(id, "height"), 250);
        }
        for (int number = 1; number <= 49; ++number) {
            EXPECT_GE(dot(number, "cy"), 20);
            EXPECT_LE(dot(number, "cy"), 250);
        }
    }

    // The heat map: row a, column b for a < b; the planted pair 7-8 at the dark end above
    // chance, a pair near its expectation white.
    const double cell = page.Number("pair-1-3", "x") - page.Number("pair-1-2", "x");
    EXPECT_GT(cell, 4);
    // Column 8 is six columns right of column 2, and row 7 is six rows below row 1.
    EXPECT_NEAR(page.Number("pair-7-8", "x"), page.Number("pair-1-2", "x") + 6 * cell, 0.02);
    EXPECT_NEAR(page.Number("pair-7-8", "y"), page.Number("pair-1-2", "y") + 6 * cell, 0.02);
    EXPECT_NEAR(page.Number("pair-8-49", "y"), page.Number("pair-1-2", "y") + 7 * cell, 0.02);
    // Only the half with a < b is drawn, so the mirrored cell must not exist.
    EXPECT_EQ(page.Text("pair-8-7", "fill"), "");
    // At least 60 drawings together where 3.8 are expected puts z far beyond 3, in the last step
    // of the scale.
    EXPECT_EQ(page.Text("pair-7-8", "fill"), "#7f2704");
    const PairRow* ordinary = nullptr;
    for (const PairRow& p : figures.pairs) {
        // Half a standard deviation is well inside the white step, which ends at 1.
        if (std::abs(p.chance.z) < 0.5) {
            ordinary = &p;
            break;
        }
    }
    ASSERT_NE(ordinary, nullptr);
    EXPECT_EQ(page.Text("pair-" + std::to_string(ordinary->a) + "-" + std::to_string(ordinary->b),
                        "fill"),
              "#ffffff");

    // The twins' dots on the 0 to 100 axis.
    const double left = page.Number("twins-axis", "x1");
    const double right = page.Number("twins-axis", "x2");
    // A percentile is placed linearly between the ends of the axis, so 50 would stand halfway.
    EXPECT_NEAR(page.Number("twin-hottest", "cx"),
                left + figures.twins->hottest / 100 * (right - left), 0.02);
    EXPECT_NEAR(page.Number("twin-largest_pair", "cx"),
                left + figures.twins->largestPair / 100 * (right - left), 0.02);
}

// Every mark of every chart carries the words a browser shows on hover: each element with
// an id in a chart, but the axes, has a <title>, and no bar, cell or dot is drawn without
// an id (but the swatches of a legend).
TEST_F(StatsOutputs, EveryMarkCarriesATitle) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const std::string path = dir.WriteFile("page.html", HtmlPage(figures)).string();
    // The expression goes to the shell between single quotes, so the XPath below uses only double
    // quotes.
    const auto count = [&](const std::string& xpath) {
        return std::atoi(Capture("xmllint --xpath 'count(" + xpath + ")' '" + path + "'").c_str());
    };
    const std::string svg = "//*[local-name()=\"svg\"]";
    // Axes carry an id only to be found and a pattern is a fill and no mark, so neither needs a
    // title.
    EXPECT_EQ(count(svg + "//*[@id][not(contains(@id,\"-axis\"))][not(local-name()=\"pattern\")]"
                          "[not(*[local-name()=\"title\"])]"),
              0);
    // A mark may also take its id from the group directly around it, as the dots do. The legend's
    // swatches are known by their transformed group, so a mark placed inside such a group would
    // escape this check.
    EXPECT_EQ(count(svg + "//*[local-name()=\"rect\" or local-name()=\"circle\"][not(@id)]"
                          "[not(parent::*[@id])][not(ancestor::*[local-name()=\"g\"][@transform])]"
                          "[not(ancestor::*[local-name()=\"pattern\"])]"),
              0);
    // 49 regular and 49 bonus counts, 1,176 pairs, gaps but of the newest drawing's six.
    EXPECT_EQ(count(svg + "//*[starts-with(@id,\"regular-\") or starts-with(@id,\"bonus-\")]"
                          "[string-length(translate(substring-after(@id,\"-\"),\"0123456789\","
                          "\"\"))=0][*[local-name()=\"title\"]]"),
              98);
    EXPECT_EQ(count(svg + "//*[local-name()=\"rect\"][starts-with(@id,\"pair-\")]"
                          "[*[local-name()=\"title\"]]"),
              1176);
    // Only the six regular numbers of the newest drawing have a gap of 0 and so no bar. Its bonus
    // number still has one, as the gaps count regular drawings alone.
    EXPECT_EQ(count(svg + "//*[starts-with(@id,\"gap-\")][*[local-name()=\"title\"]]"), 49 - 6);
    // The words: number, count, expected, p.
    const NumberRow& seven = figures.numbers[6];
    EXPECT_EQ(
        Capture("xmllint --xpath 'string(//*[@id=\"regular-7\"]/*[local-name()=\"title\"])' '" +
                path + "'"),
        "7: " + std::to_string(seven.regular) + " times, expected " +
            AmountText(seven.regularChance.expected) + ", z " +
            GroupedDecimal(seven.regularChance.z, 2, true) + ", p " +
            PeopleChanceText(figures.pools[0].numbers[6].p));
}

// The tables: each pool's five hottest and coldest numbers, the five most and least frequent
// pairs (the planted 7 and 8 first), and each test of the drawings as wholes with a bar for
// each category observed and expected, in proportion, and a row for each.
TEST_F(StatsOutputs, TablesAndTheTestsOfTheDrawingsAsWholes) {
    if (!HaveXmllint()) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    const std::string path = dir.WriteFile("page.html", HtmlPage(figures)).string();
    const PageReader page(path);
    const auto ask = [&](const std::string& xpath) {
        return Capture("xmllint --xpath '" + xpath + "' '" + path + "'");
    };
    // Joins the first five cells of body row n, counted from 1, into text such as
    // number|count|expected|z|p, so that one comparison covers the whole row of the table with
    // that caption.
    const auto row = [&](const std::string& caption, int n) {
        std::string cells;
        for (int cell = 1; cell <= 5; ++cell) {
            cells += ask("string(//*[local-name()=\"table\"][*[local-name()=\"caption\"]=\"" +
                         caption + "\"]/*[local-name()=\"tbody\"]/*[" + std::to_string(n) + "]/*[" +
                         std::to_string(cell) + "])") +
                     (cell < 5 ? "|" : "");
        }
        return cells;
    };
    const auto rows = [&](const std::string& caption) {
        return ask("count(//*[local-name()=\"table\"][*[local-name()=\"caption\"]=\"" + caption +
                   "\"]/*[local-name()=\"tbody\"]/*)");
    };
    const PoolFigures& regular = figures.pools[0];
    const PoolNumber* hottest = &regular.numbers[0];
    const PoolNumber* coldest = &regular.numbers[0];
    // The numbers run upwards and the comparisons are strict, so among equal counts the lowest
    // number wins. The page has to settle ties in the same way for its first row to match.
    for (const PoolNumber& n : regular.numbers) {
        hottest = n.count > hottest->count ? &n : hottest;
        coldest = n.count < coldest->count ? &n : coldest;
    }
    for (const auto& [caption, n] : {std::pair{"Hottest regular numbers", hottest},
                                     std::pair{"Coldest regular numbers", coldest}}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(rows(caption), "5");
        EXPECT_EQ(row(caption, 1), std::to_string(n->number) + "|" + GroupedText(n->count) + "|" +
                                       AmountText(n->chance.expected) + "|" +
                                       GroupedDecimal(n->chance.z, 2, true) + "|" +
                                       PeopleChanceText(n->p));
    }
    EXPECT_EQ(rows("Hottest bonus numbers"), "5");
    EXPECT_EQ(rows("Most frequent pairs"), "5");
    EXPECT_EQ(rows("Least frequent pairs"), "5");
    // 7 and 8 together in every fifth drawing and a few more: the most frequent, far
    // beyond chance.
    const PairRow& planted = *std::find_if(figures.pairs.begin(), figures.pairs.end(),
                                           [](const PairRow& p) { return p.a == 7 && p.b == 8; });
    // The planted pair's p is fixed as "< 0.001" here and not worked out from the figures, so a p
    // that lost the planted effect would fail.
    EXPECT_EQ(row("Most frequent pairs", 1),
              "7 and 8|" + GroupedText(planted.count) + "|" + AmountText(planted.chance.expected) +
                  "|" + GroupedDecimal(planted.chance.z, 2, true) + "|< 0.001");

    for (const auto& [test, id] :
         {std::pair{&figures.shape.minimumDistance, "minimum-distance"},
          std::pair{&figures.shape.odd, "odd"}, std::pair{&figures.shape.low, "low"},
          std::pair{&figures.shape.sum, "sum"}, std::pair{&figures.shape.repeats, "repeats"}}) {
        SCOPED_TRACE(id);
        // Each test is optional and is dereferenced on the next line, so a missing one has to end
        // the test here.
        ASSERT_TRUE(test->has_value());
        const std::vector<TestCategory>& categories = (*test)->categories;
        // The table must be the very next sibling of its chart and hold one row for each category.
        EXPECT_EQ(ask("count(//*[@id=\"chart-" + std::string(id) +
                      "\"]/following-sibling::*[1]//*[local-name()=\"tbody\"]/*)"),
                  std::to_string(categories.size()));
        // Every bar stands on the foot of the plot, its height in proportion to its value.
        const std::string prefix = "shape-" + std::string(id) + "-";
        const double foot = page.Number(prefix + "axis", "y1");
        // The category drawn most often gives the scale. Observed and expected bars share it, so
        // the two can be compared by eye.
        std::size_t largest = 0;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            largest = categories[i].observed > categories[largest].observed ? i : largest;
        }
        const double perDrawing =
            page.Number(prefix + "observed-" + std::to_string(largest), "height") /
            static_cast<double>(categories[largest].observed);
        for (std::size_t i = 0; i < categories.size(); ++i) {
            for (const auto& [kind, value] :
                 {std::pair{"observed", static_cast<double>(categories[i].observed)},
                  std::pair{"expected", categories[i].expected}}) {
                const std::string bar = prefix + kind + "-" + std::to_string(i);
                // A bar less than half a unit high is not drawn. At 2 units a drawing, an
                // expectation of 0.2 would be 0.4 high, so no element with that id may exist.
                if (value * perDrawing < 0.5) {
                    EXPECT_EQ(page.Text(bar, "height"), "") << bar;
                    continue;
                }
                EXPECT_NEAR(page.Number(bar, "height"), value * perDrawing, 0.02) << bar;
                EXPECT_NEAR(page.Number(bar, "y") + page.Number(bar, "height"), foot, 0.02) << bar;
            }
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
