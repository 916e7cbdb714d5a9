#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/drawing_table.h"
#include "stats/merged_chi_square.h"
#include "tickets/match_classes.h"
#include "tickets/ticket_file.h"

namespace drawmark {

// The best class a ticket reached, where, and how rare that is for any ticket.
struct BestClass {
    std::size_t index = 0;              // among the classes
    std::vector<std::size_t> drawings;  // the drawings that gave it, oldest first
    // The chance that over n fair drawings a ticket's best is at least this good: 1 − q^n,
    // q the chance of a class below it in one drawing.
    double chance = 1;
};

// How one ticket did over every drawing.
struct TicketCheck {
    Ticket ticket;
    std::vector<std::uint64_t> observed;  // drawings that gave each class
    BestClass best;
    std::optional<CategoryTest> test;  // none where too few drawings leave < 2 categories
    std::vector<std::size_t> equalTo;  // the drawings the ticket is, numbers and all
    // The main numbers matched, summed over the first drawings up to each of the path's
    // points, minus what chance expects of so many.
    std::vector<double> path;
};

// The classes' chi-square of observed counts against n·P(class), categories merged to
// expected counts of at least 5 (class indices as the categories' values).
std::optional<CategoryTest> ClassTest(const std::vector<std::uint64_t>& observed,
                                      const std::vector<ClassChance>& classes, double trials);

// The chance that over n fair drawings the best class is at least classes[index].
double BestClassChance(const std::vector<ClassChance>& classes, std::size_t index,
                       std::uint64_t drawings);

// The most surprising figure among the tickets', and how often chance alone gives one as
// surprising among so many.
struct CheckVerdict {
    // Two a ticket: its classes' chi-square and its best class, but for a ticket that is a
    // whole drawing of the history, which was most likely copied from it.
    std::size_t figures = 0;
    std::size_t ticket = 0;  // whose figure is the least likely
    bool bestClass = false;  // that figure is the best class, not the chi-square
    double p = 1;
    double corrected = 1;       // 1 − (1 − p)^figures
    bool beyondChance = false;  // corrected below 1 %
};

struct CheckResult {
    std::vector<ClassChance> classes;
    std::uint64_t drawings = 0;
    std::vector<TicketCheck> tickets;
    std::vector<std::uint64_t> allObserved;  // every ticket's counts added
    std::optional<CategoryTest> allTest;
    std::vector<std::size_t> pathPoints;  // the drawings counted at each point of a path
    CheckVerdict verdict;
};

// The least corrected chance that counts as beyond chance.
inline constexpr double kBeyondChance = 0.01;

// Matches every ticket against every drawing; the paths at pathPoints points at most (none
// for 0).
CheckResult CheckTickets(const std::vector<Ticket>& tickets, const DrawingTable& drawings,
                         std::size_t pathPoints);

}  // namespace drawmark
