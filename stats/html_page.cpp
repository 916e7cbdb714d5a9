#include "stats/html_page.h"

#include <cstddef>
#include <cstdint>

#include "stats/game_ledger.h"
#include "stats/history_statistics.h"
#include "stats/number_writing.h"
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

// The main pool's note also says what the bars are and how many numbers chance puts beyond
// 2 sd.
std::string CountNote(const PoolFigures& pool, bool main) {
    const Expectation& chance = pool.numbers.front().chance;  // the same for every number
    const std::string figures =
        DecimalText(chance.expected, 1) + " with a standard deviation of " +
        DecimalText(chance.deviation, 1) + ". Chi-square " + DecimalText(pool.test.statistic, 1) +
        " on " + std::to_string(pool.test.df) + " df, " + PValueText(pool.test.p) + "; " +
        std::to_string(pool.test.beyondTwo) +
        (pool.test.beyondTwo == 1 ? " number lies beyond 2 sd" : " numbers lie beyond 2 sd");
    if (!main) {
        return "Chance expects " + figures + ".";
    }
    return "Each bar is how often the number was a regular number; chance expects " + figures +
           ", where chance puts " + DecimalText(pool.Size() * kBeyondTwoShare, 1) + ".";
}

// A count with a comma between each three digits: 1,176.
std::string Grouped(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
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
    out += "<p class=\"verdict\">";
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

    const std::size_t counted = 1 + f.format.extras.size();  // the combined pool has none
    for (std::size_t i = 0; i < counted && i < f.pools.size(); ++i) {
        const PoolFigures& pool = f.pools[i];
        Section(out, pool.title + " counts against chance", CountNote(pool, i == 0),
                CountChart(pool));
    }
    const int k = f.format.mainCount;
    const int high = f.format.mainHigh;
    const std::string size = std::to_string(high);
    Section(out, "Gaps on the scale of their chances",
            "How many drawings ago each number was last a regular number; the right-hand scale "
            "gives the chance of a gap at least that long, (" +
                std::to_string(high - k) + "/" + size + ") to the power of the gap. With " + size +
                " numbers, one gap with a chance near 1 in " + size + " is to be expected.",
            GapChart(f));
    const auto pairs = static_cast<std::uint64_t>(high) * static_cast<std::uint64_t>(high - 1) / 2;
    Section(out, "Pair z-scores, " + size + " by " + size,
            "Each cell is how far two numbers' count together lies from the " +
                DecimalText(f.pairs.front().chance.expected, 1) +
                " chance expects, in standard deviations. Of " + Grouped(pairs) + " pairs, about " +
                DecimalText(static_cast<double>(pairs) * kBeyondTwoShare, 0) +
                " lie beyond 2 by chance alone. Largest count " + std::to_string(f.largestPair) +
                ", smallest " + std::to_string(f.smallestPair) + ".",
            PairHeatMap(f));
    if (!f.shared.empty()) {
        Section(out, "Pairs of drawings sharing 3 to " + std::to_string(k) + " numbers",
                "How many pairs of drawings share exactly so many regular numbers, beside what "
                "chance expects (on a scale of powers of ten).",
                SharedChart(f));
    } else if (k < 3) {
        Section(out, "Pairs of drawings sharing numbers",
                "Drawings of " + std::to_string(k) +
                    " regular numbers cannot share 3 or more; there is no ledger to show.",
                "");
    } else {
        Section(out, "Pairs of drawings sharing numbers",
                "The ledger of pairs of drawings sharing regular numbers is left out for more "
                "than " +
                    std::to_string(kLedgerMostNumbers) + " main numbers; this game draws " +
                    std::to_string(k) + ".",
                "");
    }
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
