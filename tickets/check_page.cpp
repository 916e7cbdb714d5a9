/*
 * Builds the check's HTML page as one string, from the verdict and the data down to a section for
 * each ticket and a last one for all of them. Sentences are put together as plain text and pass
 * through XmlText as they enter the markup; escaping them earlier as well would escape them twice.
 * The chart comes back from MatchesPathChart as finished markup and is appended as it is. Empty
 * elements are closed with a slash, which keeps the page readable as XML too.
 */
#include "tickets/check_page.h"

#include "stats/html_page.h"
#include "stats/number_writing.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"
#include "tickets/check_charts.h"
#include "tickets/check_words.h"

namespace drawmark {

namespace {

// The pages' style, and the rules of the class tables.
constexpr char kTableStyle[] =
    "table { border-collapse: collapse; font-size: 0.85em; }\n"
    "td, th { padding: 0.1em 0.8em; text-align: right; }\n"
    "th { border-bottom: 1px solid #000; }\n";

// Returns plain text, not markup: both callers escape it, one of them as part of a longer
// paragraph.
std::string TestText(const std::optional<CategoryTest>& test) {
    if (!test) {
        return "Too few drawings for a chi-square of the classes.";
    }
    return "Chi-square of the classes (merged to expect 5 or more) " +
           DecimalText(test->statistic, 2) + " on " + std::to_string(test->df) + " df, " +
           PValueText(test->p) + ".";
}

// Serves one ticket as well as all of them; only observed and trials differ. observed must follow
// the order of r.classes, because the row's index picks the class and its count.
std::string ClassTable(const CheckReport& report, const std::vector<std::uint64_t>& observed,
                       double trials) {
    const CheckResult& r = report.result;
    const ChosenDrawings& h = report.history;
    std::string out = "<table>\n<tr><th>class</th><th>observed</th><th>expected</th></tr>\n";
    for (std::size_t c = 0; c < r.classes.size(); ++c) {
        out += "<tr><td>" + XmlText(ClassName(r.classes[c].match, h.format, h.extraNames)) +
               "</td><td>" + std::to_string(observed[c]) + "</td><td>" +
               XmlText(DecimalText(trials * r.classes[c].chance, 2)) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

}  // namespace

std::string CheckPage(const CheckReport& report, const std::vector<BandPoint>& band) {
    const CheckResult& r = report.result;
    const ChosenDrawings& h = report.history;
    std::string out =
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<title>How the tickets did beside chance: " +
        XmlText(report.ticketsFile) + "</title>\n<style>\n" + std::string(PageStyle()) +
        kTableStyle + "</style>\n</head>\n<body>\n";
    out += "<h1>How the tickets did beside chance</h1>\n<p class=\"verdict\">";
    bool first = true;
    for (const std::string& line : CheckVerdictLines(r)) {
        // The first line is the verdict itself and stands bare in the paragraph; those after it go
        // into spans, so the style can set them apart.
        out += first ? XmlText(line) : "<span>" + XmlText(line) + "</span>";
        first = false;
    }
    out += "</p>\n<p class=\"fingerprint\">";
    for (const std::string& line : GameLines(h.game)) {
        out += XmlText(line) + "<br/>";
    }
    for (const std::string& line : FingerprintLines(h.data, h.extraNames, h.data.file)) {
        out += XmlText(line) + "<br/>";
    }
    out += XmlText("Tickets: " + report.ticketsFile + ", " + std::to_string(r.tickets.size()) +
                   (r.tickets.size() == 1 ? " ticket" : " tickets")) +
           "</p>\n";
    // A ticket has mainCount numbers and each is drawn with chance mainCount / mainHigh, so the
    // mean is mainCount squared over mainHigh: 6 of 49 gives 36 / 49, or 0.735. The cast comes
    // first because dividing whole numbers would give 0 here.
    out += "<p class=\"note\">" +
           XmlText(
               "Each chart is the main numbers the ticket matched, added up drawing after "
               "drawing, less the " +
               DecimalText(
                   static_cast<double>(h.format.mainCount) * h.format.mainCount / h.format.mainHigh,
                   3) +
               " a drawing that chance expects of any ticket. The grey band is where 95% of "
               "all tickets' sums lie, from their exact distribution.") +
           "</p>\n";
    // Each ticket's section holds its heading, a paragraph, the chart and the class table. One
    // band serves every chart, as the grey area is the same for all tickets.
    for (const TicketCheck& t : r.tickets) {
        const std::string title =
            "Line " + std::to_string(t.ticket.line) + ": " + TicketText(t.ticket, h.format);
        out += "<section>\n<h2>" + XmlText(title) + "</h2>\n<p class=\"note\">";
        // Collected unescaped, since the equalTo sentence may still be added; the whole is escaped
        // once when it goes into the paragraph.
        std::string words = "Best class " +
                            ClassName(r.classes[t.best.index].match, h.format, h.extraNames) +
                            ", in " + std::to_string(t.best.drawings.size()) +
                            (t.best.drawings.size() == 1 ? " drawing: " : " drawings: ") +
                            DrawingPlaces(h.drawings, t.best.drawings) +
                            "; a best at least as good has a chance of " +
                            BestChanceText(t.best.chance) + ". " + TestText(t.test);
        // Tells the reader why a striking best class may be missing from the verdict above.
        if (!t.equalTo.empty()) {
            words += " It is the whole drawing of " + DrawingPlaces(h.drawings, t.equalTo) +
                     ", so most likely copied from it: its best class is left out of the verdict.";
        }
        out += XmlText(words) + "</p>\n";
        out += MatchesPathChart(t.path, band, "The matches of " + title + " less chance's");
        out += ClassTable(report, t.observed, static_cast<double>(r.drawings));
        out += "</section>\n";
    }
    out +=
        "<section>\n<h2>" +
        XmlText(r.tickets.size() == 1 ? std::string("Every class of the ticket")
                                      : "Every class of the " + std::to_string(r.tickets.size()) +
                                            " tickets together") +
        "</h2>\n<p class=\"note\">" + XmlText(TestText(r.allTest)) + "</p>\n";
    // Over all tickets the trials are drawings times tickets, so 200 drawings and 3 tickets scale
    // each chance by 600.
    out += ClassTable(report, r.allObserved,
                      static_cast<double>(r.drawings) * static_cast<double>(r.tickets.size()));
    return out + "</section>\n</body>\n</html>\n";
}

}  // namespace drawmark
