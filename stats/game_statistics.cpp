#include "stats/game_statistics.h"

#include <cmath>

#include "stats/incomplete_gamma.h"

namespace drawmark {

GameCounter::GameCounter(const GameFormat& format, std::vector<std::string> extraNames,
                         Ledger ledger)
    : shape_(format) {
    s_.format = format;
    s_.extraNames = std::move(extraNames);
    const int n = format.mainHigh;
    s_.pools.push_back({"main", format.mainCount, 1, n, true, {}});
    std::string combined = "main";
    int combinedDraws = format.mainCount;
    for (std::size_t d = 0; d < format.extras.size(); ++d) {
        const ExtraDraw& extra = format.extras[d];
        const bool same = extra.drum == ExtraDraw::Drum::Same;
        s_.pools.push_back(
            {s_.extraNames[d], extra.count, same ? 1 : extra.low, same ? n : extra.high, same, {}});
        if (same) {
            combined += "+" + s_.extraNames[d];
            combinedDraws += extra.count;
        }
    }
    if (combinedDraws > format.mainCount) {
        combined_ = s_.pools.size();
        s_.pools.push_back({combined, combinedDraws, 1, n, true, {}});
    }
    for (PoolCounts& pool : s_.pools) {
        pool.counts.assign(static_cast<std::size_t>(pool.Size()), 0);
    }
    lastSeen_.assign(static_cast<std::size_t>(n) + 1, 0);
    s_.pairs.assign(static_cast<std::size_t>((n + 1) * (n + 1)), 0);
    if (ledger == Ledger::Counted && format.mainCount <= kLedgerMostNumbers) {
        ledger_ = std::make_unique<GameLedger>(format.mainCount, n);
    }
    // Report D's own sets, the same drum's extras among them, where their ledger stays in
    // tables: 7 of 90 would hash every set of 6 of a million drawings.
    if (ledger == Ledger::Counted && combinedDraws > format.mainCount &&
        LedgerStaysTabled(combinedDraws, n)) {
        extrasLedger_ = std::make_unique<GameLedger>(combinedDraws, n);
        drawn_.reserve(static_cast<std::size_t>(combinedDraws));
    }
}

void GameCounter::Add(std::span<const int> main, std::span<const std::vector<int>> extras) {
    ++s_.drawings;
    const int n = s_.format.mainHigh;
    for (std::size_t i = 0; i < main.size(); ++i) {
        const auto a = static_cast<std::size_t>(main[i]);
        ++s_.pools[0].counts[a - 1];
        lastSeen_[a] = s_.drawings;
        for (std::size_t j = i + 1; j < main.size(); ++j) {
            const auto b = static_cast<std::size_t>(main[j]);
            ++s_.pairs[std::min(a, b) * static_cast<std::size_t>(n + 1) + std::max(a, b)];
        }
        if (combined_ != 0) {
            ++s_.pools[combined_].counts[a - 1];
        }
    }
    for (std::size_t d = 0; d < extras.size(); ++d) {
        PoolCounts& pool = s_.pools[d + 1];
        for (int number : extras[d]) {
            ++pool.counts[static_cast<std::size_t>(number - pool.low)];
            if (pool.sameDrum && combined_ != 0) {
                ++s_.pools[combined_].counts[static_cast<std::size_t>(number - 1)];
            }
        }
    }
    if (ledger_) {
        ledger_->Add(main);
    }
    if (extrasLedger_) {
        drawn_.assign(main.begin(), main.end());
        for (std::size_t d = 0; d < extras.size(); ++d) {
            if (s_.pools[d + 1].sameDrum) {
                drawn_.insert(drawn_.end(), extras[d].begin(), extras[d].end());
            }
        }
        extrasLedger_->Add(drawn_);
    }
    shape_.Add(main);
}

GameStatistics GameCounter::Finish() {
    s_.gaps.assign(lastSeen_.size(), 0);
    for (std::size_t k = 1; k < lastSeen_.size(); ++k) {
        s_.gaps[k] = s_.drawings - lastSeen_[k];
    }
    if (ledger_) {
        s_.shared = ledger_->Observed();
    }
    if (extrasLedger_) {
        s_.sharedWithExtras = extrasLedger_->Observed();
    }
    s_.shape = shape_.Finish();
    return std::move(s_);
}

Expectation PoolExpectation(const PoolCounts& pool, std::uint64_t count, std::uint64_t drawings) {
    return BinomialExpectation(count, drawings,
                               static_cast<double>(pool.draws) / static_cast<double>(pool.Size()));
}

double CorrectedChiSquare(std::span<const std::uint64_t> counts, std::uint64_t drawings,
                          int draws) {
    const auto size = static_cast<int>(counts.size());
    // In the order and form the 49-number tests have always taken, so that their figures
    // keep every digit.
    const double expected = static_cast<double>(drawings) * draws / size;
    if (expected <= 0) {
        return 0;
    }
    double sum = 0;
    for (std::uint64_t count : counts) {
        const double d = static_cast<double>(count) - expected;
        sum += d * d;
    }
    return sum / expected * (size - 1) / (size - draws);
}

PoolTest TestPool(const PoolCounts& pool, std::uint64_t drawings) {
    PoolTest test;
    test.df = pool.Size() - 1;
    if (drawings == 0) {
        return test;
    }
    test.statistic = CorrectedChiSquare(pool.counts, drawings, pool.draws);
    test.p = ChiSquareSurvivalAnyDf(test.statistic, test.df);
    return test;
}

double GameGapChance(const GameFormat& format, std::uint64_t gap) {
    const double stay = static_cast<double>(format.mainHigh - format.mainCount) / format.mainHigh;
    return std::pow(stay, static_cast<double>(gap));
}

double GamePairChance(const GameFormat& format) {
    const double k = format.mainCount;
    const double n = format.mainHigh;
    return k * (k - 1) / (n * (n - 1));
}

}  // namespace drawmark
