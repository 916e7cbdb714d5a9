/*
 * Writes a whole check as JSON text by joining strings, with no tree in between. The small helpers
 * each return one value or a run of keys, TicketObject puts them together for a ticket, and
 * CheckDocument adds the verdict, the game, the data and the totals. Commas and line ends are
 * placed by hand, so a new key has to bring its own separator. Class counts are matched to classes
 * by position alone.
 */
#include "tickets/check_document.h"

#include "stats/json_document.h"
#include "stats/number_writing.h"
#include "tickets/check_words.h"

namespace drawmark {

namespace {

// The key quoted and followed by its colon; the caller appends the value straight after.
std::string Key(const char* key) {
    return JsonString(key) + ": ";
}

// A template so that it takes whatever container of integers the ticket and the class hold. The
// numbers must not be negative, as the cast to an unsigned type would turn -1 into a huge value.
template <typename Numbers>
std::string List(const Numbers& numbers) {
    std::string out = "[";
    bool first = true;
    for (const auto number : numbers) {
        out += first ? "" : ", ";
        out += DataText(static_cast<std::uint64_t>(number));
        first = false;
    }
    return out + "]";
}

// An array of arrays, one inner array for each extra draw, so numbers of different draws stay
// apart. A ticket without extras gives [].
std::string Extras(const Ticket& ticket) {
    std::string out = "[";
    for (std::size_t d = 0; d < ticket.extras.size(); ++d) {
        out += (d == 0 ? "" : ", ") + List(ticket.extras[d]);
    }
    return out + "]";
}

// Returns the keys without braces, so that callers can add more keys to the same object: the
// counts in Classes, the drawings and the chance in TicketObject.
std::string ClassKeys(const MatchClass& match) {
    return Key("main") + DataText(match.main) + ", " + Key("extra") + List(match.extras);
}

// observed must hold a count for each entry of r.classes, in the same order, since it is read by
// the same index unchecked. The expected count is trials times the class's chance: 200 trials at
// 0.05 give 10.
std::string Classes(const CheckResult& r, const std::vector<std::uint64_t>& observed, double trials,
                    const std::string& indent) {
    std::string out = "[\n";
    for (std::size_t c = 0; c < r.classes.size(); ++c) {
        out += indent + "  {" + ClassKeys(r.classes[c].match) + ", " + Key("observed") +
               DataText(observed[c]) + ", " + Key("expected") +
               DataText(trials * r.classes[c].chance) + "}" +
               (c + 1 < r.classes.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
}

std::string Test(const std::optional<CategoryTest>& test) {
    // A test that could not be made becomes a JSON null, so the key is there in either case.
    if (!test) {
        return "null";
    }
    std::string out = "{";
    out += Key("statistic") + DataText(test->statistic) + ", " + Key("df") + DataText(test->df) +
           ", " + Key("p") + DataText(test->p);
    return out + "}";
}

// Where each drawing stands: its date as a string, or its line in a data file as a number.
std::string Places(const DrawingTable& drawings, const std::vector<std::size_t>& at) {
    std::string out = "[";
    for (std::size_t i = 0; i < at.size(); ++i) {
        out += i == 0 ? "" : ", ";
        const std::optional<CalendarDate> date = drawings.Date(at[i]);
        out += date ? JsonString(date->IsoText()) : DataText(drawings.Line(at[i]));
    }
    return out + "]";
}

// One ticket meets each drawing once, so its number of trials is the number of drawings. The best
// class is held as an index into r.classes and is looked up there.
std::string TicketObject(const CheckReport& report, const TicketCheck& t) {
    const CheckResult& r = report.result;
    const DrawingTable& drawings = report.history.drawings;
    std::string out = "    {";
    out += Key("line") + DataText(static_cast<std::uint64_t>(t.ticket.line)) + ", " +
           Key("numbers") + List(t.ticket.main) + ", " + Key("extras") + Extras(t.ticket) +
           ",\n     " + Key("classes") +
           Classes(r, t.observed, static_cast<double>(r.drawings), "     ") + ",\n     " +
           Key("best") + "{" + ClassKeys(r.classes[t.best.index].match) + ", " + Key("drawings") +
           Places(drawings, t.best.drawings) + ", " + Key("chance") + DataText(t.best.chance) +
           "},\n     " + Key("test") + Test(t.test) + ",\n     " + Key("equals") +
           Places(drawings, t.equalTo);
    return out + "}";
}

}  // namespace

std::string CheckDocument(const CheckReport& report) {
    const CheckResult& r = report.result;
    const ChosenDrawings& h = report.history;
    std::string verdict;
    // The lines become one JSON string with newlines between them, none at the end.
    for (const std::string& line : CheckVerdictLines(r)) {
        verdict += (verdict.empty() ? "" : "\n") + line;
    }
    std::string out = "{\n";
    out += "  " + Key("note") + JsonString(CheckNote()) + ",\n";
    out += "  " + Key("verdict") + JsonString(verdict) + ",\n";
    out += "  " + Key("game") + GameJson(h.game) + ",\n";
    out += "  " + Key("data") + DataJson(h.data, h.format) + ",\n";
    out += "  " + Key("tickets_file") + JsonString(report.ticketsFile) + ",\n";
    out += "  " + Key("tickets") + "[\n";
    for (std::size_t i = 0; i < r.tickets.size(); ++i) {
        out += TicketObject(report, r.tickets[i]) + (i + 1 < r.tickets.size() ? ",\n" : "\n");
    }
    out += "  ],\n";
    // Each ticket in each drawing is one trial: 3 tickets over 200 drawings make 600. Both factors
    // are converted before multiplying, so the product cannot overflow an integer.
    const double trials = static_cast<double>(r.drawings) * static_cast<double>(r.tickets.size());
    out += "  " + Key("all") + "{" + Key("tickets") +
           DataText(static_cast<std::uint64_t>(r.tickets.size())) + ",\n   " + Key("classes") +
           Classes(r, r.allObserved, trials, "   ") + ",\n   " + Key("test") + Test(r.allTest) +
           "},\n";
    const CheckVerdict& v = r.verdict;
    // Without tickets there is nothing for v.ticket to point at, so the line is null and the
    // vector is not read.
    out += "  " + Key("least_likely") + "{" + Key("line") +
           (r.tickets.empty()
                ? std::string("null")
                : DataText(static_cast<std::uint64_t>(r.tickets[v.ticket].ticket.line))) +
           ", " + Key("figure") + JsonString(v.bestClass ? "best" : "test") + ", " + Key("p") +
           DataText(v.p) + ", " + Key("figures") + DataText(static_cast<std::uint64_t>(v.figures)) +
           ", " + Key("corrected_p") + DataText(v.corrected) + "}\n";
    return out + "}\n";
}

}  // namespace drawmark
