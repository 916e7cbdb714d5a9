/*
 * Turns tickets and drawings into bit sets and counts what they share, giving the match class of a
 * ticket in a drawing. SetsOf builds the sets once, so one ticket can be compared with many
 * drawings cheaply. MatchOf spells the class out, while ClassTally packs the same hit counts into
 * a single key and looks up the class's index, under which its count is kept.
 */
#include "tickets/ticket_match.h"

#include <bit>

namespace drawmark {

void NumberSet::Add(int number) {
    // The number must be from 0 to 127, or the shift leaves the word; 70 sets bit 6 of high.
    // Adding a number twice changes nothing.
    if (number < 64) {
        low |= std::uint64_t{1} << number;
    } else {
        high |= std::uint64_t{1} << (number - 64);
    }
}

int NumberSet::Common(const NumberSet& other) const {
    return std::popcount(low & other.low) + std::popcount(high & other.high);
}

DrawnSets SetsOf(const Ticket& ticket) {
    DrawnSets sets;
    for (const int number : ticket.main) {
        sets.main.Add(number);
    }
    // A draw with no picks still gets an empty set, so that index d means the same draw here as in
    // the format.
    for (const std::vector<int>& draw : ticket.extras) {
        NumberSet& set = sets.extras.emplace_back();
        for (const int number : draw) {
            set.Add(number);
        }
    }
    return sets;
}

DrawnSets SetsOf(const DrawingTable& drawings, std::size_t drawing) {
    DrawnSets sets;
    for (const std::uint8_t number : drawings.Main(drawing)) {
        sets.main.Add(number);
    }
    for (std::size_t d = 0; d < drawings.Format().extras.size(); ++d) {
        NumberSet& set = sets.extras.emplace_back();
        for (const std::uint8_t number : drawings.Extra(drawing, d)) {
            set.Add(number);
        }
    }
    return sets;
}

namespace {

// A main-drum ball of an extra draw is never a main number of its drawing, so the ticket's
// numbers it meets are among those not matched.
int ExtraHits(const DrawnSets& ticket, const DrawnSets& drawing, const GameFormat& format,
              std::size_t d) {
    return format.extras[d].drum == ExtraDraw::Drum::Same
               ? ticket.main.Common(drawing.extras[d])
               : ticket.extras[d].Common(drawing.extras[d]);
}

}  // namespace

MatchClass MatchOf(const DrawnSets& ticket, const DrawnSets& drawing, const GameFormat& format) {
    MatchClass match;
    match.main = ticket.main.Common(drawing.main);
    for (std::size_t d = 0; d < format.extras.size(); ++d) {
        match.extras.push_back(ExtraHits(ticket, drawing, format, d));
    }
    return match;
}

ClassTally::ClassTally(const GameFormat& format)
    : format_(format), classes_(MatchClassChances(format)) {
    // The key is a mixed-radix number: a draw of n balls has n + 1 possible hit counts. With 5
    // main numbers and one extra ball, radix_ is {1, 6} and size 12, so 3 main hits and 1 extra
    // give key 3 + 6 = 9.
    std::size_t size = static_cast<std::size_t>(format.mainCount) + 1;
    radix_.push_back(1);
    for (const ExtraDraw& extra : format.extras) {
        radix_.push_back(size);
        size *= static_cast<std::size_t>(extra.count) + 1;
    }
    // Keys that no class claims keep classes_.size(), one past the last valid index.
    place_.assign(size, classes_.size());
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        std::size_t key = static_cast<std::size_t>(classes_[i].match.main);
        for (std::size_t d = 0; d < classes_[i].match.extras.size(); ++d) {
            key += radix_[d + 1] * static_cast<std::size_t>(classes_[i].match.extras[d]);
        }
        place_[key] = i;
    }
    counts_.assign(classes_.size(), 0);
}

std::size_t ClassTally::IndexOf(const MatchClass& match) const {
    std::size_t key = static_cast<std::size_t>(match.main);
    for (std::size_t d = 0; d < match.extras.size(); ++d) {
        key += radix_[d + 1] * static_cast<std::size_t>(match.extras[d]);
    }
    return place_[key];
}

std::size_t ClassTally::IndexOf(const DrawnSets& ticket, const DrawnSets& drawing) const {
    // Builds the key straight from the sets, without the vector a MatchClass needs; the sum must
    // stay the same as the constructor's.
    std::size_t key = static_cast<std::size_t>(ticket.main.Common(drawing.main));
    for (std::size_t d = 0; d < format_.extras.size(); ++d) {
        key += radix_[d + 1] * static_cast<std::size_t>(ExtraHits(ticket, drawing, format_, d));
    }
    return place_[key];
}

}  // namespace drawmark
