#include "stats/drawing_shape_chances.h"

#include <algorithm>
#include <climits>

#include "stats/game_ledger.h"

namespace drawmark {

namespace {

// Drawing K of N where `marked` of the N are of a kind: the chance of r of that kind.
FigureChances Hypergeometric(int marked, int mainCount, int highest) {
    FigureChances figure;
    const double all = Choose(highest, mainCount);
    for (int r = 0; r <= mainCount; ++r) {
        figure.chances.push_back(Choose(marked, r) * Choose(highest - marked, mainCount - r) / all);
    }
    return figure;
}

}  // namespace

FigureChances MinimumDistanceChances(const GameFormat& game) {
    const int k = game.mainCount;
    const int n = game.mainHigh;
    FigureChances figure;
    figure.first = 1;
    if (k < 2) {
        return figure;
    }
    const double all = Choose(n, k);
    const auto atLeast = [&](int d) { return Choose(n - (d - 1) * (k - 1), k) / all; };
    for (int d = 1; d <= (n - 1) / (k - 1); ++d) {
        figure.chances.push_back(atLeast(d) - atLeast(d + 1));
    }
    return figure;
}

int MinimumDistance(std::span<const int> main) {
    std::vector<int> sorted(main.begin(), main.end());
    std::sort(sorted.begin(), sorted.end());
    int least = INT_MAX;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        least = std::min(least, sorted[i] - sorted[i - 1]);
    }
    return least;
}

FigureChances OddCountChances(const GameFormat& game) {
    return Hypergeometric((game.mainHigh + 1) / 2, game.mainCount, game.mainHigh);
}

int OddCount(std::span<const int> main) {
    return static_cast<int>(std::count_if(main.begin(), main.end(), [](int v) { return v % 2; }));
}

int HighestLowNumber(const GameFormat& game) {
    return game.mainHigh / 2;
}

FigureChances LowCountChances(const GameFormat& game) {
    return Hypergeometric(HighestLowNumber(game), game.mainCount, game.mainHigh);
}

int LowCount(const GameFormat& game, std::span<const int> main) {
    const int highestLow = HighestLowNumber(game);
    return static_cast<int>(
        std::count_if(main.begin(), main.end(), [&](int v) { return v <= highestLow; }));
}

FigureChances RepeatChances(const GameFormat& game) {
    return Hypergeometric(game.mainCount, game.mainCount, game.mainHigh);
}

int SharedCount(std::span<const int> main, std::span<const int> before) {
    return static_cast<int>(std::count_if(main.begin(), main.end(), [&](int v) {
        return std::find(before.begin(), before.end(), v) != before.end();
    }));
}

}  // namespace drawmark
