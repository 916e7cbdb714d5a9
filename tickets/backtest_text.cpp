/*
 * Writes the summary of a backtest as plain text for a terminal. BacktestText appends the parts in
 * reading order to one string: note, verdict, game and data, how the tickets were chosen, the
 * table of strategies, the most surprising one, and last the tables of classes. StrategyTable and
 * ClassTables append to the same string through Line. Tables are lined up by Left and Right, which
 * count columns on the screen with Columns, not bytes, while long sentences go through
 * WrappedLines.
 */
#include "tickets/backtest_text.h"

#include <algorithm>
#include <vector>

#include "runtime/shown_name.h"
#include "stats/number_writing.h"
#include "stats/text_width.h"
#include "stats/verdict_text.h"
#include "tickets/backtest_words.h"

namespace drawmark {

namespace {

// The columns of a strategy's observed counts beside one expectation.
constexpr std::size_t kMostClassColumns = 6;
// With kNameWidth at 15 a row of the strategy table is 79 columns wide (15 + 9 + 8 + 8 + 8 + 9 +
// 10 + 4 + 8), so widening any column by more than one breaks the limit of 80.
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kExpectedWidth = 12;
constexpr std::size_t kCountWidth = 9;

// Text that fills or exceeds the width still gets one blank in front, so it never runs into the
// column before it; the row then grows wider instead of losing digits.
std::string Right(const std::string& text, std::size_t width) {
    const std::size_t columns = Columns(text);
    return columns >= width ? " " + text : std::string(width - columns, ' ') + text;
}

// Text as wide as the column or wider comes back unchanged, with no blank after it, so callers
// that need a gap shorten the text to one less than the width first.
std::string Left(const std::string& text, std::size_t width) {
    const std::size_t columns = Columns(text);
    return columns >= width ? text : text + std::string(width - columns, ' ');
}

void Line(std::string& out, const std::string& line) {
    out += line + "\n";
}

std::string Drawings(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " drawing" : " drawings");
}

void StrategyTable(std::string& out, const BacktestFigures& f) {
    Line(out, Left("Strategy", kNameWidth) + Right("Tickets", 9) + Right("Mean", 8) +
                  Right("Chance", 8) + Right("z", 8) + Right("p", 9) + Right("Classes", 10) +
                  Right("df", 4) + Right("p", 8));
    for (const StrategyResult& s : f.strategies) {
        // Shortened to 14 columns at most, so that a blank is left before the next column.
        std::string row = Left(ShortenedInTheMiddle(ShownName(s.name), kNameWidth - 1), kNameWidth);
        // All tickets of the strategy, not those of one drawing: 5 a drawing over 1000 drawings
        // show as 5000. The cast makes the product a 64-bit one.
        row +=
            Right(std::to_string(s.drawings * static_cast<std::uint64_t>(s.ticketsPerDrawing)), 9);
        row += Right(DecimalText(s.mean.mean, 3), 8) + Right(DecimalText(s.mean.expected, 3), 8) +
               Right(SignedText(s.mean.z, 2), 8) + Right(ChanceText(s.mean.p), 9);
        if (s.test) {
            row += Right(DecimalText(s.test->statistic, 2), 10) +
                   Right(std::to_string(s.test->df), 4) + Right(ChanceText(s.test->p), 8);
        } else {
            // Stands in the column of the chi-square; the df and p after it are left out, as
            // nothing follows them in the row.
            row += Right("too few", 10);
        }
        Line(out, row);
    }
    Line(out, "Mean: main numbers matched a ticket; z: from the exact spread of the tickets");
    Line(out, "chosen. Classes: the chi-square of the match classes against chance (classes");
    Line(out, "merged until each expects 5 or more).");
}

// The classes of the strategies with the same tickets a drawing, a table of at most
// kMostClassColumns of them at a time.
void ClassTables(std::string& out, const BacktestFigures& f) {
    // The different numbers of tickets a drawing, in the order they first appear. Each gets its
    // own tables, because a table has a single column of expected counts.
    std::vector<int> perDrawing;
    for (const StrategyResult& s : f.strategies) {
        if (std::find(perDrawing.begin(), perDrawing.end(), s.ticketsPerDrawing) ==
            perDrawing.end()) {
            perDrawing.push_back(s.ticketsPerDrawing);
        }
    }
    // At least "Class" and a blank. This width decides how many strategies fit: at 20, 80 - 20 -
    // 12 leaves 48 columns, enough for 5 of 9. The inner min stops the unsigned subtraction from
    // wrapping round for very long class names, and the lower bound of 1 keeps the loop over the
    // group moving.
    std::size_t classWidth = 6;
    for (std::size_t c = 0; c < f.classes.size(); ++c) {
        classWidth = std::max(classWidth, Columns(BacktestClassName(f, c)) + 1);
    }
    // As many strategies a table as leave it 80 columns wide.
    const std::size_t perTable = std::clamp<std::size_t>(
        (kTextColumns - std::min(kTextColumns, classWidth + kExpectedWidth)) / kCountWidth, 1,
        kMostClassColumns);
    for (const int tickets : perDrawing) {
        std::vector<const StrategyResult*> group;
        for (const StrategyResult& s : f.strategies) {
            if (s.ticketsPerDrawing == tickets) {
                group.push_back(&s);
            }
        }
        // Eight strategies at 6 a table make one table of 6 and one of 2, each with its own
        // heading and its own column of expected counts.
        for (std::size_t first = 0; first < group.size(); first += perTable) {
            const std::size_t last = std::min(group.size(), first + perTable);
            Line(out, "");
            const std::uint64_t matched =
                group[first]->drawings * static_cast<std::uint64_t>(tickets);
            Line(out, "Match classes of " + std::to_string(matched) +
                          (matched == 1 ? " ticket" : " tickets") + ", observed beside expected:");
            std::string head = Left("Class", classWidth) + Right("Expected", kExpectedWidth);
            for (std::size_t s = first; s < last; ++s) {
                head += Right(ShortenedInTheMiddle(ShownName(group[s]->name), kCountWidth - 1),
                              kCountWidth);
            }
            Line(out, head);
            for (std::size_t c = 0; c < f.classes.size(); ++c) {
                std::string row = Left(BacktestClassName(f, c), classWidth);
                // Taken from the first strategy of the table and shown for all of them. An
                // expectation such as 0.04 would read 0.0 with one decimal, so small ones are
                // written by ChanceText; an exact 0 keeps the plain form.
                const double expected = group[first]->expected[c];
                row += Right(expected >= 0.1 || expected == 0 ? DecimalText(expected, 1)
                                                              : ChanceText(expected),
                             kExpectedWidth);
                for (std::size_t s = first; s < last; ++s) {
                    row += Right(std::to_string(group[s]->observed[c]), kCountWidth);
                }
                Line(out, row);
            }
        }
    }
}

}  // namespace

