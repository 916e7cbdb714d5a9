#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/history_statistics.h"
#include "stats/number_counts.h"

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
};

struct SharedRow {
    int numbers = 0;
    std::uint64_t observed = 0;
    double expected = 0;
};

// One figure the verdict weighs, with the chance of a value at least as surprising.
struct Finding {
    std::string what;
    double p = 1;
    // The chance that at least one of all the figures weighed is that surprising.
    double anyOfThem = 1;
};

struct Verdict {
    bool beyondChance = false;
    int weighed = 0;
    std::vector<Finding> findings;  // those beyond chance; else only the least likely one
};

struct HistoryFigures {
    DataFingerprint data;
    std::vector<NumberRow> numbers;  // 1 to 49
    CountTest regular, bonus, total;
    std::vector<PairRow> pairs;  // a < b, in order
    std::uint64_t largestPair = 0;
    std::uint64_t smallestPair = 0;
    std::array<SharedRow, kSharedKinds> shared{};
    HistoryExtremes extremes;
    std::optional<TwinPercentiles> twins;
    Verdict verdict;
};

// The share of a normal distribution beyond 2 standard deviations either way.
inline constexpr double kBeyondTwoShare = 0.04550026389635842;
// A finding is beyond chance when all the figures weighed would give one as surprising
// less often than this.
inline constexpr double kVerdictLevel = 0.01;

HistoryFigures BuildFigures(const HistoryStatistics& statistics);

}  // namespace drawmark
