#include "stats/text_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "runtime/shown_name.h"
#include "stats/number_writing.h"
#include "stats/verdict_text.h"

namespace drawmark {

namespace {

// The text right-aligned in a field of that width.
std::string Right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string Left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}
std::string Whole(std::uint64_t value, std::size_t width) {
    return Right(std::to_string(value), width);
}

// A column's width: the usual one while every value leaves a blank before it, else one more
// than the widest value, so that no two values run together.
std::size_t Width(std::size_t usual, const std::vector<std::string>& values) {
    std::size_t width = usual;
    for (const std::string& value : values) {
        width = std::max(width, value.size() + 1);
    }
    return width;
}

void Line(std::string& out, const std::string& line) {
    out += line + "\n";
}

void CountTests(std::string& out, const HistoryFigures& f) {
    const NumberRow& any = f.numbers.front();
    Line(out, "Each number's count against chance (expected count +- one standard deviation):");
    Line(out, "  regular " + DecimalText(any.regularChance.expected, 1) + " +- " +
                  DecimalText(any.regularChance.deviation, 1) + ", bonus " +
                  DecimalText(any.bonusChance.expected, 1) + " +- " +
                  DecimalText(any.bonusChance.deviation, 1) + ", total " +
                  DecimalText(any.totalChance.expected, 1) + " +- " +
                  DecimalText(any.totalChance.deviation, 1));
    Line(out, "Chi-square of the 49 counts, corrected for drawing without replacement:");
    const std::string chanceTwo = DecimalText(kNumbers * kBeyondTwoShare, 1);
    const struct {
        const char* name;
        const CountTest& test;
    } tests[] = {{"regular", f.regular}, {"bonus", f.bonus}, {"total", f.total}};
    std::size_t statisticWidth = 6, pWidth = 11;
    for (const auto& t : tests) {
        statisticWidth = std::max(statisticWidth, DecimalText(t.test.statistic, 1).size());
        pWidth = std::max(pWidth, PValueText(t.test.p).size());
    }
    for (const auto& t : tests) {
        Line(out, "  " + Left(t.name, 8) + Right(DecimalText(t.test.statistic, 1), statisticWidth) +
                      " on " + std::to_string(t.test.df) + " df, " +
                      Left(PValueText(t.test.p), pWidth) + " beyond 2 sd: " +
                      std::to_string(t.test.beyondTwo) + " numbers (chance: " + chanceTwo + ")");
    }
}

void NumberTable(std::string& out, const HistoryFigures& f) {
    struct Column {
        const char* title;
        std::size_t width;
        std::vector<std::string> values;
    };
    std::array<Column, 8> columns{{{"No", 3, {}},
                                   {"Regular", 9, {}},
                                   {"z", 7, {}},
                                   {"Bonus", 8, {}},
                                   {"z", 7, {}},
                                   {"Total", 8, {}},
                                   {"z", 7, {}},
                                   {"Gap", 8, {}}}};
    for (const NumberRow& r : f.numbers) {
        const std::array<std::string, 8> row{
            std::to_string(r.number),         std::to_string(r.regular),
            SignedText(r.regularChance.z, 2), std::to_string(r.bonus),
            SignedText(r.bonusChance.z, 2),   std::to_string(r.total),
            SignedText(r.totalChance.z, 2),   std::to_string(r.gap)};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            columns[c].values.push_back(row[c]);
        }
    }
    std::string header;
    for (Column& column : columns) {
        column.width = Width(column.width, column.values);
        header += Right(column.title, column.width);
    }
    Line(out, header + "  Chance of the gap");
    for (std::size_t i = 0; i < f.numbers.size(); ++i) {
        std::string line;
        for (const Column& column : columns) {
            line += Right(column.values[i], column.width);
        }
        Line(out, line + "  " + ChanceText(f.numbers[i].gapChance));
    }
}

struct PairWidths {
    std::size_t count = 6;
    std::size_t z = 7;
};

std::string PairText(const PairRow& p, const PairWidths& widths) {
    return Right(std::to_string(p.a) + "&" + std::to_string(p.b), 5) +
           Whole(p.count, widths.count) + Right(SignedText(p.chance.z, 2), widths.z);
}

