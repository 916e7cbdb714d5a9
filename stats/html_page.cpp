#include "stats/html_page.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "stats/central_band.h"
#include "stats/central_counts.h"
#include "stats/game_ledger.h"
#include "stats/history_statistics.h"
#include "stats/number_writing.h"
#include "stats/page_tables.h"
#include "stats/svg_charts.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"

namespace drawmark {

namespace {

constexpr char kTypeStyle[] =
    "body { font-family: sans-serif; color: #000; background: #fff; max-width: 180mm;"
    " margin: 1em auto; padding: 0 1em; line-height: 1.35; }\n"
    "h1 { font-size: 1.4em; margin-bottom: 0.3em; }\n"
    "h2 { font-size: 1.1em; margin: 1.2em 0 0.3em; }\n";

// Each chart's box is kept whole on a sheet and sized so that two fit one, A4 or Letter: a
// box pushed to the next sheet leaves less than half of one empty.
const std::string kStyle =
    std::string(kTypeStyle) +
    ".verdict { font-size: 1.1em; font-weight: bold; border: 2px solid #000; padding: 0.5em; }\n"
    ".verdict span { display: block; font-weight: normal; font-size: 0.9em; }\n"
    ".verdict-figure { margin-top: 0.3em; }\n"
    ".fingerprint { font-family: monospace; font-size: 0.85em; }\n"
    "svg { width: 100%; height: auto; max-height: 150mm; display: block; }\n"
    ".chart { break-inside: avoid; page-break-inside: avoid; }\n"
    "p.note { font-size: 0.9em; margin: 0.3em 0; }\n"
    ".tables { display: flex; flex-wrap: wrap; gap: 0 2em; margin: 0.6em 0 1em; }\n"
    "table { border-collapse: collapse; font-size: 0.85em; break-inside: avoid;"
    " page-break-inside: avoid; }\n"
    "caption { text-align: left; font-weight: bold; padding-bottom: 0.2em; }\n"
    "th, td { padding: 0.1em 0.6em; text-align: right; border-bottom: 1px solid #bbb; }\n"
    "th { border-bottom: 1px solid #000; }\n"
    "@page { margin: 12mm; }\n"
    "@media print { body { margin: 0; padding: 0; max-width: none; font-size: 10pt; }"
    " h2 { margin-top: 0.8em; } svg { max-height: 88mm; } }\n";

// A chart's box: the title, the words and the chart, kept together; the title and words are
// text (a p-value may hold a "<"), the chart is markup.
void Section(std::string& out, const std::string& id, const std::string& title,
             const std::string& words, const std::string& chart) {
    out += "<section class=\"chart\" id=\"chart-" + XmlText(id) + "\">\n<h2>" + XmlText(title) +
           "</h2>\n<p class=\"note\">" + XmlText(words) + "</p>\n" + chart + "</section>\n";
}

// "p = 0.031", "p < 0.001".
std::string PText(double p) {
    const std::string text = PeopleChanceText(p);
    return text.front() == '<' ? "p " + text : "p = " + text;
}

std::string ChiSquareWords(double statistic, int df, double p) {
    return "Chi-square " + GroupedDecimal(statistic, 1) + " on " + std::to_string(df) + " df, " +
           PText(p);
}

// What the marks and bands are, with the pool's own figures.
std::string CountNote(const PoolFigures& pool, std::uint64_t drawings, bool main) {
    const Expectation& chance = pool.numbers.front().chance;  // the same for every number
    const double p = static_cast<double>(pool.draws) / pool.Size();
    const CountRange inner = CentralCounts(drawings, p, 0.95);
    const CountRange outer = CentralCounts(drawings, p, 0.999);
    int outside = 0;
    for (const PoolNumber& n : pool.numbers) {
        outside += OutsideCentral95(n.count, drawings, p) ? 1 : 0;
    }
    const auto size = static_cast<std::uint64_t>(pool.Size());
    return std::string("Each dot is how many times the number was ") +
           (main ? "a regular number" : "drawn") + " less the " + AmountText(chance.expected) +
           " chance expects (a standard deviation of " + AmountText(chance.deviation) +
           "); the bands hold the central 95 % (" + GroupedText(inner.low) + " to " +
           GroupedText(inner.high) + " times) and 99.9 % (" + GroupedText(outer.low) + " to " +
           GroupedText(outer.high) + ") of a count by chance alone. " +
           ChiSquareWords(pool.test.statistic, pool.test.df, pool.test.p) + "; " +
           std::to_string(outside) +
           (outside == 1 ? " number lies outside the 95 % band"
                         : " numbers lie outside the 95 % band") +
           ", where chance puts " + DecimalText(ExpectedOutsideCentral95(size, drawings, p), 1) +
           ".";
}

// One test of the drawings as wholes: its chart and its table, or why it is left out.
void ShapeSection(std::string& out, const std::optional<CategoryTest>& test, const std::string& id,
                  const std::string& title, const std::string& what) {
    if (!test) {
        Section(out, id, title, "Too few drawings for this test: it is left out.", "");
        return;
    }
    Section(out, id, title,
            "How many drawings fall in each category, beside what chance expects (categories "
            "merged so that each expects at least 5). " +
                ChiSquareWords(test->statistic, test->df, test->p) + ".",
            ShapeChart(*test, "shape-" + id, title, what));
    out += CategoryTable(*test, what);
}

// The game a history's figures are of, with the drawings of the eras left out:
// "Game: powerball, 5/69+1/26, the era from 2015-10-07; left out: ...".
std::string GameLine(const GameIdentity& game) {
    std::string line = "Game: " + (game.name.empty() ? "" : game.name + ", ") + game.format;
    if (!game.eraFrom.empty()) {
        line += ", the era from " + game.eraFrom;
    }
    std::uint64_t drawings = 0;
    int eras = 0;
    bool later = false;
    std::string each;
    for (const GameIdentity::LeftOutEra& era : game.leftOutEras) {
        if (era.drawings == 0) {
            continue;  // an era the history holds no drawing of leaves nothing out
        }
        drawings += era.drawings;
        ++eras;
        // ISO dates compare as text.
        later = later || (!game.eraFrom.empty() && era.from > game.eraFrom);
        each += (each.empty() ? "" : ", ") + std::to_string(era.drawings) + " of " + era.format +
                " from " + era.from;
    }
    if (eras > 0) {
        line += "; left out: " + std::to_string(drawings) +
                (drawings == 1 ? " drawing of " : " drawings of ") +
                (eras == 1 ? (later ? "another era" : "an earlier era")
                           : (later ? "other eras" : "earlier eras")) +
                " (" + each + ")";
    }
    return line;
}

}  // namespace

std::string_view PageTypeStyle() {
    return kTypeStyle;
}

std::string_view PageStyle() {
    return kStyle;
}

std::string HtmlPage(const HistoryFigures& f) {
    std::string out =
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<title>What chance alone would give: " +
        XmlText(f.data.file) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
    out += "<h1>What chance alone would give</h1>\n";
    if (!f.game.dataFile) {
        out += "<p class=\"game\">" + XmlText(GameLine(f.game)) + "</p>\n";
    }
    // The summary's lines are cut for 80 columns; the page flows them, the first sentence,
    // what was found, apart from the one that says what its p means.
    std::string verdict;
    for (const std::string& line : VerdictLines(f)) {
        verdict += (verdict.empty() ? "" : " ") + line;
    }
    const std::size_t end = verdict.find(". ");
    out += "<p class=\"verdict\">";
    if (end == std::string::npos) {
        out += XmlText(verdict);
    } else {
        out += XmlText(verdict.substr(0, end + 1)) + "<span>" + XmlText(verdict.substr(end + 2)) +
               "</span>";
    }
    out += "</p>\n";
    // The figure the verdict names, right under it, with the way to its chart.
    const Finding& most = f.verdict.mostSurprising;
    if (!most.what.empty()) {
        const std::string name = most.chart.empty() ? XmlText(most.what)
                                                    : "<a href=\"#chart-" + XmlText(most.chart) +
                                                          "\">" + XmlText(most.what) + "</a>";
        out += "<p class=\"verdict-figure\">The most surprising figure: " + name + ", " +
               XmlText(most.direction) + " (" + XmlText(PText(most.p)) + " on its own).</p>\n";
    }
    out += "<p class=\"fingerprint\">";
    for (const std::string& line : FingerprintLines(f, f.data.file)) {
        out += XmlText(line) + "<br/>";
    }
    out +=
        "</p>\n<p class=\"note\">No figure here predicts a drawing: each says only how far "
        "the past drawings are from what chance gives.</p>\n";

    const std::uint64_t drawings = f.data.drawings;
    for (std::size_t i = 0; i < f.pools.size(); ++i) {
        const PoolFigures& pool = f.pools[i];
        Section(out, "counts-" + pool.label, pool.title + " counts against chance",
                CountNote(pool, drawings, i == 0), CountChart(pool, drawings));
        out += HotAndColdTables(pool);
    }
    const int k = f.format.mainCount;
    const int high = f.format.mainHigh;
    const std::string size = std::to_string(high);
    Section(out, "gaps", "Gaps on the scale of their chances",
            "How many drawings ago each number was last a regular number; the right-hand scale "
            "gives the chance of a gap at least that long, (" +
                std::to_string(high - k) + "/" + size + ") to the power of the gap. With " + size +
                " numbers, one gap with a chance near 1 in " + size + " is to be expected.",
            GapChart(f));
    const auto pairs = static_cast<std::uint64_t>(high) * static_cast<std::uint64_t>(high - 1) / 2;
    Section(out, "pairs", "Pair z-scores, " + size + " by " + size,
            "Each cell above the diagonal is how far two numbers' count together lies from the " +
                AmountText(f.pairs.front().chance.expected) +
                " chance expects, in standard deviations: blue below, orange above. Of " +
                GroupedText(pairs) + " pairs, " +
                GroupedText(static_cast<std::uint64_t>(f.pairsOutside95)) +
                " lie outside the central 95 % of a pair's count, where chance puts " +
                DecimalText(f.pairsOutside95Chance, 1) + ". Largest count " +
                GroupedText(f.largestPair) + ", smallest " + GroupedText(f.smallestPair) + ".",
            PairHeatMap(f));
    out += FrequentPairTables(f.pairs);

    const std::string half = std::to_string(high / 2);
    ShapeSection(out, f.shape.minimumDistance, "minimum-distance",
                 "Smallest distance between two regular numbers", "smallest distance");
    ShapeSection(out, f.shape.odd, "odd", "Odd regular numbers in a drawing", "odd numbers");
    ShapeSection(out, f.shape.low, "low", "Low regular numbers (1 to " + half + ") in a drawing",
                 "low numbers");
    ShapeSection(out, f.shape.sum, "sum", "Sum of the regular numbers", "sum");
    ShapeSection(out, f.shape.repeats, "repeats",
                 "Regular numbers repeated from the drawing before", "repeated numbers");

    if (!f.shared.empty()) {
        Section(out, "shared", "Pairs of drawings sharing 3 to " + std::to_string(k) + " numbers",
                "How many pairs of drawings share exactly so many regular numbers, beside what "
                "chance expects (on a scale of powers of ten).",
                SharedChart(f));
    } else if (k < 3) {
        Section(out, "shared", "Pairs of drawings sharing numbers",
                "Drawings of " + std::to_string(k) +
                    " regular numbers cannot share 3 or more; there is no ledger to show.",
                "");
    } else {
        Section(out, "shared", "Pairs of drawings sharing numbers",
                "The ledger of pairs of drawings sharing regular numbers is left out for more "
                "than " +
                    std::to_string(kLedgerMostNumbers) + " main numbers; this game draws " +
                    std::to_string(k) + ".",
                "");
    }
    if (f.twins) {
        Section(out, "twins", "Where this history falls among its random twins",
                GroupedText(f.twins->count) + " fair histories of " + GroupedText(drawings) +
                    " drawings each, seed " + std::to_string(f.twins->seed) +
                    "; a dot at 50 is a typical value, a dot far out in either end is rare.",
                TwinsChart(f));
    } else {
        Section(out, "twins", "Where this history falls among its random twins",
                "No twins were drawn (--twins 0).", "");
    }
    return out + "</body>\n</html>\n";
}

}  // namespace drawmark
