#include "stats/random_twins.h"

#include <algorithm>
#include <numeric>
#include <thread>
#include <utility>

#include "stats/twin_counter.h"

namespace drawmark {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Below and equal counts of one figure.
struct Tally {
    std::uint64_t below = 0;
    std::uint64_t equal = 0;
    template <typename T>
    void Add(T twin, T real) {
        below += twin < real ? 1 : 0;
        equal += twin == real ? 1 : 0;
    }
    double Percent(std::uint64_t count) const {
        return count == 0 ? 0
                          : 100.0 * (static_cast<double>(below) + static_cast<double>(equal) / 2) /
                                static_cast<double>(count);
    }
};

}  // namespace

TwinGenerator::TwinGenerator(std::uint64_t seed, int highest)
    : TwinGenerator(seed, GameFormat{6, highest, {}}) {}

TwinGenerator::TwinGenerator(std::uint64_t seed, const GameFormat& game)
    : urn_(static_cast<std::size_t>(game.mainHigh)) {
    for (std::uint64_t& word : main_.state) {
        word = SplitMix(seed);
    }
    // The next words of the same sequence: the main stream stays what it always was.
    for (std::uint64_t& word : extras_.state) {
        word = SplitMix(seed);
    }
    std::iota(urn_.begin(), urn_.end(), 1);
    for (const ExtraDraw& extra : game.extras) {
        std::vector<int> own;
        if (extra.drum == ExtraDraw::Drum::Own) {
            own.resize(static_cast<std::size_t>(extra.high - extra.low + 1));
            std::iota(own.begin(), own.end(), extra.low);
        }
        ownUrns_.push_back(std::move(own));
    }
    undo_.reserve(static_cast<std::size_t>(game.mainHigh));
}

// xoshiro256**.
std::uint64_t TwinGenerator::Stream::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

// Uniform in [0, bound) without bias: Lemire's multiply and reject.
std::uint32_t TwinGenerator::Stream::Below(std::uint32_t bound) {
    std::uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = (0U - bound) % bound;
        while (low < threshold) {
            m = (Next() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

const int* TwinGenerator::DrawMain(int count) {
    // The first places of a partial shuffle of the urn.
    const auto size = static_cast<std::uint32_t>(urn_.size());
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
        const std::uint32_t j = i + main_.Below(size - i);
        std::swap(urn_[i], urn_[j]);
    }
    return urn_.data();
}

void TwinGenerator::DrawExtras(const GameFormat& game, std::span<int> out) {
    const auto size = static_cast<std::uint32_t>(urn_.size());
    const auto first = static_cast<std::uint32_t>(game.mainCount);
    std::uint32_t place = first;
    std::size_t at = 0;
    undo_.clear();
    for (std::size_t d = 0; d < game.extras.size(); ++d) {
        const ExtraDraw& extra = game.extras[d];
        if (extra.drum == ExtraDraw::Drum::Same) {
            // The partial shuffle goes on past the main numbers.
            for (int c = 0; c < extra.count; ++c, ++place) {
                const std::uint32_t j = place + extras_.Below(size - place);
                std::swap(urn_[place], urn_[j]);
                undo_.push_back(j);
                out[at++] = urn_[place];
            }
            continue;
        }
        std::vector<int>& own = ownUrns_[d];
        const auto ownSize = static_cast<std::uint32_t>(own.size());
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(extra.count); ++i) {
            const std::uint32_t j = i + extras_.Below(ownSize - i);
            std::swap(own[i], own[j]);
            out[at++] = own[i];
        }
    }
    // Undone last first: the main urn is as DrawMain left it, so that the extras change
    // none of the main numbers after them.
    for (std::size_t i = undo_.size(); i-- > 0;) {
        std::swap(urn_[first + i], urn_[undo_[i]]);
    }
}

std::array<int, 6> TwinGenerator::DrawRegular() {
    const int* drawn = DrawMain(6);
    std::array<int, 6> regular{};
    std::copy(drawn, drawn + 6, regular.begin());
    return regular;
}

std::uint64_t TwinSeed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t x = seed ^ (index * 0xd1342543de82ef95ULL + 0x632be59bd9b4e019ULL);
    return SplitMix(x);
}

