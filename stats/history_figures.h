#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/expectation.h"
#include "stats/history_statistics.h"

namespace drawmark {

// Every figure the outputs show, each beside what chance gives; built once, so that the
// text, the tables, the document and the page agree.
struct NumberRow {
    int number = 0;
    std::uint64_t regular = 0;
    Expectation regularChance;
    std::uint64_t bonus = 0;
    Expectation bonusChance;
    std::uint64_t total = 0;
    Expectation totalChance;
    std::uint64_t gap = 0;
    double gapChance = 1;
};

struct CountTest {
    double statistic = 0;  // corrected
    int df = 0;
    double p = 1;
    int beyondTwo = 0;  // numbers whose count lies beyond 2 standard deviations
};

struct PairRow {
    int a = 0;
    int b = 0;
    std::uint64_t count = 0;
    Expectation chance;
    double p = 1;  // the exact two-sided chance of a count at least this far out
};

struct SharedRow {
    int numbers = 0;
    std::uint64_t observed = 0;
    double expected = 0;
};

// The most surprising of the figures weighed, with its own p and which way it is surprising.
struct Finding {
    std::string what;
    double p = 1;
    std::string direction;  // "too hot", "too even", ...
};

struct Verdict {
    bool beyondChance = false;
    int weighed = 0;          // how many figures were weighed
    std::uint64_t twins = 0;  // the fair twins they were weighed against; 0: Bonferroni
    // How often chance gives a figure as surprising as the most surprising one, all the
    // figures weighed together.
    double p = 1;
    Finding mostSurprising;
};

// One number of a pool beside what chance gives.
struct PoolNumber {
    int number = 0;
    std::uint64_t count = 0;
    Expectation chance;
    double p = 1;  // the exact two-sided chance of a count at least this far out
};

// The counts of one pool (the main numbers, an extra draw, or both from the same drum).
struct PoolFigures {
    std::string name;   // "main", the extra draw's name, "main+NAME"
    std::string label;  // as sentences name it: "regular", the extra's name, "total"
    std::string title;  // as a column heads it: "Regular", "Bonus", "Total"
    int draws = 0;      // how many of its numbers a drawing holds
    int low = 1;
    int high = 49;
    bool sameDrum = true;
    std::vector<PoolNumber> numbers;  // low to high
    CountTest test;

    int Size() const { return high - low + 1; }
};

struct HistoryFigures {
    DataFingerprint data;
    GameIdentity game;
    GameFormat format;
    std::vector<std::string> extraNames;  // the name of each extra draw
    std::vector<PoolFigures> pools;       // main, each extra draw, then main with the same drum's
    // The main numbers' gaps and their chances, index: number (0 unused).
    std::vector<std::uint64_t> gaps;
    std::vector<double> gapChances;
    // The 6/49 shape's own table, main, bonus and total side by side by number: filled for
    // 6/49 with one bonus only.
    std::vector<NumberRow> numbers;  // 1 to 49
    CountTest regular, bonus, total;
    std::vector<PairRow> pairs;  // a < b, in order
    std::uint64_t largestPair = 0;
    std::uint64_t smallestPair = 0;
    std::vector<SharedRow> shared;  // 3 to K numbers; none for more than 8 main numbers
    DrawingShapeTests shape;        // the drawings as wholes
    HistoryExtremes extremes;
    std::optional<TwinPercentiles> twins;
    Verdict verdict;
};

// The share of a normal distribution beyond 2 standard deviations either way.
inline constexpr double kBeyondTwoShare = 0.04550026389635842;

HistoryFigures BuildFigures(const HistoryStatistics& statistics);

// Whether the game is 6 of 49 with one bonus from the same drum, whose figures also go out
// under the keys and columns they always had.
bool IsSixOfFortyNineWithBonus(const GameFormat& format);

}  // namespace drawmark
