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

}  // namespace

double Choose(int n, int k) {
    if (k < 0 || n < 0 || k > n || k > kMostK || n > kMostN) {
        return 0;
    }
    return Table().c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

namespace {

// C(n, k) for the sets the ledger ranks: n up to 99, k up to 8, every one within 64 bits.
struct ExactTable {
    std::array<std::array<std::uint64_t, kLedgerMostNumbers + 1>, kMostN + 1> c{};
    ExactTable() {
        for (std::size_t n = 0; n <= kMostN; ++n) {
            c[n][0] = 1;
            for (std::size_t k = 1; k <= kLedgerMostNumbers; ++k) {
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
            }
        }
    }
};
const ExactTable& Exact() {
    static const ExactTable table;
    return table;
}

}  // namespace

std::uint64_t ChooseExactly(int n, int k) {
    if (k < 0 || k > n || n > kMostN || k > kLedgerMostNumbers) {
        return 0;
    }
    return Exact().c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// How many earlier drawings held each set of one size; Add returns that count and adds one.
// A table of every possible set where that is small (a byte each, the rare counts beyond 255
// aside; for whole drawings a bit each, the repeats aside); where it is larger, the sets seen
// are held in a hashed table until they are many enough for the table of every set to be
// the smaller, and where even that is too large, in the hashed table throughout. So a short
// history takes little memory, and a long one no more than the table of every set or, where
// that is too large, the sets it holds.
// Tables of every set up to these sizes: made at once, made once the sets seen are many,
// and the largest of whole drawings, a bit each.
constexpr double kAtOnceLimit = 4.0 * 1024 * 1024;
constexpr double kDenseLimit = 64.0 * 1024 * 1024;
constexpr double kBitsLimit = 1024.0 * 1024 * 1024;

class GameLedger::Table {
  public:
    Table(std::uint64_t sets, bool wholeDrawings) : sets_(sets), bits_(wholeDrawings) {
        if (static_cast<double>(sets_) <= kAtOnceLimit) {
            ToDense();
        }
    }

    std::uint64_t Add(std::uint64_t rank) {
        if (!dense_) {
            const std::uint64_t before = seen_[rank]++;
            if (static_cast<double>(sets_) <= (bits_ ? kBitsLimit : kDenseLimit) &&
                seen_.size() * (bits_ ? 256 : 32) > sets_) {
                ToDense();
            }
            return before;
        }
        if (bits_) {
            std::uint64_t& word = bitWords_[static_cast<std::size_t>(rank / 64)];
            const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
            if ((word & bit) == 0) {
                word |= bit;
                return 0;
            }
            return 1 + seen_[rank]++;
        }
        if (!wide_.empty()) {
            return wide_[static_cast<std::size_t>(rank)]++;
        }
        std::uint8_t& count = small_[static_cast<std::size_t>(rank)];
        if (count < 255) {
            return count++;
        }
        return 255 + seen_[rank]++;
    }

  private:
    void ToDense() {
        dense_ = true;
        std::unordered_map<std::uint64_t, std::uint64_t> beyond;
        if (bits_) {
            bitWords_.assign(static_cast<std::size_t>((sets_ + 63) / 64), 0);
            for (const auto& [rank, count] : seen_) {
                bitWords_[static_cast<std::size_t>(rank / 64)] |= std::uint64_t{1} << (rank % 64);
                if (count > 1) {
                    beyond[rank] = count - 1;
                }
            }
        } else if (static_cast<double>(sets_) <= kAtOnceLimit) {
            // Small enough for a whole count each: a set held by many drawings costs no lookup.
            wide_.assign(static_cast<std::size_t>(sets_), 0);
            for (const auto& [rank, count] : seen_) {
                wide_[static_cast<std::size_t>(rank)] = static_cast<std::uint32_t>(count);
            }
        } else {
            small_.assign(static_cast<std::size_t>(sets_), 0);
            for (const auto& [rank, count] : seen_) {
                small_[static_cast<std::size_t>(rank)] =
                    static_cast<std::uint8_t>(std::min<std::uint64_t>(count, 255));
                if (count > 255) {
                    beyond[rank] = count - 255;
                }
            }
        }
        seen_ = std::move(beyond);
    }

    std::uint64_t sets_;
    bool bits_;  // whole drawings: most come once, so a bit each
    bool dense_ = false;
    std::vector<std::uint32_t> wide_;
    std::vector<std::uint8_t> small_;
    std::vector<std::uint64_t> bitWords_;
    // The sets seen while the table is not dense; then the counts beyond what it holds.
    std::unordered_map<std::uint64_t, std::uint64_t> seen_;
};

GameLedger::GameLedger(int mainCount, int highest) : mainCount_(mainCount), highest_(highest) {
    for (int k = 3; k <= mainCount_; ++k) {
        tables_.push_back(std::make_unique<Table>(ChooseExactly(highest_, k), k == mainCount_));
        sharedPairs_.push_back(0);
    }
}

GameLedger::~GameLedger() = default;

void GameLedger::Add(std::span<const int> main) {
    sorted_.assign(main.begin(), main.end());
    std::sort(sorted_.begin(), sorted_.end());
    const ExactTable& choose = Exact();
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
                rank += choose.c[static_cast<std::size_t>(sorted_[static_cast<std::size_t>(j)] - 1)]
                                [static_cast<std::size_t>(i)];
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

bool LedgerStaysTabled(int size, int highest) {
    if (size > kLedgerMostNumbers || highest > kMostN) {
        return false;
    }
    for (int k = 3; k < size; ++k) {
        if (static_cast<double>(ChooseExactly(highest, k)) > kDenseLimit) {
            return false;
        }
    }
    return static_cast<double>(ChooseExactly(highest, size)) <= kBitsLimit;
}

double ExpectedGameSharedPairs(std::uint64_t drawings, int mainCount, int highest, int shared) {
    const auto n = static_cast<double>(drawings);
    const double p = Choose(mainCount, shared) * Choose(highest - mainCount, mainCount - shared) /
                     Choose(highest, mainCount);
    return n * (n - 1) / 2 * p;
}

}  // namespace drawmark