void Pairs(std::string& out, const HistoryFigures& f) {
    const PairRow& any = f.pairs.front();
    Line(out, "Pairs: 1176, each expected " + DecimalText(any.chance.expected, 1) + " +- " +
                  DecimalText(any.chance.deviation, 1) + " times; largest count " +
                  std::to_string(f.largestPair) + ", smallest " + std::to_string(f.smallestPair));
    std::vector<PairRow> byZ = f.pairs;
    std::stable_sort(byZ.begin(), byZ.end(),
                     [](const PairRow& x, const PairRow& y) { return x.count > y.count; });
    constexpr std::size_t kShown = 5;
    std::vector<const PairRow*> shown;
    for (std::size_t i = 0; i < kShown; ++i) {
        shown.push_back(&byZ[i]);
        shown.push_back(&byZ[byZ.size() - 1 - i]);
    }
    std::vector<std::string> counts, zs;
    for (const PairRow* p : shown) {
        counts.push_back(std::to_string(p->count));
        zs.push_back(SignedText(p->chance.z, 2));
    }
    const PairWidths widths{Width(6, counts), Width(7, zs)};
    const std::string titles = "pair" + Right("count", widths.count) + Right("z", widths.z);
    Line(out, "  most often:  " + titles + "    least often: " + titles);
    for (std::size_t i = 0; i < shown.size(); i += 2) {
        Line(out, "             " + PairText(*shown[i], widths) + "                " +
                      PairText(*shown[i + 1], widths));
    }
}

void Shared(std::string& out, const HistoryFigures& f) {
    Line(out, "Pairs of drawings that share exactly so many regular numbers:");
    std::vector<std::string> observed, expected;
    for (const SharedRow& row : f.shared) {
        observed.push_back(std::to_string(row.observed));
        expected.push_back(DecimalText(row.expected, 2));
    }
    const std::size_t observedWidth = Width(13, observed);
    const std::size_t expectedWidth = Width(16, expected);
    Line(out, "  shared" + Right("observed", observedWidth) + Right("expected", expectedWidth));
    for (std::size_t i = 0; i < f.shared.size(); ++i) {
        Line(out, Whole(static_cast<std::uint64_t>(f.shared[i].numbers), 8) +
                      Right(observed[i], observedWidth) + Right(expected[i], expectedWidth));
    }
}

void Twins(std::string& out, const HistoryFigures& f) {
    if (!f.twins) {
        Line(out, "Random twins: none (--twins 0)");
        return;
    }
    const TwinPercentiles& t = *f.twins;
    Line(out, "Random twins: " + std::to_string(t.count) + " histories of " +
                  std::to_string(f.data.drawings) + " fair drawings, seed " +
                  std::to_string(t.seed));
    const HistoryExtremes& e = f.extremes;
    const struct {
        const char* name;
        std::string value;
        double percentile;
    } rows[] = {{"hottest regular count", std::to_string(e.hottest), t.hottest},
                {"coldest regular count", std::to_string(e.coldest), t.coldest},
                {"chi-square (regular)", DecimalText(e.chiSquare, 1), t.chiSquare},
                {"longest gap", std::to_string(e.longestGap), t.longestGap},
                {"largest pair count", std::to_string(e.largestPair), t.largestPair}};
    std::vector<std::string> values;
    for (const auto& row : rows) {
        values.push_back(row.value);
    }
    const std::size_t valueWidth = Width(14, values);
    Line(out, "  " + Left("figure", 26) + Right("this history", valueWidth) +
                  "   percentile among the twins");
    for (const auto& row : rows) {
        Line(out, "  " + Left(row.name, 26) + Right(row.value, valueWidth) +
                      Right(DecimalText(row.percentile, 1), 14));
    }
}

}  // namespace

std::string TextSummary(const HistoryFigures& f) {
    std::string out;
    for (const std::string& line : VerdictLines(f)) {
        Line(out, line);
    }
    for (const std::string& line : FingerprintLines(f, ShownName(f.data.file))) {
        Line(out, line);
    }
    Line(out, "No figure here predicts a drawing; each only compares the past with chance.");
    Line(out, "");
    CountTests(out, f);
    Line(out, "");
    NumberTable(out, f);
    Line(out, "");
    Pairs(out, f);
    Line(out, "");
    Shared(out, f);
    Line(out, "");
    Twins(out, f);
    return out;
}

}  // namespace drawmark
