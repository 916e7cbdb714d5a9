#include "stats/html_page.h"

#include "stats/history_statistics.h"
#include "stats/number_writing.h"
#include "stats/pair_counts.h"
#include "stats/svg_charts.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"

namespace drawmark {

namespace {

constexpr char kStyle[] =
    "body { font-family: sans-serif; color: #000; background: #fff; max-width: 180mm;"
    " margin: 1em auto; padding: 0 1em; line-height: 1.35; }\n"
    "h1 { font-size: 1.4em; margin-bottom: 0.3em; }\n"
    "h2 { font-size: 1.1em; margin: 1.2em 0 0.3em; }\n"
    ".verdict { font-size: 1.1em; font-weight: bold; border: 2px solid #000; padding: 0.5em; }\n"
    ".verdict span { display: block; font-weight: normal; font-size: 0.9em; }\n"
    ".fingerprint { font-family: monospace; font-size: 0.85em; }\n"
    "svg { width: 100%; height: auto; display: block; }\n"
    "section { break-inside: avoid; page-break-inside: avoid; }\n"
    "p.note { font-size: 0.9em; }\n"
    "@page { margin: 12mm; }\n"
    "@media print { body { margin: 0; padding: 0; max-width: none; } }\n";

// The title and words are text (a p-value may hold a "<"); the chart is markup.
void Section(std::string& out, const std::string& title, const std::string& words,
             const std::string& chart) {
    out += "<section>\n<h2>" + XmlText(title) + "</h2>\n<p class=\"note\">" + XmlText(words) +
           "</p>\n" + chart + "</section>\n";
}

}  // namespace

std::string HtmlPage(const HistoryFigures& f) {
    std::string out =
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<title>What chance alone would give: " +
        XmlText(f.data.file) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
    out += "<h1>What chance alone would give</h1>\n<p class=\"verdict\">";
    bool first = true;
    for (const std::string& line : VerdictLines(f)) {
        out += first ? XmlText(line) : "<span>" + XmlText(line) + "</span>";
        first = false;
    }
    out += "</p>\n<p class=\"fingerprint\">";
    for (const std::string& line : FingerprintLines(f, f.data.file)) {
        out += XmlText(line) + "<br/>";
    }
    out +=
        "</p>\n<p class=\"note\">No figure here predicts a drawing: each says only how far "
        "the past drawings are from what chance gives.</p>\n";

    const NumberRow& any = f.numbers.front();
    Section(out, "Regular counts against chance",
            "Each bar is how often the number was a regular number; chance expects " +
                DecimalText(any.regularChance.expected, 1) + " with a standard deviation of " +
                DecimalText(any.regularChance.deviation, 1) + ". Chi-square " +
                DecimalText(f.regular.statistic, 1) + " on 48 df, " + PValueText(f.regular.p) +
                "; " + std::to_string(f.regular.beyondTwo) +
                " numbers lie beyond 2 sd, where chance puts " +
                DecimalText(kNumbers * kBeyondTwoShare, 1) + ".",
            CountChart(f, CountKind::Regular));
    Section(out, "Bonus counts against chance",
            "Chance expects " + DecimalText(any.bonusChance.expected, 1) +
                " with a standard deviation of " + DecimalText(any.bonusChance.deviation, 1) +
                ". Chi-square " + DecimalText(f.bonus.statistic, 1) + " on 48 df, " +
                PValueText(f.bonus.p) + "; " + std::to_string(f.bonus.beyondTwo) +
                " numbers lie beyond 2 sd.",
            CountChart(f, CountKind::Bonus));
    Section(out, "Gaps on the scale of their chances",
            "How many drawings ago each number was last a regular number; the right-hand scale "
            "gives the chance of a gap at least that long, (43/49) to the power of the gap. "
            "With 49 numbers, one gap with a chance near 1 in 49 is to be expected.",
            GapChart(f));
    Section(out, "Pair z-scores, 49 by 49",
            "Each cell is how far two numbers' count together lies from the " +
                DecimalText(f.pairs.front().chance.expected, 1) +
                " chance expects, in standard deviations. Of 1,176 pairs, about " +
                DecimalText(kPairs * kBeyondTwoShare, 0) +
                " lie beyond 2 by chance alone. Largest count " + std::to_string(f.largestPair) +
                ", smallest " + std::to_string(f.smallestPair) + ".",
            PairHeatMap(f));
    Section(out, "Pairs of drawings sharing 3 to 6 numbers",
            "How many pairs of drawings share exactly so many regular numbers, beside what "
            "chance expects (on a scale of powers of ten).",
            SharedChart(f));
    if (f.twins) {
        Section(out, "Where this history falls among its random twins",
                std::to_string(f.twins->count) + " fair histories of " +
                    std::to_string(f.data.drawings) + " drawings each, seed " +
                    std::to_string(f.twins->seed) +
                    "; a dot at 50 is a typical value, a dot far out in either end is rare.",
                TwinsChart(f));
    } else {
        Section(out, "Where this history falls among its random twins",
                "No twins were drawn (--twins 0).", "");
    }
    return out + "</body>\n</html>\n";
}

}  // namespace drawmark
