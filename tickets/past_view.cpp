#include "tickets/past_view.h"

#include <algorithm>

namespace drawmark {

PoolPast::PoolPast(int low, int high, int draws, std::uint64_t window)
    : low_(low),
      size_(high - low + 1),
      draws_(draws),
      window_(window),
      counts_(static_cast<std::size_t>(size_), 0),
      pairs_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0),
      rowMost_(static_cast<std::size_t>(size_), 0),
      lastSeen_(static_cast<std::size_t>(size_), 0),
      ring_(static_cast<std::size_t>(window) * static_cast<std::size_t>(draws), 0) {}

std::span<const int> PoolPast::Back(std::uint64_t back) const {
    const std::uint64_t slot = (seen_ - back) % window_;
    return std::span<const int>(ring_).subspan(
        static_cast<std::size_t>(slot) * static_cast<std::size_t>(draws_),
        static_cast<std::size_t>(draws_));
}

std::pair<int, int> PoolPast::MostFrequentPair() const {
    const auto size = static_cast<std::size_t>(size_);
    const auto last = rowMost_.begin() + static_cast<long>(size - 1);  // the last row has none
    const std::size_t a =
        static_cast<std::size_t>(std::max_element(rowMost_.begin(), last) - rowMost_.begin());
    const auto row = pairs_.begin() + static_cast<long>(a * size);
    const auto b =
        std::find(row + static_cast<long>(a + 1), row + static_cast<long>(size), rowMost_[a]) - row;
    return {low_ + static_cast<int>(a), low_ + static_cast<int>(b)};
}

void PoolPast::Add(std::span<const int> numbers) {
    const auto draws = static_cast<std::size_t>(draws_);
    const auto size = static_cast<std::size_t>(size_);
    int* slot = ring_.data() + static_cast<std::size_t>(seen_ % window_) * draws;
    // The drawing that leaves the window takes its counts with it.
    if (seen_ >= window_) {
        for (std::size_t i = 0; i < draws; ++i) {
            const std::size_t a = Index(slot[i]);
            --counts_[a];
            for (std::size_t j = i + 1; j < draws; ++j) {
                const std::size_t b = Index(slot[j]);
                const std::uint32_t was = pairs_[a * size + b]--;
                --pairs_[b * size + a];
                if (was == rowMost_[a]) {
                    rowMost_[a] =
                        *std::max_element(pairs_.begin() + static_cast<long>(a * size + a + 1),
                                          pairs_.begin() + static_cast<long>((a + 1) * size));
                }
            }
        }
    }
    std::copy(numbers.begin(), numbers.end(), slot);
    std::sort(slot, slot + draws);
    ++seen_;
    for (std::size_t i = 0; i < draws; ++i) {
        const std::size_t a = Index(slot[i]);
        ++counts_[a];
        lastSeen_[a] = seen_;
        for (std::size_t j = i + 1; j < draws; ++j) {
            const std::size_t b = Index(slot[j]);
            rowMost_[a] = std::max(rowMost_[a], ++pairs_[a * size + b]);
            ++pairs_[b * size + a];
        }
    }
}

PastView::PastView(const GameFormat& game, std::uint64_t window) : game_(game) {
    pools_.emplace_back(1, game.mainHigh, game.mainCount, window);
    extraOf_.push_back(0);
    for (std::size_t e = 0; e < game.extras.size(); ++e) {
        const ExtraDraw& extra = game.extras[e];
        if (extra.drum == ExtraDraw::Drum::Own) {
            pools_.emplace_back(extra.low, extra.high, extra.count, window);
            extraOf_.push_back(e);
        }
    }
}

void PastWalker::Add(std::span<const int> main, std::span<const std::vector<int>> extras) {
    view_.pools_[0].Add(main);
    for (std::size_t p = 1; p < view_.pools_.size(); ++p) {
        view_.pools_[p].Add(extras[view_.extraOf_[p]]);
    }
    ++view_.drawings_;
}

}  // namespace drawmark
