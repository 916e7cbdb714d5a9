#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "stats/game_statistics.h"
#include "stats/history_measures.h"

namespace drawmark {

// The figures the verdict weighs together, each computed the same way on the real history
// and on every twin.
enum class FigureTail { Upper, Lower, TwoSided };

// A figure's value on one history: a chi-square statistic with its df where its chance is
// read from the chi-square distribution, else a whole number ranked among the twins'.
struct FigureValue {
    double statistic = 0;
    int df = 0;
    std::uint64_t rank = 0;
};

struct VerdictFigure {
    std::string name;  // in plain words: "the bonus counts' chi-square"
    FigureTail tail = FigureTail::Upper;
    bool analytic = false;       // its chance from the chi-square distribution, not the twins
    const char* upperWord = "";  // the direction of a surprise on the high side
    const char* lowerWord = "";
    std::function<FigureValue(const HistoryMeasures&)> measure;
    // The page's chart that shows it ("counts-regular", "pairs", "odd"...); empty for none.
    std::string chart;
};

// Every figure of the game's history: each pool's chi-square, hottest and coldest count; the
// longest gap; the largest and smallest pair count; the pairs as a whole; each test of the
// drawings as wholes the real history has. One more figure is one more entry here.
// With labels, the counts by machine and by ball set too.
std::vector<VerdictFigure> VerdictFigures(const GameStatistics& real, const ShapePlan& plan,
                                          const HistoryLabels& labels = {});

// The chance on the surprising side of a chi-square of df degrees of freedom, two-sided:
// min(1, 2·min(lower, upper)); upper says whether the upper tail is the smaller.
struct TwoSidedChance {
    double p = 1;
    bool upper = true;
};
TwoSidedChance ChiSquareTwoSided(double statistic, int df);

// The most surprising figure of the real history and how often chance gives one as
// surprising among all the figures weighed.
// One figure's own chance on the real history, and which way it lies.
struct FigureChance {
    std::string name;
    double p = 1;
    std::string direction;
};

// The name of the figure of the pairs as a whole, whose p only the twins give.
inline constexpr const char* kPairsAsAWhole = "the pairs as a whole";

struct FigureWeighing {
    int figures = 0;                 // how many were weighed
    std::uint64_t twins = 0;         // 0: Bonferroni over the analytic figures
    double p = 1;                    // the verdict's
    std::string name;                // the most surprising figure
    double figureP = 1;              // its own p
    std::string direction;           // "too hot", "too even", ...
    std::string chart;               // the page's chart of it, as VerdictFigure::chart
    std::vector<FigureChance> each;  // every figure weighed, in the order of the list
};

// Below this a figure is beyond chance, all the figures weighed together.
inline constexpr double kVerdictLevel = 0.01;

// What the weighing needs of one twin: the whole numbers of its ranked figures, in the
// order of the figures, and the least p of its analytic ones (1 for none).
// Made whole for all the twins first, so that each thread writes its own twins in place.
struct TwinScores {
    TwinScores(std::span<const VerdictFigure> figures, std::uint64_t twins);
    void Set(std::uint64_t twin, std::span<const VerdictFigure> figures,
             const HistoryMeasures& measures);
    std::uint64_t Twins() const { return leastAnalytic.size(); }

    std::size_t ranked = 0;             // ranked figures a twin
    std::vector<std::uint64_t> values;  // ranked values, twin after twin
    std::vector<double> leastAnalytic;  // one a twin
};

// Westfall and Young's min-p: every history (the real one, each twin) has the least p of
// its figures; the verdict's p is the share of twins whose least p is at most the real one's,
// the real history counted as one more twin. A ranked figure's p on the real history is
// (1 + twins at least as extreme)/(K + 1), on a twin its rank among the other K - 1 twins,
// (1 + those at least as extreme)/K.
FigureWeighing WeighWithTwins(std::span<const VerdictFigure> figures, const HistoryMeasures& real,
                              const TwinScores& twins);

// Without twins: the analytic figures only, min(1, m·p_min) (Bonferroni).
FigureWeighing WeighWithoutTwins(std::span<const VerdictFigure> figures,
                                 const HistoryMeasures& real);

// The verdict of a counted history without twins.
FigureWeighing WeighWithoutTwins(const GameStatistics& real);

}  // namespace drawmark
