/*
 * Turns the figures of a backtest into comma-separated text, as one of two tables.
 * BacktestTableNamed picks the table from a word, and BacktestCsv writes its header and then its
 * rows, each put together by Row; a strategy's name goes through Field first. Nothing is kept
 * between calls.
 */
#include "tickets/backtest_csv.h"

#include <initializer_list>

#include "stats/number_writing.h"

namespace drawmark {

namespace {

// A name with a comma, a quote or a line end in it is quoted, its quotes doubled.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// The comma goes in when the row already holds text, so the first field must not be empty; a later
// empty field still gets its comma and keeps its column.
std::string Row(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        row += (row.empty() ? "" : ",") + field;
    }
    return row + "\n";
}

// The counts of each extra draw, a blank between them as check writes them: "1", "0 1"; empty
// for a game with none.
std::string Extras(const std::vector<int>& extras) {
    std::string text;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += std::to_string(extras[i]);
    }
    return text;
}

}  // namespace

// The match is exact, case included: "Classes" gives none.
std::optional<BacktestTable> BacktestTableNamed(std::string_view name) {
    if (name == "classes") {
        return BacktestTable::Classes;
    }
    if (name == "strategies") {
        return BacktestTable::Strategies;
    }
    return std::nullopt;
}

std::string BacktestCsv(const BacktestFigures& f, BacktestTable table) {
    std::string out;
    if (table == BacktestTable::Classes) {
        out = Row({"who", "main", "extra", "observed", "expected"});
        for (const StrategyResult& s : f.strategies) {
            // One row for each strategy and class. The counts are read by the index of the class,
            // so observed and expected must run in the order of f.classes and be as long.
            for (std::size_t c = 0; c < f.classes.size(); ++c) {
                out += Row({Field(s.name), DataText(f.classes[c].match.main),
                            Extras(f.classes[c].match.extras), DataText(s.observed[c]),
                            DataText(s.expected[c])});
            }
        }
        return out;
    }
    out = Row({"name", "tickets", "drawings", "mean_matches", "expected_mean", "sd", "z", "p",
               "statistic", "df", "test_p"});
    for (const StrategyResult& s : f.strategies) {
        // A strategy without a test leaves its last three fields empty, so the row still has the
        // eleven columns of the header.
        out +=
            Row({Field(s.name), DataText(s.ticketsPerDrawing), DataText(s.drawings),
                 DataText(s.mean.mean), DataText(s.mean.expected), DataText(s.mean.sd),
                 DataText(s.mean.z), DataText(s.mean.p), s.test ? DataText(s.test->statistic) : "",
                 s.test ? DataText(s.test->df) : "", s.test ? DataText(s.test->p) : ""});
    }
    return out;
}

}  // namespace drawmark
