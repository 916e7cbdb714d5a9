/*
 * Holds the sentences that the text, the JSON and the page of a backtest share, so that all three
 * say the same. The note is one fixed text, given whole or wrapped; the verdict is put together
 * from the best strategy and its twins and then wrapped. Class names are passed on to ClassName
 * with the game's format and extra names.
 */
#include "tickets/backtest_words.h"

#include "stats/number_writing.h"
#include "stats/text_width.h"
#include "tickets/check_words.h"

namespace drawmark {

namespace {

constexpr char kNote[] =
    "No strategy changes the chance of a ticket: in a fair drawing every ticket, however it "
    "was chosen, has the same chances. What the backtest shows instead is how far each "
    "strategy's past matches lie from those chances, and how often fair histories of the same "
    "length give a strategy as far out.";

// A corrected p below this says a strategy stands out: with a fair drawing it happens in one
// history of a hundred.
constexpr double kStandsOut = 0.01;

std::string Matches(double mean) {
    return DecimalText(mean, 3);
}

}  // namespace

std::vector<std::string> BacktestNoteLines() {
    return WrappedLines(kNote, kTextColumns, "");
}

std::string BacktestNote() {
    return kNote;
}

std::vector<std::string> BacktestVerdictLines(const BacktestFigures& f) {
    std::string text;
    // Leaves before f.best is read: without strategies there is no best one to speak of.
    if (f.strategies.empty()) {
        return {};
    }
    const BestStrategy& best = f.best;
    const StrategyResult* result = nullptr;
    // The best strategy carries only its name here, so its means are looked up by it; the first
    // match counts. best.name must be the name of one of f.strategies, as result is read below
    // without a test.
    for (const StrategyResult& s : f.strategies) {
        if (s.name == best.name) {
            result = &s;
            break;
        }
    }
    const std::string tried =
        f.strategies.size() == 1
            ? std::string("the one strategy tried")
            : "the " + std::to_string(f.strategies.size()) + " strategies tried";
    const std::string how = "matched " + Matches(result->mean.mean) + " main numbers a ticket (" +
                            Matches(result->mean.expected) + " by chance), " + PValueText(best.p);
    // Asked first, because the corrected p means something only when twins were drawn. After that
    // a corrected p of 0.004 gives the verdict that the strategy stands out, and one of 0.3 the
    // verdict that none does.
    if (best.twins == 0) {
        text = "Verdict: the most surprising of " + tried + ", " + best.name + ", " + how +
               "; no twins were drawn (--twins 0) to correct that for trying them all.";
    } else if (best.correctedP < kStandsOut) {
        text = "Verdict: " + best.name + " stands out from chance: it " + how + ", and only " +
               PercentText(best.correctedP) + " of fair histories give the most surprising of " +
               tried + " one as far out.";
    } else {
        text = "Verdict: no strategy stands out from chance. The most surprising of " + tried +
               ", " + best.name + ", " + how + "; " + PercentText(best.correctedP) +
               " of fair histories give one as far out (1% or less would stand out).";
    }
    return WrappedLines(text, kTextColumns, "  ");
}

// classIndex is not checked and must be below f.classes.size().
std::string BacktestClassName(const BacktestFigures& f, std::size_t classIndex) {
    return ClassName(f.classes[classIndex].match, f.format, f.extraNames);
}

}  // namespace drawmark
