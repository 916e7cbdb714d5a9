/*
 * Writes a backtest as JSON by joining text, with no document tree in between. BacktestJson lays
 * down the outer object from the note to the best strategy and calls StrategyObject for each
 * strategy in turn. Commas, brackets and indents are part of the literals, so a key added or moved
 * needs its commas set by hand.
 */
#include "tickets/backtest_json.h"

#include "stats/json_document.h"
#include "stats/number_writing.h"
#include "tickets/backtest_words.h"

namespace drawmark {

namespace {

std::string Key(const char* key) {
    return JsonString(key) + ": ";
}

// An empty list gives "[]", and {0, 1} gives "[0, 1]".
std::string IntList(const std::vector<int>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// The break goes in once there is text before it, so none follows the last line; no lines at all
// give an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

std::string StrategyObject(const BacktestFigures& f, const StrategyResult& s) {
    std::string out = "    {" + Key("name") + JsonString(s.name) + ", " + Key("tickets") +
                      DataText(s.ticketsPerDrawing) + ", " + Key("drawings") +
                      DataText(s.drawings) + ",\n     " + Key("classes") + "[\n";
    // Observed and expected are read by the index of the class and must be as long as f.classes.
    // The last object gets no comma, since JSON allows none before a closing bracket.
    for (std::size_t c = 0; c < f.classes.size(); ++c) {
        out += "      {" + Key("main") + DataText(f.classes[c].match.main) + ", " + Key("extra") +
               IntList(f.classes[c].match.extras) + ", " + Key("observed") +
               DataText(s.observed[c]) + ", " + Key("expected") + DataText(s.expected[c]) + "}" +
               (c + 1 < f.classes.size() ? ",\n" : "\n");
    }
    out += "     ],\n     " + Key("mean_matches") + DataText(s.mean.mean) + ", " +
           Key("expected_mean") + DataText(s.mean.expected) + ", " + Key("sd") +
           DataText(s.mean.sd) + ", " + Key("z") + DataText(s.mean.z) + ", " + Key("p") +
           DataText(s.mean.p) + ", " + Key("test");
    // The key "test" is already written, so a value has to follow: null keeps the document valid
    // and tells a strategy without a test from one with figures.
    if (s.test) {
        out += std::string("{") + Key("statistic") + DataText(s.test->statistic) + ", " +
               Key("df") + DataText(s.test->df) + ", " + Key("p") + DataText(s.test->p) + "}";
    } else {
        out += "null";
    }
    return out + "}";
}

}  // namespace

std::string BacktestJson(const BacktestFigures& f) {
    std::string out = "{\n";
    out += "  " + Key("note") + JsonString(BacktestNote()) + ",\n";
    // The verdict comes as wrapped lines, joined here into one string value; with no strategies it
    // is the empty string.
    out += "  " + Key("verdict") + JsonString(Lines(BacktestVerdictLines(f))) + ",\n";
    out += "  " + Key("game") + GameJson(f.game) + ",\n";
    out += "  " + Key("data") + DataJson(f.data, f.format) + ",\n";
    out += "  " + Key("window") + DataText(f.window) + ",\n";
    out += "  " + Key("tickets_per_drawing") + DataText(f.ticketsPerDrawing) + ",\n";
    out += "  " + Key("strategies") + "[\n";
    for (std::size_t s = 0; s < f.strategies.size(); ++s) {
        out += StrategyObject(f, f.strategies[s]) + (s + 1 < f.strategies.size() ? ",\n" : "\n");
    }
    out += "  ],\n";
    // With no twins drawn there is no corrected p to give, so that key holds null; the other keys
    // stay, twins as 0.
    const BestStrategy& b = f.best;
    out += "  " + Key("best") + "{" + Key("name") + JsonString(b.name) + ", " + Key("p") +
           DataText(b.p) + ", " + Key("corrected_p") +
           (b.twins == 0 ? std::string("null") : DataText(b.correctedP)) + ", " + Key("twins") +
           DataText(b.twins) + ", " + Key("seed") + DataText(b.seed) + ", " +
           Key("at_least_as_surprising") + DataText(b.atLeastAsSurprising) + "}\n";
    return out + "}\n";
}

}  // namespace drawmark
