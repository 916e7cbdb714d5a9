#include "stats/text_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "runtime/shown_name.h"
#include "stats/number_writing.h"
#include "stats/text_width.h"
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

// The pools whose numbers share the main drum's table: all but those of a drum of their own.
std::vector<const PoolFigures*> MainDrumPools(const HistoryFigures& f) {
    std::vector<const PoolFigures*> pools;
    for (const PoolFigures& pool : f.pools) {
        if (pool.sameDrum) {
            pools.push_back(&pool);
        }
    }
    return pools;
}

// How many counts lie outside the central 95 % (exact two-sided p below 0.05), beside how
// many chance puts there.
std::string OutsideCentral(int count, double chance, const std::string& what) {
    return "outside the central 95 %: " + std::to_string(count) + " " + what +
           (count == 1 ? "" : "s") + " (chance: " + DecimalText(chance, 1) + ")";
}

// The mark after a z whose count expects fewer than 5, and the line that explains it.
constexpr const char* kPoorGuide = "?";
constexpr const char* kPoorGuideLine =
    "? expects a count under 5, where the z is a poor guide; its p is exact";

// A p as a column shows it: two digits, "< 0.001" for anything smaller.
std::string CompactP(double p) {
    return p < 0.001 ? "< 0.001" : ChanceText(p);
}

void CountTests(std::string& out, const HistoryFigures& f) {
    Line(out, "Each number's count against chance (expected count +- one standard deviation):");
    std::string expectations;
    for (const PoolFigures& pool : f.pools) {
        const PoolNumber& any = pool.numbers.front();
        expectations += (expectations.empty() ? "" : ", ") + pool.label + "\xc2\xa0" +
                        DecimalText(any.chance.expected, 1) + "\xc2\xa0+-\xc2\xa0" +
                        DecimalText(any.chance.deviation, 1);
    }
    for (const std::string& line : WrappedLines(expectations, kTextColumns - 2, "")) {
        // Each pool's words were held together for the wrap; a plain blank between them.
        std::string plain = "  ";
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, 2, "\xc2\xa0") == 0) {
                plain += ' ';
                ++i;
            } else {
                plain += line[i];
            }
        }
        Line(out, plain);
    }
    bool oneSize = true;
    std::size_t labelWidth = 8;
    for (const PoolFigures& pool : f.pools) {
        oneSize = oneSize && pool.Size() == f.pools.front().Size();
        labelWidth = std::max(labelWidth, pool.label.size() + 1);
    }
    Line(out, "Chi-square of " +
                  (oneSize ? "the " + std::to_string(f.pools.front().Size()) + " counts"
                           : std::string("each pool's counts")) +
                  ", corrected for drawing without replacement:");
    std::size_t statisticWidth = 6;
    for (const PoolFigures& pool : f.pools) {
        statisticWidth = std::max(statisticWidth, DecimalText(pool.test.statistic, 1).size());
    }
    for (const PoolFigures& pool : f.pools) {
        Line(out, "  " + Left(pool.label, labelWidth) +
                      Right(DecimalText(pool.test.statistic, 1), statisticWidth) + " on " +
                      std::to_string(pool.test.df) + " df, " + PValueText(pool.test.p));
        Line(out, std::string(2 + labelWidth, ' ') +
                      OutsideCentral(pool.test.outside95, pool.test.outside95Chance, "number"));
    }
}

struct Column {
    std::string title;
    std::size_t width;
    std::vector<std::string> values;
};

// The columns under their titles, each as wide as Width says, a line a row.
void Table(std::string& out, std::vector<Column>& columns, const std::string& lastTitle,
           const std::vector<std::string>& last) {
    std::string header;
    for (Column& column : columns) {
        column.width = Width(column.width, column.values);
        header += Right(column.title, column.width);
    }
    Line(out, header + (last.empty() ? "" : "  " + lastTitle));
    for (std::size_t i = 0; i < columns.front().values.size(); ++i) {
        std::string line;
        for (const Column& column : columns) {
            line += Right(column.values[i], column.width);
        }
        Line(out, line + (last.empty() ? "" : "  " + last[i]));
    }
}

