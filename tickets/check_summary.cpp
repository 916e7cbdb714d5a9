/*
 * Writes the check as plain text for a terminal, each helper appending whole lines to one growing
 * string. Running text goes through Wrapped, while the closing table is padded by hand after its
 * column widths are known. The verdict lines come already wrapped from CheckVerdictLines and are
 * copied as they stand. File names pass through ShownName before they are printed.
 */
#include "tickets/check_summary.h"

#include <algorithm>

#include "runtime/shown_name.h"
#include "stats/number_writing.h"
#include "stats/text_width.h"
#include "stats/verdict_text.h"
#include "tickets/check_words.h"

namespace drawmark {

namespace {

void Line(std::string& out, const std::string& line) {
    out += line + "\n";
}

// The text in lines of 80 columns, each begun by indent, those after the first indented more.
void Wrapped(std::string& out, const std::string& text, const std::string& indent) {
    // The indent is taken off the width so that indent and text together fit the line. It must
    // stay shorter than kTextColumns, because the subtraction is unsigned.
    for (const std::string& line : WrappedLines(text, kTextColumns - indent.size(), "  ")) {
        Line(out, indent + line);
    }
}

// Pads on the left, so figures line up at their last digit: \"12\" in a width of 5 gets three
// blanks. Text that is already wide enough comes back uncut, and the check also keeps the unsigned
// subtraction from wrapping round.
std::string Right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Only a count of exactly 1 takes the singular; 0 reads \"0 drawings\".
std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A clause without a capital or a full stop, because AllTickets carries the sentence on after it.
std::string TestText(const std::optional<CategoryTest>& test) {
    if (!test) {
        return "too few drawings for a chi-square of the classes";
    }
    return "chi-square of the classes " + DecimalText(test->statistic, 2) + " on " +
           std::to_string(test->df) + " df, " + PValueText(test->p);
}

// A blank line, the ticket at the margin, then what is known of it indented by two. The best class
// is an index into the result's classes, so check has to come from the same report.
void TicketLines(std::string& out, const CheckReport& report, const TicketCheck& check) {
    const ChosenDrawings& h = report.history;
    const CheckResult& r = report.result;
    Line(out, "");
    Wrapped(out,
            "Line " + std::to_string(check.ticket.line) + ": " + TicketText(check.ticket, h.format),
            "");
    const std::string best = ClassName(r.classes[check.best.index].match, h.format, h.extraNames);
    Wrapped(out,
            "best " + best + ", in " + Plural(check.best.drawings.size(), "drawing", "drawings") +
                ": " + DrawingPlaces(h.drawings, check.best.drawings),
            "  ");
    Wrapped(out,
            "a best at least as good has a chance of " + BestChanceText(check.best.chance) +
                " over " + Plural(r.drawings, "drawing", "drawings"),
            "  ");
    Wrapped(out, TestText(check.test), "  ");
    if (!check.equalTo.empty()) {
        Wrapped(out,
                "the whole drawing of " + DrawingPlaces(h.drawings, check.equalTo) +
                    ", so most likely copied from it: its best class is left out of the verdict",
                "  ");
    }
}

// Goes over the classes twice: the first pass makes the cells and finds the widths, the second
// prints them. Printing in one pass could not line up a column whose longest cell comes late.
void AllTickets(std::string& out, const CheckReport& report) {
    const ChosenDrawings& h = report.history;
    const CheckResult& r = report.result;
    const double trials = static_cast<double>(r.drawings) * static_cast<double>(r.tickets.size());
    Line(out, "");
    Line(out, r.tickets.size() == 1 ? std::string("Every class of the ticket:")
                                    : "Every class of the " + std::to_string(r.tickets.size()) +
                                          " tickets together:");
    std::vector<std::string> names, observed, expected;
    // The least widths, enough for the headings: \"class\" has 5 letters and gets 7 columns,
    // \"observed\" has 8 and gets 11.
    std::size_t widths[3] = {7, 11, 14};
    for (std::size_t c = 0; c < r.classes.size(); ++c) {
        names.push_back(ClassName(r.classes[c].match, h.format, h.extraNames));
        observed.push_back(std::to_string(r.allObserved[c]));
        expected.push_back(DecimalText(trials * r.classes[c].chance, 2));
        // Two more than the longest cell keeps a gap between columns. It also makes widths[0]
        // larger than every name, so the padding below is never a negative count.
        widths[0] = std::max(widths[0], names.back().size() + 2);
        widths[1] = std::max(widths[1], observed.back().size() + 2);
        widths[2] = std::max(widths[2], expected.back().size() + 2);
    }
    std::string name = "  class";
    // The 5 is the length of \"class\"; the two blanks before it match the indent of the rows.
    Line(out, name + std::string(widths[0] - 5, ' ') + Right("observed", widths[1]) +
                  Right("expected", widths[2]));
    for (std::size_t c = 0; c < r.classes.size(); ++c) {
        Line(out, "  " + names[c] + std::string(widths[0] - names[c].size(), ' ') +
                      Right(observed[c], widths[1]) + Right(expected[c], widths[2]));
    }
    Wrapped(out, TestText(r.allTest) + ", classes merged to expect 5 or more", "  ");
}

}  // namespace

// Keeps the order a reader needs: the verdict, what was checked, each ticket, then the totals.
std::string CheckSummary(const CheckReport& report) {
    const ChosenDrawings& h = report.history;
    const CheckResult& r = report.result;
    std::string out;
    for (const std::string& line : CheckVerdictLines(r)) {
        Line(out, line);
    }
    for (const std::string& line : GameLines(h.game)) {
        Line(out, line);
    }
    for (const std::string& line : FingerprintLines(h.data, h.extraNames, ShownName(h.data.file))) {
        Line(out, line);
    }
    const std::string counts = Plural(r.tickets.size(), "ticket", "tickets") +
                               ", each matched against " +
                               Plural(r.drawings, "drawing", "drawings");
    const std::string shown = ShownName(report.ticketsFile);
    // Measured in columns, not bytes, as a name may hold characters of several bytes. When name
    // and counts do not fit together, the name may take what \"Tickets: \" leaves of the line,
    // hence the 9 below.
    if (Columns("Tickets: " + shown + ", " + counts) <= kTextColumns) {
        Line(out, "Tickets: " + shown + ", " + counts);
    } else {
        // A long name on a line of its own, shortened in the middle if it must be.
        Line(out, "Tickets: " + ShortenedInTheMiddle(shown, kTextColumns - 9));
        Line(out, "  " + counts);
    }
    for (const TicketCheck& check : r.tickets) {
        TicketLines(out, report, check);
    }
    AllTickets(out, report);
    return out;
}

}  // namespace drawmark
