#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// One ticket: the K main numbers as written and, for each extra draw of the game, the
// numbers picked from it: those of a drum of its own, none for a draw from the main drum
// (a bonus is never picked; the ticket's main numbers are what it can match).
struct Ticket {
    std::size_t line = 0;  // in its file, from 1
    std::vector<int> main;
    std::vector<std::vector<int>> extras;

    bool operator==(const Ticket&) const = default;
};

struct TicketList {
    std::vector<Ticket> tickets;  // in the order of the file
    // Every fault as NAME:LINE: what is wrong, in line order, as a history's faults are told;
    // faultCount counts them all. With any fault, tickets is empty.
    std::vector<std::string> faults;
    std::size_t faultCount = 0;
};

// Reads a file of tickets, one a line: the main numbers separated by blanks or commas, then
// for each drum of the game's own "+" and the numbers picked from it ("5 14 19 46 64 + 22");
// "#" begins a comment, a line with no number is passed over, and a byte-order mark before
// the first line is too. extraNames names the
// game's extra draws in the faults ("the powerball number 27 is not from 1 to 26").
TicketList ReadTickets(std::string_view text, std::string_view name, const GameFormat& format,
                       const std::vector<std::string>& extraNames);

// The main numbers as written: "5 14 19 46 64"; the numbers of the drums of its own, each
// drum's after " + ": "22" or "3 + 7 9"; empty for a game with none.
std::string TicketMainText(const Ticket& ticket);
std::string TicketExtrasText(const Ticket& ticket, const GameFormat& format);

}  // namespace drawmark