namespace {

// The below and equal counts of every extreme over a run of twins.
struct Run {
    Tally hottest, coldest, chiSquare, longestGap, largestPair;
};

struct Plan {
    const GameStatistics& real;
    HistoryLabels labels;
    ShapePlan shapes;
    std::vector<VerdictFigure> figures;
    HistoryMeasures measures;
};

// Twins first to last, each one's scores written in its place.
Run RunTwins(const Plan& plan, std::uint64_t first, std::uint64_t last, std::uint64_t seed,
             TwinScores& scores) {
    Run run;
    const GameStatistics& real = plan.real;
    const PoolMeasure& realMain = plan.measures.pools.front();
    TwinCounter counter(real.format, plan.shapes, plan.labels);
    for (std::uint64_t index = first; index < last; ++index) {
        TwinGenerator generator(TwinSeed(seed, index), real.format);
        const HistoryMeasures& twin = counter.Count(generator, real.drawings);
        const PoolMeasure& main = twin.pools.front();
        run.hottest.Add(main.hottest, realMain.hottest);
        run.coldest.Add(main.coldest, realMain.coldest);
        // Same n and pool: the order of Σ count² is the order of the chi-squares.
        run.chiSquare.Add(main.sumOfSquares, realMain.sumOfSquares);
        run.longestGap.Add(twin.longestGap, plan.measures.longestGap);
        run.largestPair.Add(twin.largestPair, plan.measures.largestPair);
        scores.Set(index, plan.figures, twin);
    }
    return run;
}

}  // namespace

TwinComparison CompareWithTwins(const TwinInput& input, std::uint64_t twins, std::uint64_t seed,
                                unsigned threads) {
    Plan plan{input.real, input.labels, PlanShapes(input.real.shape), {}, {}};
    plan.figures = VerdictFigures(plan.real, plan.shapes, plan.labels);
    plan.measures = MeasureHistory(plan.real, plan.shapes, plan.labels);
    const std::uint64_t parts = std::max<std::uint64_t>(1, std::min<std::uint64_t>(threads, twins));
    std::vector<Run> runs(static_cast<std::size_t>(parts));
    TwinScores scores(plan.figures, twins);
    std::vector<std::thread> workers;
    for (std::uint64_t part = 0; part < parts; ++part) {
        const std::uint64_t first = twins * part / parts;
        const std::uint64_t last = twins * (part + 1) / parts;
        Run& into = runs[static_cast<std::size_t>(part)];
        if (part + 1 == parts) {
            into = RunTwins(plan, first, last, seed, scores);  // on this thread
        } else {
            workers.emplace_back(
                [&, first, last] { into = RunTwins(plan, first, last, seed, scores); });
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Whole counts summed, and the twins' scores in the order of their index: the same
    // whatever the order the parts finished in.
    Run all;
    for (Run& part : runs) {
        for (auto [mine, theirs] :
             {std::pair{&all.hottest, &part.hottest}, std::pair{&all.coldest, &part.coldest},
              std::pair{&all.chiSquare, &part.chiSquare},
              std::pair{&all.longestGap, &part.longestGap},
              std::pair{&all.largestPair, &part.largestPair}}) {
            mine->below += theirs->below;
            mine->equal += theirs->equal;
        }
    }
    TwinComparison c;
    TwinPercentiles& p = c.percentiles;
    p.count = twins;
    p.seed = seed;
    p.hottest = all.hottest.Percent(twins);
    p.coldest = all.coldest.Percent(twins);
    p.chiSquare = all.chiSquare.Percent(twins);
    p.longestGap = all.longestGap.Percent(twins);
    p.largestPair = all.largestPair.Percent(twins);
    c.weighing = WeighWithTwins(plan.figures, plan.measures, scores);
    return c;
}

}  // namespace drawmark
