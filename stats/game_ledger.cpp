#include "stats/game_ledger.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace drawmark {

namespace {

constexpr int kMostN = 99;
constexpr int kMostK = 20;

struct ChooseTable {
    std::array<std::array<double, kMostK + 1>, kMostN + 1> c{};
    ChooseTable() {
        for (int n = 0; n <= kMostN; ++n) {
            c[static_cast<std::size_t>(n)][0] = 1;
            for (int k = 1; k <= kMostK; ++k) {
                c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    n == 0 ? 0
                           : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                                 c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
            }
        }
    }
};
const ChooseTable& Table() {
    static const ChooseTable table;
    return table;
}

// The sets of one size below this many are counted in a table of every possible set; a
// byte each while a count is small, so up to this many bytes.
constexpr double kDenseLimit = 64.0 * 1024 * 1024;

}  // namespace

double Choose(int n, int k) {
    if (k < 0 || n < 0 || k > n || k > kMostK || n > kMostN) {
        return 0;
    }
    return Table().c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

std::uint64_t ChooseExactly(int n, int k) {
    if (k < 0 || k > n) {
        return 0;
    }
    // Each partial product C(n-k+i, i) is whole, so the division is exact at every step.
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i) {
        c = c / static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(n - k + i) +
            c % static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(n - k + i) /
                static_cast<std::uint64_t>(i);
    }
    return c;
}

// How many earlier drawings held each set of one size; Add returns that count and adds one.
// The sets seen are held in a hashed table until they are many enough for a table of every
// possible set to be the smaller (a byte each, the rare counts beyond 255 aside), where such
// a table is small enough at all; so a short history takes little memory, and a long one no
// more than the table of every set, or, where that is too large, the sets it holds.
class GameLedger::Table {
  public:
    explicit Table(std::uint64_t sets) : sets_(sets) {}

    std::uint64_t Add(std::uint64_t rank) {
        if (small_.empty()) {
            const std::uint64_t before = seen_[rank]++;
            if (static_cast<double>(sets_) <= kDenseLimit && seen_.size() * 32 > sets_) {
                ToDense();
            }
            return before;
        }
        std::uint8_t& count = small_[static_cast<std::size_t>(rank)];
        if (count < 255) {
            return count++;
        }
        return 255 + seen_[rank]++;
    }

  private:
    void ToDense() {
        small_.assign(static_cast<std::size_t>(sets_), 0);
        std::unordered_map<std::uint64_t, std::uint64_t> beyond;
        for (const auto& [rank, count] : seen_) {
            small_[static_cast<std::size_t>(rank)] =
                static_cast<std::uint8_t>(std::min<std::uint64_t>(count, 255));
            if (count > 255) {
                beyond[rank] = count - 255;
            }
        }
        seen_ = std::move(beyond);
    }

    std::uint64_t sets_;
    std::vector<std::uint8_t> small_;  // empty while the sets are held in seen_
    std::unordered_map<std::uint64_t, std::uint64_t> seen_;
};

GameLedger::GameLedger(int mainCount, int highest) : mainCount_(mainCount), highest_(highest) {
    for (int k = 3; k <= mainCount_; ++k) {
        tables_.push_back(std::make_unique<Table>(ChooseExactly(highest_, k)));
        sharedPairs_.push_back(0);
    }
}

GameLedger::~GameLedger() = default;

void GameLedger::Add(std::span<const int> main) {
    sorted_.assign(main.begin(), main.end());
    std::sort(sorted_.begin(), sorted_.end());
    const unsigned subsets = 1U << mainCount_;
    for (unsigned mask = 0; mask < subsets; ++mask) {
        const int size = __builtin_popcount(mask);
        if (size < 3) {
            continue;
        }
        // The colex rank of the subset: a dense index from 0 to C(N, size) - 1.
        std::uint64_t rank = 0;
        int i = 0;
        for (int j = 0; j < mainCount_; ++j) {
            if ((mask >> j) & 1U) {
                ++i;
                rank += ChooseExactly(sorted_[static_cast<std::size_t>(j)] - 1, i);
            }
        }
        const auto at = static_cast<std::size_t>(size - 3);
        sharedPairs_[at] += tables_[at]->Add(rank);
    }
}

std::vector<std::uint64_t> GameLedger::Observed() const {
    // sharedPairs_[k] = sum over m >= k of C(m,k)·exactly[m]; solved from the top down.
    std::vector<std::uint64_t> exactly(sharedPairs_.size(), 0);
    for (int k = mainCount_; k >= 3; --k) {
        std::uint64_t value = sharedPairs_[static_cast<std::size_t>(k - 3)];
        for (int m = k + 1; m <= mainCount_; ++m) {
            value -= ChooseExactly(m, k) * exactly[static_cast<std::size_t>(m - 3)];
        }
        exactly[static_cast<std::size_t>(k - 3)] = value;
    }
    return exactly;
}

double ExpectedGameSharedPairs(std::uint64_t drawings, int mainCount, int highest, int shared) {
    const auto n = static_cast<double>(drawings);
    const double p = Choose(mainCount, shared) * Choose(highest - mainCount, mainCount - shared) /
                     Choose(highest, mainCount);
    return n * (n - 1) / 2 * p;
}

}  // namespace drawmark
