#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/game_format.h"
#include "stats/drawing_table.h"
#include "tickets/match_classes.h"
#include "tickets/ticket_file.h"

namespace drawmark {

// Numbers from 0 to 127 as bits, so that what two sets share is counted in two popcounts.
struct NumberSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void Add(int number);
    int Common(const NumberSet& other) const;
};

// The numbers of a ticket or a drawing as sets: the main numbers and each extra draw's.
struct DrawnSets {
    NumberSet main;
    std::vector<NumberSet> extras;
};

DrawnSets SetsOf(const Ticket& ticket);
DrawnSets SetsOf(const DrawingTable& drawings, std::size_t drawing);

// The class of the ticket in one drawing: its main numbers drawn; for an extra draw of the
// main drum, how many of its balls are among the ticket's numbers (never among those
// matched, since a ball is drawn once); for a drum of its own, how many of its balls the
// ticket picked.
MatchClass MatchOf(const DrawnSets& ticket, const DrawnSets& drawing, const GameFormat& format);

// How many drawings gave each class, in the order of MatchClassChances.
class ClassTally {
  public:
    explicit ClassTally(const GameFormat& format);

    const std::vector<ClassChance>& Classes() const { return classes_; }
    const std::vector<std::uint64_t>& Counts() const { return counts_; }
    // The place of a class among Classes(); every class a drawing can give has one.
    std::size_t IndexOf(const MatchClass& match) const;
    // The place of the class the drawing gives the ticket, as MatchOf would find it.
    std::size_t IndexOf(const DrawnSets& ticket, const DrawnSets& drawing) const;
    void Add(std::size_t index) { ++counts_[index]; }
    void Add(const MatchClass& match) { Add(IndexOf(match)); }

  private:
    GameFormat format_;
    std::vector<ClassChance> classes_;
    std::vector<std::size_t> radix_;  // of main, then each extra draw, in a class's key
    std::vector<std::size_t> place_;  // key: the place in classes_
    std::vector<std::uint64_t> counts_;
};

}  // namespace drawmark