// A pool's count, z and p columns; the main numbers' own width is that of its title's past.
void PoolColumns(std::vector<Column>& columns, const PoolFigures& pool, bool first) {
    Column count{pool.title, first ? 9 : std::max<std::size_t>(8, pool.title.size() + 2), {}};
    // A marked z keeps a blank before it.
    Column z{"z", pool.underFive ? 8U : 7U, {}};
    Column p{"p", 8, {}};
    for (const PoolNumber& number : pool.numbers) {
        count.values.push_back(std::to_string(number.count));
        z.values.push_back(SignedText(number.chance.z, 2) + (pool.underFive ? kPoorGuide : ""));
        p.values.push_back(CompactP(number.p));
    }
    columns.push_back(std::move(count));
    columns.push_back(std::move(z));
    columns.push_back(std::move(p));
}

// The width the columns take in a table.
std::size_t TableWidth(const std::vector<Column>& columns) {
    std::size_t width = 0;
    for (const Column& column : columns) {
        width += Width(column.width, column.values);
    }
    return width;
}

// The pools of one drum side by side by number, as many to a table as fit the terminal.
void PoolTables(std::string& out, const std::vector<const PoolFigures*>& pools) {
    bool marked = false;
    std::size_t next = 0;
    while (next < pools.size()) {
        std::vector<Column> columns{{"No", 3, {}}};
        for (const PoolNumber& number : pools[next]->numbers) {
            columns.front().values.push_back(std::to_string(number.number));
        }
        const std::size_t first = next;
        for (std::size_t i = first; i < pools.size(); ++i) {
            std::vector<Column> wider = columns;
            PoolColumns(wider, *pools[i], pools[i]->name == "main");
            if (i > first && TableWidth(wider) > kTextColumns) {
                break;
            }
            columns = std::move(wider);
            marked = marked || pools[i]->underFive;
            ++next;
        }
        Table(out, columns, "", {});
        if (next < pools.size()) {
            Line(out, "");
        }
    }
    if (marked) {
        Line(out, kPoorGuideLine);
    }
}

// The main numbers' gaps beside their chances, in blocks side by side, numbers down.
void GapTable(std::string& out, const HistoryFigures& f) {
    const int high = f.format.mainHigh;
    std::vector<std::string> gaps, chances;
    for (int k = 1; k <= high; ++k) {
        gaps.push_back(std::to_string(f.gaps[static_cast<std::size_t>(k)]));
        chances.push_back(ChanceText(f.gapChances[static_cast<std::size_t>(k)]));
    }
    const std::size_t gapWidth = Width(7, gaps);
    std::size_t chanceWidth = 6;
    for (const std::string& chance : chances) {
        chanceWidth = std::max(chanceWidth, chance.size());
    }
    const std::size_t blockWidth = 3 + gapWidth + 2 + chanceWidth;
    constexpr std::size_t kBetween = 4;
    const std::size_t blocks = std::max<std::size_t>(
        1, std::min<std::size_t>(3, (kTextColumns + kBetween) / (blockWidth + kBetween)));
    const auto numbers = static_cast<std::size_t>(high);
    const std::size_t rows = (numbers + blocks - 1) / blocks;
    Line(out, "Gaps: the drawings since each number last came, and the chance of one so long:");
    std::string header;
    for (std::size_t b = 0; b < blocks && b * rows < numbers; ++b) {
        header += (b == 0 ? "" : std::string(kBetween, ' ')) + Right("No", 3) +
                  Right("Gap", gapWidth) + "  " + Left("Chance", chanceWidth);
    }
    Line(out, header.substr(0, header.find_last_not_of(' ') + 1));
    for (std::size_t r = 0; r < rows; ++r) {
        std::string line;
        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t i = b * rows + r;
            if (i >= numbers) {
                break;
            }
            line += (b == 0 ? "" : std::string(kBetween, ' ')) + Whole(i + 1, 3) +
                    Right(gaps[i], gapWidth) + "  " + Left(chances[i], chanceWidth);
        }
        Line(out, line.substr(0, line.find_last_not_of(' ') + 1));
    }
}

