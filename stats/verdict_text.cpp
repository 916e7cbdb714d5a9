#include "stats/verdict_text.h"

#include <algorithm>
#include <cstdlib>

#include "stats/history_statistics.h"
#include "stats/number_writing.h"
#include "stats/text_width.h"

namespace drawmark {

namespace {

std::string Plural(std::uint64_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A p-value is not broken across lines: its blanks are held by a mark of one column until
// the lines are made.
constexpr char kHeldBlank = '\x01';

std::string HeldTogether(std::string text) {
    std::replace(text.begin(), text.end(), ' ', kHeldBlank);
    return text;
}

// The verdict's p as shown: a p just under the level that two digits would round up to it
// reads as below it, as the verdict says.
std::string VerdictPText(const Verdict& v) {
    const std::string shown = PValueText(v.p);
    if (v.beyondChance && std::strtod(ChanceText(v.p).c_str(), nullptr) >= kVerdictLevel) {
        return "p < " + ChanceText(kVerdictLevel);
    }
    return shown;
}

}  // namespace

std::vector<std::string> VerdictLines(const HistoryFigures& f) {
    const Verdict& v = f.verdict;
    const Finding& most = v.mostSurprising;
    const std::string weighed = Plural(static_cast<std::uint64_t>(v.weighed), "figure", "figures");
    const std::string figure =
        most.what + ", " + most.direction + " (" + HeldTogether(PValueText(most.p)) + ")";
    std::string text;
    if (v.beyondChance) {
        text = "Verdict: beyond chance: " + figure + ", the most surprising of the " + weighed +
               " weighed.";
    } else {
        text = "Verdict: nothing here is beyond chance; the most surprising of the " + weighed +
               " weighed is " + figure + ".";
    }
    if (v.twins > 0) {
        text += " Weighed together, " + HeldTogether(VerdictPText(v)) + ": the share of " +
                Plural(v.twins, "fair twin", "fair twins") +
                " whose own most surprising figure was at least as surprising.";
    } else {
        text += " Weighed together without twins, " + HeldTogether(VerdictPText(v)) +
                ": that figure's p times the " + weighed + " weighed, at most 1.";
    }
    std::vector<std::string> lines = WrappedLines(text, kTextColumns, "");
    for (std::string& line : lines) {
        std::replace(line.begin(), line.end(), kHeldBlank, ' ');
    }
    return lines;
}

std::string DrawingText(const NamedDrawing& drawing, const std::vector<std::string>& extraNames) {
    std::string text = drawing.date ? drawing.date->IsoText() + ":" : "";
    for (const int number : drawing.main) {
        text += text.empty() ? "" : " ";
        text += std::to_string(number);
    }
    for (std::size_t d = 0; d < drawing.extras.size(); ++d) {
        text += " " + (d < extraNames.size() ? extraNames[d] : "extra" + std::to_string(d + 1));
        for (const int number : drawing.extras[d]) {
            text += ' ';
            text += std::to_string(number);
        }
    }
    return text;
}

std::vector<std::string> GameLines(const HistoryFigures& f) {
    return GameLines(f.game);
}

std::vector<std::string> GameLines(const GameIdentity& g) {
    if (g.dataFile) {
        return {};
    }
    std::vector<std::string> lines;
    std::string game = "Game: " + (g.name.empty() ? g.format : g.name + ", " + g.format);
    if (!g.eraFrom.empty()) {
        game += ", the era from " + g.eraFrom;
    }
    lines.push_back(game);
    for (const GameIdentity::LeftOutEra& era : g.leftOutEras) {
        lines.push_back("Left out: " + Plural(era.drawings, "drawing", "drawings") + " of " +
                        era.format + (era.from.empty() ? "" : ", the era from " + era.from));
    }
    return lines;
}

std::vector<std::string> FingerprintLines(const HistoryFigures& f, std::string_view shownFile) {
    return FingerprintLines(f.data, f.extraNames, shownFile);
}

std::vector<std::string> FingerprintLines(const DataFingerprint& d,
                                          const std::vector<std::string>& extraNames,
                                          std::string_view shownFile) {
    const std::string counts = Plural(d.drawings, "drawing", "drawings") + " used, " +
                               Plural(d.leftOut, "line", "lines") + " left out, checksum " +
                               ChecksumText(d.checksum);
    std::vector<std::string> lines;
    const std::string data = "Data: " + std::string(shownFile) + ", " + counts;
    if (Columns(data) <= kTextColumns) {
        lines.push_back(data);
    } else {
        // A long name on a line of its own, shortened in the middle if it must be.
        lines.push_back("Data: " + ShortenedInTheMiddle(shownFile, kTextColumns - 6));
        lines.push_back("  " + counts);
    }
    const std::string first = DrawingText(d.first, extraNames);
    const std::string newest = DrawingText(d.newest, extraNames);
    const std::string both = "First drawing used: " + first + "; newest: " + newest;
    if (Columns(both) <= kTextColumns) {
        lines.push_back(both);
        return lines;
    }
    for (const std::string& line :
         WrappedLines("First drawing used: " + first, kTextColumns, "    ")) {
        lines.push_back(line);
    }
    for (const std::string& line :
         WrappedLines("Newest drawing used: " + newest, kTextColumns, "    ")) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace drawmark
