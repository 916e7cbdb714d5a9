#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/expectation.h"
#include "stats/history_statistics.h"
#include "stats/label_dependence.h"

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
    // Numbers whose count lies outside the central 95 % (exact two-sided p below 0.05), and
    // how many chance puts there.
    int outside95 = 0;
    double outside95Chance = 0;
};

// Whether the main numbers' counts depend on the machine, or on the ball set.
struct LabelDependence {
    bool named = false;  // the history names them
    LabelTest test;      // tested with two labels or more

    bool Tested() const { return named && test.labels.size() > 1; }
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
    std::string chart;      // the page's chart that shows it, empty for none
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
    bool underFive = false;  // each count expects fewer than 5: its z is a poor guide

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
    // The chi-square of all pair counts; its p (both ways) only from the twins, as its curve
    // is not the chi-square's.
    struct {
        double statistic = 0;
        std::optional<double> p;
        std::string direction;
    } pairsAsAWhole;
    int pairsOutside95 = 0;  // pairs whose count lies outside the central 95 %
    double pairsOutside95Chance = 0;
    bool pairsUnderFive = false;
    std::vector<SharedRow> shared;  // 3 to K numbers; none for more than 8 main numbers
    // The sets report D compares: main and same-drum extras together, 3 to K+E numbers;
    // none without such extras or for more than 8 numbers.
    std::vector<SharedRow> sharedWithExtras;
    DrawingShapeTests shape;  // the drawings as wholes
    LabelDependence machines, ballSets;
    HistoryExtremes extremes;
    std::optional<TwinPercentiles> twins;
    Verdict verdict;
};

HistoryFigures BuildFigures(const HistoryStatistics& statistics);

// Whether the game is 6 of 49 with one bonus from the same drum, whose figures also go out
// under the keys and columns they always had.
bool IsSixOfFortyNineWithBonus(const GameFormat& format);

}  // namespace drawmark