void NumberTable(std::string& out, const HistoryFigures& f) {
    PoolTables(out, MainDrumPools(f));
    Line(out, "");
    GapTable(out, f);
    // A drum of its own has numbers of its own: a table of its own.
    for (const PoolFigures& pool : f.pools) {
        if (!pool.sameDrum) {
            Line(out, "");
            PoolTables(out, {&pool});
        }
    }
}

struct PairWidths {
    std::size_t count = 6;
    std::size_t z = 7;
    std::size_t p = 9;
};

std::string PairText(const PairRow& p, const PairWidths& widths, bool underFive) {
    return Right(std::to_string(p.a) + "&" + std::to_string(p.b), 5) +
           Whole(p.count, widths.count) +
           Right(SignedText(p.chance.z, 2) + (underFive ? kPoorGuide : ""), widths.z) +
           Right(CompactP(p.p), widths.p);
}

void Pairs(std::string& out, const HistoryFigures& f) {
    const PairRow& any = f.pairs.front();
    Line(out, "Pairs: " + std::to_string(f.pairs.size()) + ", each expected " +
                  DecimalText(any.chance.expected, 1) + " +- " +
                  DecimalText(any.chance.deviation, 1) + " times; largest count " +
                  std::to_string(f.largestPair) + ", smallest " + std::to_string(f.smallestPair));
    Line(out, "  " + OutsideCentral(f.pairsOutside95, f.pairsOutside95Chance, "pair"));
    // Its curve is not the chi-square's: only the twins tell how far out it lies.
    const auto& whole = f.pairsAsAWhole;
    std::string asAWhole = "as a whole: chi-square " + DecimalText(whole.statistic, 1) + ", ";
    asAWhole += whole.p
                    ? whole.direction + " (" + PValueText(*whole.p) + " both ways, by the twins)"
                    : std::string("no p without twins");
    for (const std::string& line : WrappedLines(asAWhole, kTextColumns - 2, "  ")) {
        Line(out, "  " + line);
    }
    std::vector<PairRow> byZ = f.pairs;
    std::stable_sort(byZ.begin(), byZ.end(),
                     [](const PairRow& x, const PairRow& y) { return x.count > y.count; });
    constexpr std::size_t kShown = 5;
    std::vector<const PairRow*> shown;
    for (std::size_t i = 0; i < kShown; ++i) {
        shown.push_back(&byZ[i]);
        shown.push_back(&byZ[byZ.size() - 1 - i]);
    }
    const bool marked = f.pairsUnderFive;
    std::vector<std::string> counts, zs, ps;
    for (const PairRow* p : shown) {
        counts.push_back(std::to_string(p->count));
        zs.push_back(SignedText(p->chance.z, 2) + (marked ? kPoorGuide : ""));
        ps.push_back(CompactP(p->p));
    }
    const PairWidths widths{Width(6, counts), Width(marked ? 8 : 7, zs), Width(9, ps)};
    const std::string titles = Right("pair", 5) + Right("count", widths.count) +
                               Right("z", widths.z) + Right("p", widths.p);
    const std::size_t side = 5 + widths.count + widths.z + widths.p;
    Line(out, "  " + Left("most often:", side) + "      least often:");
    Line(out, "  " + titles + "      " + titles);
    for (std::size_t i = 0; i < shown.size(); i += 2) {
        Line(out, "  " + PairText(*shown[i], widths, marked) + "      " +
                      PairText(*shown[i + 1], widths, marked));
    }
    if (marked) {
        Line(out, kPoorGuideLine);
    }
}

