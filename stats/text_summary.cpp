#include "stats/text_summary.h"

#include <algorithm>
#include <cstdio>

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
    for (const auto& t : tests) {
        Line(out, "  " + Left(t.name, 8) + Right(DecimalText(t.test.statistic, 1), 6) + " on " +
                      std::to_string(t.test.df) + " df, " + Left(PValueText(t.test.p), 11) +
                      " beyond 2 sd: " + std::to_string(t.test.beyondTwo) +
                      " numbers (chance: " + chanceTwo + ")");
    }
}

void NumberTable(std::string& out, const HistoryFigures& f) {
    Line(out, " No  Regular      z   Bonus      z   Total      z     Gap  Chance of the gap");
    for (const NumberRow& r : f.numbers) {
        Line(out, Whole(static_cast<std::uint64_t>(r.number), 3) + Whole(r.regular, 9) +
                      Right(SignedText(r.regularChance.z, 2), 7) + Whole(r.bonus, 8) +
                      Right(SignedText(r.bonusChance.z, 2), 7) + Whole(r.total, 8) +
                      Right(SignedText(r.totalChance.z, 2), 7) + Whole(r.gap, 8) + "  " +
                      ChanceText(r.gapChance));
    }
}

std::string PairText(const PairRow& p) {
    return Right(std::to_string(p.a) + "&" + std::to_string(p.b), 5) + Whole(p.count, 6) +
           Right(SignedText(p.chance.z, 2), 7);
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
    Line(out, "  most often:  " + std::string("pair count      z") +
                  "    least often: pair count      z");
    for (std::size_t i = 0; i < kShown; ++i) {
        Line(out, "             " + PairText(byZ[i]) + "                " +
                      PairText(byZ[byZ.size() - 1 - i]));
    }
}

void Shared(std::string& out, const HistoryFigures& f) {
    Line(out, "Pairs of drawings that share exactly so many regular numbers:");
    Line(out, "  shared     observed        expected");
    for (const SharedRow& row : f.shared) {
        Line(out, Whole(static_cast<std::uint64_t>(row.numbers), 8) + Whole(row.observed, 13) +
                      Right(DecimalText(row.expected, 2), 16));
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
    Line(out, "  figure                      this history   percentile among the twins");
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
    for (const auto& row : rows) {
        Line(out, "  " + Left(row.name, 26) + Right(row.value, 14) +
                      Right(DecimalText(row.percentile, 1), 14));
    }
}

}  // namespace

std::string TextSummary(const HistoryFigures& f) {
    std::string out;
    for (const std::string& line : VerdictLines(f)) {
        Line(out, line);
    }
    for (const std::string& line : FingerprintLines(f)) {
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
