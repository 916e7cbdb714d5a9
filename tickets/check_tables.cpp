/*
 * Writes one of two CSV tables of a check, chosen by a name from the command line. CheckTableNamed
 * turns the name into a CheckTable, and CheckTableText writes the header and then the rows. Cells
 * are given in the header's order, so a change to a header needs the same change in its rows.
 */
#include "tickets/check_tables.h"

#include "stats/csv_tables.h"
#include "stats/number_writing.h"
#include "tickets/check_words.h"

namespace drawmark {

namespace {

// The counts of each extra draw, a blank between them.
std::string ExtraCounts(const MatchClass& match) {
    // Hits of 1 and 0 give \"1 0\", which keeps them in a single cell whatever the number of
    // draws; without extras the cell is empty.
    std::string text;
    for (const int hits : match.extras) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(hits);
    }
    return text;
}

// Appends a row for each class. observed is read by the class's index, so it must be as long as
// r.classes and in its order.
void ClassRows(std::string& out, const CheckResult& r, const std::string& who,
               const std::vector<std::uint64_t>& observed, double trials) {
    for (std::size_t c = 0; c < r.classes.size(); ++c) {
        const MatchClass& match = r.classes[c].match;
        out += CsvRow({who, DataText(match.main), ExtraCounts(match), DataText(observed[c]),
                       DataText(trials * r.classes[c].chance)});
    }
}

}  // namespace

// The match is exact, so \"Classes\" with a capital gives none.
std::optional<CheckTable> CheckTableNamed(std::string_view name) {
    if (name == "classes") {
        return CheckTable::Classes;
    }
    if (name == "tickets") {
        return CheckTable::Tickets;
    }
    return std::nullopt;
}

std::string CheckTableText(const CheckReport& report, CheckTable table) {
    const CheckResult& r = report.result;
    const GameFormat& format = report.history.format;
    std::string out;
    if (table == CheckTable::Classes) {
        out = CsvRow({"who", "main", "extra", "observed", "expected"});
        for (const TicketCheck& t : r.tickets) {
            ClassRows(out, r, std::to_string(t.ticket.line), t.observed,
                      static_cast<double>(r.drawings));
        }
        // The totals follow the tickets' rows in the same columns, marked \"all\" where the others
        // have a line number.
        ClassRows(out, r, "all", r.allObserved,
                  static_cast<double>(r.drawings) * static_cast<double>(r.tickets.size()));
        return out;
    }
    out = CsvRow({"line", "numbers", "extras", "best_main", "best_extra", "best_chance",
                  "statistic", "df", "p"});
    for (const TicketCheck& t : r.tickets) {
        const MatchClass& best = r.classes[t.best.index].match;
        // A ticket without a test leaves its last three cells empty, so the row still has the
        // header's nine cells.
        out += CsvRow({std::to_string(t.ticket.line), TicketMainText(t.ticket),
                       TicketExtrasText(t.ticket, format), DataText(best.main), ExtraCounts(best),
                       ChanceData(t.best.chance), t.test ? DataText(t.test->statistic) : "",
                       t.test ? DataText(t.test->df) : "", t.test ? ChanceData(t.test->p) : ""});
    }
    return out;
}

}  // namespace drawmark