std::string BacktestText(const BacktestFigures& f) {
    std::string out;
    for (const std::string& line : BacktestNoteLines()) {
        Line(out, line);
    }
    Line(out, "");
    for (const std::string& line : BacktestVerdictLines(f)) {
        Line(out, line);
    }
    Line(out, "");
    for (const std::string& line : GameLines(f.game)) {
        Line(out, line);
    }
    for (const std::string& line : FingerprintLines(f.data, f.extraNames, ShownName(f.data.file))) {
        Line(out, line);
    }
    // Taken from the first strategy, and 0 when there is none.
    const std::uint64_t matched = f.strategies.empty() ? 0 : f.strategies.front().drawings;
    const std::string walk = "Walked forward: each ticket chosen from the " + Drawings(f.window) +
                             " before (overdue: from all before); " +
                             std::to_string(f.ticketsPerDrawing) +
                             (f.ticketsPerDrawing == 1 ? " ticket" : " tickets") + " a drawing; " +
                             Drawings(matched) + " matched.";
    for (const std::string& wrapped : WrappedLines(walk, kTextColumns, "  ")) {
        Line(out, wrapped);
    }
    Line(out, "");
    StrategyTable(out, f);
    Line(out, "");
    const BestStrategy& best = f.best;
    std::string line =
        "Most surprising: " + ShownName(best.name) + ", " + PValueText(best.p) + ". ";
    // Without twins the corrected p and the count behind it are left out. Otherwise both are
    // given, with the seed: the count says in how many of the twins the most surprising strategy
    // was at least as far out.
    if (best.twins == 0) {
        line += "No twins were drawn (--twins 0).";
    } else {
        line += "In " + std::to_string(best.atLeastAsSurprising) + " of " +
                std::to_string(best.twins) + " fair histories of " + Drawings(f.data.drawings) +
                " (seed " + std::to_string(best.seed) +
                ") the most surprising of the same strategies was at least as far out: "
                "corrected p = " +
                ChanceText(best.correctedP) + ".";
    }
    for (const std::string& wrapped : WrappedLines(line, kTextColumns, "  ")) {
        Line(out, wrapped);
    }
    ClassTables(out, f);
    return out;
}

}  // namespace drawmark
