#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/game_format.h"
#include "stats/drawing_table.h"
#include "tickets/match_classes.h"
#include "tickets/ticket_check.h"

namespace drawmark {

// What a check shows and what it cannot: the same sentence on every output.
std::string CheckNote();

// The verdict, its first line saying whether anything is beyond chance, then the note, then
// the least likely figure; lines of at most 80 columns.
std::vector<std::string> CheckVerdictLines(const CheckResult& result);

// A class as players name it: "3", "5+bonus" for an extra of the main drum among the
// ticket's numbers ("6+2 supplementary" for more than one), "5+1" for the balls of a drum of
// its own the ticket picked.
std::string ClassName(const MatchClass& match, const GameFormat& format,
                      const std::vector<std::string>& extraNames);

// The chance of a best at least as good: as ChanceText, but near 1 with the digits that
// tell it from 1 (0.99989), and 1 only where it is 1.
std::string BestChanceText(double chance);

// Where a drawing stands: its date, or "line 12" in a data file.
std::string DrawingPlace(const DrawingTable& drawings, std::size_t drawing);

// The first few of the drawings, "2020-01-01, 2020-03-04 and 7 more": as many as a line of
// text or a sentence of the page names.
std::string DrawingPlaces(const DrawingTable& drawings, const std::vector<std::size_t>& at);

// A ticket as written: "5 14 19 46 64 + 22".
std::string TicketText(const Ticket& ticket, const GameFormat& format);

}  // namespace drawmark