void Shared(std::string& out, const HistoryFigures& f) {
    if (f.shared.empty()) {
        Line(out, "Pairs of drawings that share so many regular numbers: left out for more");
        Line(out, "than " + std::to_string(kLedgerMostNumbers) + " main numbers");
        return;
    }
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

void ShapeTests(std::string& out, const HistoryFigures& f) {
    Line(out, "The drawings as wholes against chance (categories that expect 5 or more):");
    const struct {
        std::string name;
        const std::optional<CategoryTest>& test;
    } tests[] = {
        {"minimum distance", f.shape.minimumDistance},
        {"odd numbers", f.shape.odd},
        {"low numbers (1-" + std::to_string(f.format.mainHigh / 2) + ")", f.shape.low},
        {"sum", f.shape.sum},
        {"repeats", f.shape.repeats},
    };
    std::size_t nameWidth = 0, statisticWidth = 6;
    for (const auto& t : tests) {
        nameWidth = std::max(nameWidth, t.name.size() + 2);
        if (t.test) {
            statisticWidth = std::max(statisticWidth, DecimalText(t.test->statistic, 1).size());
        }
    }
    for (const auto& t : tests) {
        if (!t.test) {
            Line(out, "  " + Left(t.name, nameWidth) + "left out: too few drawings");
            continue;
        }
        Line(out, "  " + Left(t.name, nameWidth) +
                      Right(DecimalText(t.test->statistic, 1), statisticWidth) + " on " +
                      std::to_string(t.test->df) + " df, " + PValueText(t.test->p));
    }
    const struct {
        const char* name;
        const char* one;
        const LabelDependence& dependence;
    } labels[] = {{"machines", "machine", f.machines}, {"ball sets", "ball set", f.ballSets}};
    for (const auto& l : labels) {
        nameWidth = std::max(nameWidth, std::string(l.name).size() + 2);
    }
    for (const auto& l : labels) {
        const LabelTest& t = l.dependence.test;
        std::string text;
        if (!l.dependence.named) {
            text = std::string("left out: ") +
                   (f.game.dataFile ? "a data file names" : "the history names") + " no " + l.name;
        } else if (t.labels.size() < 2) {
            text = std::string("left out: ") +
                   (t.labels.empty()
                        ? std::string("no drawing names its ") + l.one
                        : std::string("one ") + l.one + " only, " + ShownName(t.labels.front()));
        } else {
            text =
                Right(DecimalText(t.statistic, 1), statisticWidth) + " over " +
                std::to_string(t.labels.size()) + " " + l.name + ", " +
                (t.p ? PValueText(*t.p) + " by " + std::to_string(t.permutations) + " permutations"
                     : std::string("p: none with --twins 0"));
        }
        if (l.dependence.named && t.unlabelled > 0) {
            text += "; " + std::to_string(t.unlabelled) +
                    (t.unlabelled == 1 ? " drawing" : " drawings") + " without a " + l.one +
                    " left out";
        }
        // The statistic keeps its place; the words after it wrap under it.
        const std::size_t lead = 2 + nameWidth;
        const std::size_t blanks = text.find_first_not_of(' ');
        const std::vector<std::string> lines =
            WrappedLines(text.substr(blanks), kTextColumns - lead - blanks, "");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line(out, (i == 0 ? "  " + Left(l.name, nameWidth) : std::string(lead, ' ')) +
                          std::string(blanks, ' ') + lines[i]);
        }
    }
}

void Twins(std::string& out, const HistoryFigures& f) {
    if (!f.twins) {
        Line(out, "Random twins: none (--twins 0)");
        return;
    }
    const TwinPercentiles& t = *f.twins;
    Line(out, "Random twins: " + std::to_string(t.count) +
                  (t.count == 1 ? " history of " : " histories of ") +
                  std::to_string(f.data.drawings) +
                  (f.data.drawings == 1 ? " fair drawing, seed " : " fair drawings, seed ") +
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
    for (const std::string& line : GameLines(f)) {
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
    ShapeTests(out, f);
    Line(out, "");
    Twins(out, f);
    return out;
}

}  // namespace drawmark
