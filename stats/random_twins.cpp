#include "stats/random_twins.h"

#include <algorithm>
#include <numeric>
#include <thread>
#include <utility>

#include "stats/game_statistics.h"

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
    : urn_(static_cast<std::size_t>(highest)) {
    for (std::uint64_t& word : state_) {
        word = SplitMix(seed);
    }
    std::iota(urn_.begin(), urn_.end(), 1);
}

// xoshiro256**.
std::uint64_t TwinGenerator::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

// Uniform in [0, bound) without bias: Lemire's multiply and reject.
std::uint32_t TwinGenerator::Below(std::uint32_t bound) {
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
        const std::uint32_t j = i + Below(size - i);
        std::swap(urn_[i], urn_[j]);
    }
    return urn_.data();
}

std::array<int, 6> TwinGenerator::DrawRegular() {
    const int* drawn = DrawMain(6);
    std::array<int, 6> regular{};
    std::copy(drawn, drawn + 6, regular.begin());
    return regular;
}

HistoryExtremes TwinGenerator::TwinExtremes(std::uint64_t drawings, int mainCount) {
    const auto n = static_cast<int>(urn_.size());
    const auto stride = static_cast<std::size_t>(n + 1);
    std::vector<std::uint64_t> counts(stride, 0);
    std::vector<std::uint64_t> lastSeen(stride, 0);
    // Pair counts at [smaller * (N + 1) + larger]: no sort of the drawn numbers needed.
    std::vector<std::uint32_t> pairs(stride * stride, 0);
    for (std::uint64_t d = 1; d <= drawings; ++d) {
        const int* main = DrawMain(mainCount);
        for (int i = 0; i < mainCount; ++i) {
            const auto a = static_cast<std::size_t>(main[i]);
            ++counts[a];
            lastSeen[a] = d;
            for (int j = i + 1; j < mainCount; ++j) {
                const auto b = static_cast<std::size_t>(main[j]);
                ++pairs[std::min(a, b) * stride + std::max(a, b)];
            }
        }
    }
    HistoryExtremes e;
    e.coldest = drawings;
    for (std::size_t k = 1; k < stride; ++k) {
        e.hottest = std::max(e.hottest, counts[k]);
        e.coldest = std::min(e.coldest, counts[k]);
        e.longestGap = std::max(e.longestGap, drawings - lastSeen[k]);
    }
    e.largestPair = *std::max_element(pairs.begin(), pairs.end());
    e.chiSquare =
        CorrectedChiSquare(std::span<const std::uint64_t>(counts).subspan(1), drawings, mainCount);
    return e;
}

std::uint64_t TwinSeed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t x = seed ^ (index * 0xd1342543de82ef95ULL + 0x632be59bd9b4e019ULL);
    return SplitMix(x);
}

namespace {

// The below and equal counts of every figure over a run of twins.
struct Tallies {
    Tally hottest, coldest, chiSquare, longestGap, largestPair;

    void Add(const Tallies& other) {
        for (auto [mine, theirs] :
             {std::pair{&hottest, &other.hottest}, std::pair{&coldest, &other.coldest},
              std::pair{&chiSquare, &other.chiSquare}, std::pair{&longestGap, &other.longestGap},
              std::pair{&largestPair, &other.largestPair}}) {
            mine->below += theirs->below;
            mine->equal += theirs->equal;
        }
    }
};

Tallies TallyTwins(const HistoryExtremes& real, std::uint64_t drawings, std::uint64_t first,
                   std::uint64_t last, std::uint64_t seed, const GameFormat& game) {
    Tallies t;
    for (std::uint64_t index = first; index < last; ++index) {
        TwinGenerator generator(TwinSeed(seed, index), game.mainHigh);
        const HistoryExtremes twin = generator.TwinExtremes(drawings, game.mainCount);
        t.hottest.Add(twin.hottest, real.hottest);
        t.coldest.Add(twin.coldest, real.coldest);
        t.chiSquare.Add(twin.chiSquare, real.chiSquare);
        t.longestGap.Add(twin.longestGap, real.longestGap);
        t.largestPair.Add(twin.largestPair, real.largestPair);
    }
    return t;
}

}  // namespace

TwinPercentiles CompareWithTwins(const HistoryExtremes& real, std::uint64_t drawings,
                                 std::uint64_t twins, std::uint64_t seed, const GameFormat& game,
                                 unsigned threads) {
    const std::uint64_t parts = std::max<std::uint64_t>(1, std::min<std::uint64_t>(threads, twins));
    std::vector<Tallies> tallies(static_cast<std::size_t>(parts));
    std::vector<std::thread> workers;
    for (std::uint64_t part = 0; part < parts; ++part) {
        const std::uint64_t first = twins * part / parts;
        const std::uint64_t last = twins * (part + 1) / parts;
        Tallies& into = tallies[static_cast<std::size_t>(part)];
        if (part + 1 == parts) {
            into = TallyTwins(real, drawings, first, last, seed, game);  // on this thread
        } else {
            workers.emplace_back(
                [&, first, last] { into = TallyTwins(real, drawings, first, last, seed, game); });
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Whole counts summed: the same whatever the order the parts finished in.
    Tallies all;
    for (const Tallies& part : tallies) {
        all.Add(part);
    }
    TwinPercentiles p;
    p.count = twins;
    p.seed = seed;
    p.hottest = all.hottest.Percent(twins);
    p.coldest = all.coldest.Percent(twins);
    p.chiSquare = all.chiSquare.Percent(twins);
    p.longestGap = all.longestGap.Percent(twins);
    p.largestPair = all.largestPair.Percent(twins);
    return p;
}

}  // namespace drawmark
