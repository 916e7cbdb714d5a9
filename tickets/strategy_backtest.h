#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/chosen_drawings.h"
#include "stats/merged_chi_square.h"
#include "tickets/match_classes.h"
#include "tickets/strategies.h"

namespace drawmark {

// How a backtest walks: after the first window drawings, each strategy chooses its tickets
// from the drawings before, then the drawing is matched.
struct BacktestSettings {
    std::uint64_t window = 100;
    int tickets = 1;  // a drawing, for every strategy but fixed
    std::uint64_t seed = 1;
    std::uint64_t twins = 1000;
    unsigned threads = 1;
};

// The mean of the main numbers matched per ticket against chance's K²/N, with the exact
// standard deviation of the tickets actually chosen.
struct MeanMatches {
    double mean = 0;
    double expected = 0;
    double sd = 0;  // of the mean
    double z = 0;
    double p = 1;  // two-sided, from the normal curve
};

// The totals a walk keeps of one strategy, whole numbers all, so that a twin's figures are
// the same on every thread.
struct StrategyTally {
    std::uint64_t drawings = 0;
    std::uint64_t tickets = 0;  // tickets matched, all drawings together
    std::uint64_t matches = 0;  // main numbers matched, all tickets together
    // Over the drawings, the sum of the squares of how many of that drawing's tickets hold
    // each number: the variance of the matches follows from it.
    std::uint64_t squares = 0;
    int ticketsPerDrawing = 1;
};

// The mean matches of a tally, for a game of K main numbers from 1..N.
MeanMatches MeanMatchesOf(const StrategyTally& tally, int k, int n);

// What one strategy gave over the walk.
struct StrategyResult {
    std::string name;
    int ticketsPerDrawing = 1;
    std::uint64_t drawings = 0;
    std::vector<std::uint64_t> observed;  // one for each class of the figures' classes
    std::vector<double> expected;         // n·P(class), n the tickets matched
    MeanMatches mean;
    std::optional<CategoryTest> test;  // the classes' chi-square; none when too few
    // After each drawing matched: the main numbers matched so far less their expectation,
    // and the exact standard deviation of that under chance.
    std::vector<double> path;
    std::vector<double> pathSd;
};

// The most surprising strategy (the smallest p), and the share of fair twin histories of the
// same length on which the most surprising of the same strategies is at least as surprising.
struct BestStrategy {
    std::string name;
    double p = 1;
    double correctedP = 1;  // (1 + twins at least as surprising) / (twins + 1)
    std::uint64_t twins = 0;
    std::uint64_t atLeastAsSurprising = 0;
    std::uint64_t seed = 1;
};

struct BacktestFigures {
    GameFormat format;
    std::vector<std::string> extraNames;
    GameIdentity game;
    DataFingerprint data;
    std::uint64_t window = 0;
    int ticketsPerDrawing = 1;
    std::vector<ClassChance> classes;  // the game's, lowest first
    std::vector<StrategyResult> strategies;
    BestStrategy best;
};

// The tickets every strategy chose at every drawing matched, in order: for tests that hold
// them against tickets worked from the drawings before.
using ChosenByStrategy = std::vector<std::vector<std::vector<Ticket>>>;

// The walk forward over the chosen drawings (more than settings.window of them), then the
// twins. chosen, when given, receives every ticket chosen.
BacktestFigures RunBacktest(const ChosenDrawings& drawings,
                            const std::vector<NamedStrategy>& strategies,
                            const BacktestSettings& settings, ChosenByStrategy* chosen = nullptr);

// The smallest p of the strategies over one fair twin history of that many drawings, drawn
// by TwinGenerator(TwinSeed(seed, index)); random draws its own stream of the twin.
double TwinSmallestP(const GameFormat& format, const std::vector<NamedStrategy>& strategies,
                     const BacktestSettings& settings, std::uint64_t drawings, std::uint64_t index);

}  // namespace drawmark
