/*
 * Holds the wording that the summary, the page, the document and the tables share, so that they
 * say the same thing of the same check. CheckVerdictLines joins the verdict, the note and the
 * least likely figure into wrapped lines; the other functions name classes, drawings, tickets and
 * chances. The texts are returned plain, and escaping for HTML or JSON is left to the caller.
 */
#include "tickets/check_words.h"

#include <cmath>

#include "stats/number_writing.h"
#include "stats/text_width.h"

namespace drawmark {

namespace {

// Wrapped at blanks, but never inside "p = 0.4": its blanks are held as no-break spaces for
// the wrap and given back after.
std::vector<std::string> WrappedKeepingValues(std::string text) {
    // These two bytes are the no-break space in UTF-8.
    const std::string kept = "\xc2\xa0";
    const std::string held = "p\xc2\xa0=\xc2\xa0";
    // The search can go on from the same place, because the replacement holds no ordinary blank
    // and so cannot be found again.
    for (std::size_t at = text.find("p = "); at != std::string::npos; at = text.find("p = ", at)) {
        text.replace(at, 4, held);
    }
    std::vector<std::string> lines = WrappedLines(text, kTextColumns, "");
    for (std::string& line : lines) {
        std::string plain;
        // Copies byte by byte and turns each held pair into one blank. The index moves on by one
        // extra byte there, or the second half of the pair would be left in the line.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, kept.size(), kept) == 0) {
                plain += ' ';
                i += kept.size() - 1;
            } else {
                plain += line[i];
            }
        }
        line = std::move(plain);
    }
    return lines;
}

}  // namespace

std::string CheckNote() {
    return "No ticket changes its chance: in a fair drawing every ticket, however it was "
           "chosen, has the same chance of each class. This check shows only how these "
           "tickets did in the past drawings beside those chances.";
}

std::vector<std::string> CheckVerdictLines(const CheckResult& result) {
    const CheckVerdict& v = result.verdict;
    std::vector<std::string> lines;
    lines.push_back(v.beyondChance ? "Verdict: beyond chance: chance alone gives this less than "
                                     "1% of the time."
                                   : "Verdict: nothing here is beyond what chance gives.");
    for (const std::string& line : WrappedLines(CheckNote(), kTextColumns, "")) {
        lines.push_back(line);
    }
    // With nothing weighed, v.ticket need not point at a ticket, so this returns before it is used
    // as an index.
    if (v.figures == 0) {
        lines.push_back("No figure could be weighed: too few drawings for a test.");
        return lines;
    }
    const TicketCheck& ticket = result.tickets[v.ticket];
    const std::string figure = "line " + std::to_string(ticket.ticket.line) +
                               (v.bestClass ? "'s best class" : "'s classes' chi-square");
    std::string text;
    // With a single figure there is nothing to correct for, so its own p is enough. With several,
    // the corrected chance is added, since the smallest of many p-values is often small by luck.
    if (v.figures == 1) {
        text = "The one figure weighed is " + figure + ", " + PValueText(v.p) + ".";
    } else {
        text = "The least likely of the " + std::to_string(v.figures) + " figures weighed is " +
               figure + ", " + PValueText(v.p) +
               ": chance alone gives one at least that unlikely among them " +
               PercentText(v.corrected) + " of the time.";
    }
    for (const std::string& line : WrappedKeepingValues(text)) {
        lines.push_back(line);
    }
    return lines;
}

// A drum of its own always shows its count, even 0, as in \"5+0\"; a draw from the main drum shows
// only when hit. There the draw's size, not the hits, decides whether a number is written: one hit
// of a draw of two reads \"6+1 supplementary\". A draw without a name is called \"extra1\",
// \"extra2\" by its place.
std::string ClassName(const MatchClass& match, const GameFormat& format,
                      const std::vector<std::string>& extraNames) {
    std::string name = std::to_string(match.main);
    for (std::size_t d = 0; d < format.extras.size() && d < match.extras.size(); ++d) {
        const ExtraDraw& extra = format.extras[d];
        const int hits = match.extras[d];
        if (extra.drum == ExtraDraw::Drum::Own) {
            name += '+';
            name += std::to_string(hits);
            continue;
        }
        if (hits == 0) {
            continue;
        }
        const std::string draw =
            d < extraNames.size() ? extraNames[d] : "extra" + std::to_string(d + 1);
        name += '+';
        name += extra.count == 1 ? draw : std::to_string(hits) + " " + draw;
    }
    return name;
}

std::string BestChanceText(double chance) {
    // A chance of 1 has to leave here, because the logarithm of 0 below is not finite.
    if (chance < 0.99 || chance >= 1) {
        return ChanceText(chance);
    }
    // Two digits after the nines.
    const int decimals = static_cast<int>(std::ceil(-std::log10(1 - chance))) + 1;
    // For 0.99989 the rest is 0.00011, whose negative logarithm of 3.96 rounds up to 4, and one
    // more makes 5 decimals. Beyond 15 a double has no reliable digits left this close to 1, so
    // the text says so instead.
    if (decimals > 15) {
        return "1 (to 15 decimals)";
    }
    return DecimalText(chance, decimals);
}

std::string DrawingPlace(const DrawingTable& drawings, std::size_t drawing) {
    const std::optional<CalendarDate> date = drawings.Date(drawing);
    return date ? date->IsoText() : "line " + std::to_string(drawings.Line(drawing));
}

// Twelve drawings give five places and \" and 7 more\"; up to five are all named, and an empty
// list gives an empty text.
std::string DrawingPlaces(const DrawingTable& drawings, const std::vector<std::size_t>& at) {
    // The rest are counted.
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < at.size() && i < kNamed; ++i) {
        text += (i == 0 ? "" : ", ") + DrawingPlace(drawings, at[i]);
    }
    if (at.size() > kNamed) {
        text += " and " + std::to_string(at.size() - kNamed) + " more";
    }
    return text;
}

std::string TicketText(const Ticket& ticket, const GameFormat& format) {
    const std::string extras = TicketExtrasText(ticket, format);
    // The plus appears only when there are extras to follow it.
    return TicketMainText(ticket) + (extras.empty() ? "" : " + " + extras);
}

}  // namespace drawmark
