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
      rowStale_(static_cast<std::size_t>(size_), 0),
      lastSeen_(static_cast<std::size_t>(size_), 0),
      byCount_(static_cast<std::size_t>(size_)),
      byCountKey_(static_cast<std::size_t>(size_)),
      countPlace_(static_cast<std::size_t>(size_)),
      gapNext_(static_cast<std::size_t>(size_) + 1),
      gapPrev_(static_cast<std::size_t>(size_) + 1),
      ring_(static_cast<std::size_t>(window) * static_cast<std::size_t>(draws), 0) {
    // Nothing drawn yet: every count 0, every gap the same, so the smaller number first. The
    // list by gap runs round from its end, index size.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(size_); ++i) {
        gapNext_[i] = i == static_cast<std::size_t>(size_) ? 0 : i + 1;
        gapPrev_[i] = i == 0 ? static_cast<std::size_t>(size_) : i - 1;
    }
    for (int i = 0; i < size_; ++i) {
        byCount_[static_cast<std::size_t>(i)] = low + i;
        countPlace_[static_cast<std::size_t>(i)] = static_cast<std::size_t>(i);
        byCountKey_[static_cast<std::size_t>(i)] = CountKey(low + i);
    }
}

// A number's place by count as one value: its count above its place from the top of the
// drum, so that a larger key ranks first and a tie goes to the smaller number.
std::uint64_t PoolPast::CountKey(int number) const {
    return static_cast<std::uint64_t>(Count(number)) << 8 |
           static_cast<std::uint64_t>(255 - static_cast<int>(Index(number)));
}

// Rise and Fall work on locals, so that their writes are not taken to change the members.
void PoolPast::Rise(int number) {
    const std::uint64_t key = CountKey(number);
    const int low = low_;
    int* const numbers = byCount_.data();
    std::uint64_t* const keys = byCountKey_.data();
    std::size_t* const place = countPlace_.data();
    std::size_t at = place[number - low];
    while (at > 0 && keys[at - 1] < key) {
        numbers[at] = numbers[at - 1];
        keys[at] = keys[at - 1];
        place[numbers[at] - low] = at;
        --at;
    }
    numbers[at] = number;
    keys[at] = key;
    place[number - low] = at;
}

void PoolPast::Fall(int number) {
    const std::uint64_t key = CountKey(number);
    const int low = low_;
    const std::size_t last = byCount_.size() - 1;
    int* const numbers = byCount_.data();
    std::uint64_t* const keys = byCountKey_.data();
    std::size_t* const place = countPlace_.data();
    std::size_t at = place[number - low];
    while (at < last && keys[at + 1] > key) {
        numbers[at] = numbers[at + 1];
        keys[at] = keys[at + 1];
        place[numbers[at] - low] = at;
        ++at;
    }
    numbers[at] = number;
    keys[at] = key;
    place[number - low] = at;
}

void PoolPast::LongestGaps(std::size_t count, std::vector<int>& into) const {
    into.clear();
    const auto end = static_cast<std::size_t>(size_);
    for (std::size_t at = gapNext_[end]; at != end && into.size() < count; at = gapNext_[at]) {
        into.push_back(low_ + static_cast<int>(at));
    }
}

std::span<const int> PoolPast::Back(std::uint64_t back) const {
    const std::uint64_t slot = (seen_ - back) % window_;
    return std::span<const int>(ring_).subspan(
        static_cast<std::size_t>(slot) * static_cast<std::size_t>(draws_),
        static_cast<std::size_t>(draws_));
}

std::pair<int, int> PoolPast::MostFrequentPair() const {
    const auto size = static_cast<std::size_t>(size_);
    for (std::size_t a = 0; a + 1 < size; ++a) {
        if (rowStale_[a] != 0) {
            const std::uint32_t* const row = pairs_.data() + a * size;
            std::uint32_t most = 0;
            for (std::size_t b = a + 1; b < size; ++b) {
                most = std::max(most, row[b]);
            }
            rowMost_[a] = most;
            rowStale_[a] = 0;
        }
    }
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
            Fall(slot[i]);
            for (std::size_t j = i + 1; j < draws; ++j) {
                const std::size_t b = Index(slot[j]);
                // The row's largest may have gone: it is looked for again when asked.
                rowStale_[a] |= pairs_[a * size + b]-- == rowMost_[a] ? 1 : 0;
                --pairs_[b * size + a];
            }
        }
    }
    std::copy(numbers.begin(), numbers.end(), slot);
    std::sort(slot, slot + draws);
    ++seen_;
    // The numbers just drawn have the shortest gaps, 0 all, so they go last, smaller first;
    // the others keep their order.
    const std::size_t end = size;  // the list's head and tail
    for (std::size_t i = 0; i < draws; ++i) {
        const std::size_t a = Index(slot[i]);
        lastSeen_[a] = seen_;
        gapNext_[gapPrev_[a]] = gapNext_[a];
        gapPrev_[gapNext_[a]] = gapPrev_[a];
        gapPrev_[a] = gapPrev_[end];
        gapNext_[a] = end;
        gapNext_[gapPrev_[end]] = a;
        gapPrev_[end] = a;
    }
    for (std::size_t i = 0; i < draws; ++i) {
        const std::size_t a = Index(slot[i]);
        ++counts_[a];
        Rise(slot[i]);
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
