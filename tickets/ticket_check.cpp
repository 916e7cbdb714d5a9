/*
 * Matches every ticket against every drawing of a history and judges how unusual the results are.
 * CheckTickets turns the drawings into sets once, then for each ticket counts the classes reached,
 * notes the best one and where it came, and follows the running matches at the points PathPoints
 * chose. ClassTest and BestClassChance turn these into chances, and the smallest over all tickets
 * becomes the verdict, corrected for how many were weighed.
 */
#include "tickets/ticket_check.h"

#include <algorithm>
#include <cmath>

#include "tickets/ticket_match.h"

namespace drawmark {

namespace {

// Whether the class is the whole drawing: every main number, nothing of the main drum's
// extras (the ticket has no number left for them) and every ball of each drum of its own.
bool IsWholeDrawing(const MatchClass& match, const GameFormat& format) {
    if (match.main != format.mainCount) {
        return false;
    }
    for (std::size_t d = 0; d < format.extras.size(); ++d) {
        if (format.extras[d].drum == ExtraDraw::Drum::Own &&
            match.extras[d] != format.extras[d].count) {
            return false;
        }
    }
    return true;
}

// The drawings after which a path is taken: evenly spread, the last one always among them.
std::vector<std::size_t> PathPoints(std::size_t drawings, std::size_t most) {
    std::vector<std::size_t> points;
    if (most == 0 || drawings == 0) {
        return points;
    }
    const std::size_t count = std::min(drawings, most);
    for (std::size_t i = 1; i <= count; ++i) {
        // Rounds drawings·i/count up: 10 drawings at 4 points give 3, 5, 8 and 10. As count is at
        // most drawings, the points strictly ascend, which the single cursor in CheckTickets
        // relies on.
        points.push_back((drawings * i + count - 1) / count);
    }
    return points;
}

}  // namespace

std::optional<CategoryTest> ClassTest(const std::vector<std::uint64_t>& observed,
                                      const std::vector<ClassChance>& classes, double trials) {
    std::vector<TestCategory> categories;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const int at = static_cast<int>(i);
        categories.push_back({at, at, observed[i], trials * classes[i].chance});
    }
    return MergedChiSquare(std::move(categories));
}

double BestClassChance(const std::vector<ClassChance>& classes, std::size_t index,
                       std::uint64_t drawings) {
    // Summed from the top, so that the chance of a rare class keeps its digits.
    double atLeast = 0;
    // The test comes before i is lowered, so the unsigned counter also ends correctly at index 0.
    for (std::size_t i = classes.size(); i-- > index;) {
        atLeast += classes[i].chance;
    }
    // From index 0 the sum takes in every class and can reach 1, where log1p(−1) would be minus
    // infinity.
    if (atLeast >= 1) {
        return 1;
    }
    // 1 − (1 − a)^n for a = atLeast, in a form that does not lose a tiny a in 1 − a. With a =
    // 0.01, 100 drawings give about 0.634.
    return -std::expm1(static_cast<double>(drawings) * std::log1p(-atLeast));
}

CheckResult CheckTickets(const std::vector<Ticket>& tickets, const DrawingTable& drawings,
                         std::size_t pathPoints) {
    const GameFormat& format = drawings.Format();
    const ClassTally classes(format);
    CheckResult result;
    result.classes = classes.Classes();
    result.drawings = drawings.Size();
    result.allObserved.assign(result.classes.size(), 0);
    result.pathPoints = PathPoints(drawings.Size(), pathPoints);
    std::vector<DrawnSets> drawn;
    drawn.reserve(drawings.Size());
    for (std::size_t i = 0; i < drawings.Size(); ++i) {
        drawn.push_back(SetsOf(drawings, i));
    }
    const double meanMatches =
        static_cast<double>(format.mainCount) * format.mainCount / format.mainHigh;
    for (const Ticket& ticket : tickets) {
        TicketCheck check;
        check.ticket = ticket;
        check.observed.assign(result.classes.size(), 0);
        const DrawnSets sets = SetsOf(ticket);
        std::size_t best = 0;
        std::uint64_t matched = 0;
        std::size_t point = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::size_t index = classes.IndexOf(sets, drawn[i]);
            ++check.observed[index];
            // A better class drops the drawings listed so far, and the next test then lists this
            // one. Classes 0, 2, 1, 2 leave best = 2 with drawings 1 and 3.
            if (index > best) {
                best = index;
                check.best.drawings.clear();
            }
            if (index == best) {
                check.best.drawings.push_back(i);
            }
            matched += static_cast<std::uint64_t>(result.classes[index].match.main);
            // Points count drawings from 1 while i counts from 0, hence i + 1.
            if (point < result.pathPoints.size() && result.pathPoints[point] == i + 1) {
                check.path.push_back(static_cast<double>(matched) -
                                     meanMatches * static_cast<double>(i + 1));
                ++point;
            }
        }
        check.best.index = best;
        check.best.chance = BestClassChance(result.classes, best, result.drawings);
        // If the best class is the whole drawing, each drawing that gave it equals the ticket, so
        // the list can be taken over as it is.
        if (IsWholeDrawing(result.classes[best].match, format)) {
            check.equalTo = check.best.drawings;
        }
        check.test =
            ClassTest(check.observed, result.classes, static_cast<double>(result.drawings));
        for (std::size_t c = 0; c < result.classes.size(); ++c) {
            result.allObserved[c] += check.observed[c];
        }
        result.tickets.push_back(std::move(check));
    }
    result.allTest =
        ClassTest(result.allObserved, result.classes,
                  static_cast<double>(result.drawings) * static_cast<double>(tickets.size()));

    CheckVerdict& v = result.verdict;
    for (std::size_t t = 0; t < result.tickets.size(); ++t) {
        const TicketCheck& check = result.tickets[t];
        const auto Weigh = [&](double p, bool bestClass) {
            ++v.figures;
            // The first figure is taken even at p = 1, so that ticket and bestClass describe a
            // figure really weighed. Among equal ones the earliest stays.
            if (v.figures == 1 || p < v.p) {
                v.p = p;
                v.ticket = t;
                v.bestClass = bestClass;
            }
        };
        if (check.test) {
            Weigh(check.test->p, false);
        }
        // A ticket that is a drawing of the history was most likely copied from it: that it
        // matched that drawing whole is no surprise.
        if (check.equalTo.empty()) {
            Weigh(check.best.chance, true);
        }
    }
    // The chance that the least of that many figures is as small as p: 10 figures with p = 0.001
    // give 1 − 0.999^10 ≈ 0.00996, just under kBeyondChance.
    v.corrected = -std::expm1(static_cast<double>(v.figures) * std::log1p(-std::min(v.p, 1.0)));
    // At p = 1 the line above takes log1p(−1), minus infinity, and with no figures multiplies it
    // by 0 into NaN. Both cases end as 1 here.
    if (v.p >= 1) {
        v.corrected = 1;
    }
    v.beyondChance = v.corrected < kBeyondChance;
    return result;
}

}  // namespace drawmark
