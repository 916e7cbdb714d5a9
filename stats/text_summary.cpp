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
    std::size_t statisticWidth = 6, pWidth = 11;
    for (const PoolFigures& pool : f.pools) {
        statisticWidth = std::max(statisticWidth, DecimalText(pool.test.statistic, 1).size());
        pWidth = std::max(pWidth, PValueText(pool.test.p).size());
    }
    for (const PoolFigures& pool : f.pools) {
        const std::string chanceTwo = DecimalText(pool.Size() * kBeyondTwoShare, 1);
        Line(out, "  " + Left(pool.label, labelWidth) +
                      Right(DecimalText(pool.test.statistic, 1), statisticWidth) + " on " +
                      std::to_string(pool.test.df) + " df, " +
                      Left(PValueText(pool.test.p), pWidth) +
                      " beyond 2 sd: " + std::to_string(pool.test.beyondTwo) +
                      (pool.test.beyondTwo == 1 ? " number" : " numbers") +
                      " (chance: " + chanceTwo + ")");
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

// A pool's count and z columns; the main numbers' own width is that of its title's past.
void PoolColumns(std::vector<Column>& columns, const PoolFigures& pool, bool first) {
    Column count{pool.title, first ? 9 : std::max<std::size_t>(8, pool.title.size() + 2), {}};
    Column z{"z", 7, {}};
    for (const PoolNumber& number : pool.numbers) {
        count.values.push_back(std::to_string(number.count));
        z.values.push_back(SignedText(number.chance.z, 2));
    }
    columns.push_back(std::move(count));
    columns.push_back(std::move(z));
}

void NumberTable(std::string& out, const HistoryFigures& f) {
    const std::vector<const PoolFigures*> drum = MainDrumPools(f);
    std::vector<Column> columns{{"No", 3, {}}};
    for (int k = 1; k <= f.format.mainHigh; ++k) {
        columns.front().values.push_back(std::to_string(k));
    }
    for (const PoolFigures* pool : drum) {
        PoolColumns(columns, *pool, pool == drum.front());
    }
    Column gap{"Gap", 8, {}};
    std::vector<std::string> chances;
    for (int k = 1; k <= f.format.mainHigh; ++k) {
        gap.values.push_back(std::to_string(f.gaps[static_cast<std::size_t>(k)]));
        chances.push_back(ChanceText(f.gapChances[static_cast<std::size_t>(k)]));
    }
    columns.push_back(std::move(gap));
    Table(out, columns, "Chance of the gap", chances);
    // A drum of its own has numbers of its own: a table of its own.
    for (const PoolFigures& pool : f.pools) {
        if (pool.sameDrum) {
            continue;
        }
        Line(out, "");
        std::vector<Column> own{{"No", 3, {}}};
        for (const PoolNumber& number : pool.numbers) {
            own.front().values.push_back(std::to_string(number.number));
        }
        PoolColumns(own, pool, false);
        Table(out, own, "", {});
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
    Line(out, "Pairs: " + std::to_string(f.pairs.size()) + ", each expected " +
                  DecimalText(any.chance.expected, 1) + " +- " +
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
