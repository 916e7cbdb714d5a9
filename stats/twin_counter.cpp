#include "stats/twin_counter.h"

#include <algorithm>

#include "stats/drawing_shape_chances.h"

namespace drawmark {

namespace {

PoolMeasure Measure(const std::uint64_t* counts, std::size_t size, std::uint64_t drawings,
                    int draws) {
    PoolMeasure m;
    m.df = static_cast<int>(size) - 1;
    m.coldest = drawings;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t count = counts[i];
        m.sumOfSquares += count * count;
        m.hottest = std::max(m.hottest, count);
        m.coldest = std::min(m.coldest, count);
    }
    m.statistic = PoolStatistic(m.sumOfSquares, drawings, static_cast<int>(size), draws);
    return m;
}

}  // namespace

TwinCounter::TwinCounter(const GameFormat& game, const ShapePlan& shapes,
                         const HistoryLabels& labels)
    : game_(game), shapes_(shapes), labels_(labels) {
    for (std::size_t kind = 0; kind < labels.size(); ++kind) {
        if (Weighed(labels[kind])) {
            tables_[kind].emplace(labels[kind]->labels.size(), game.mainHigh);
        }
    }
    const int n = game.mainHigh;
    const int k = game.mainCount;
    stride_ = static_cast<std::size_t>(n) + 1;
    main_.resize(stride_);
    last_.resize(stride_);
    pairs_.resize(stride_ * stride_);
    int extraNumbers = 0;
    for (const ExtraDraw& extra : game.extras) {
        extraNumbers += extra.count;
        extras_.emplace_back(static_cast<std::size_t>(extra.high - extra.low + 1));
    }
    extrasDrawn_.resize(static_cast<std::size_t>(extraNumbers));
    const auto values = static_cast<std::size_t>(k) + 1;
    distance_.resize(stride_);
    odd_.resize(values);
    low_.resize(values);
    sum_.resize(static_cast<std::size_t>(k * n) + 1);
    repeats_.resize(values);
    combined_.resize(stride_);
}

template <bool kOneWord>
void TwinCounter::CountDrawings(TwinGenerator& generator, std::uint64_t drawings) {
    const int k = game_.mainCount;
    const int n = game_.mainHigh;
    const int highestLow = HighestLowNumber(game_);
    const bool extras = !game_.extras.empty();
    // Number v is bit v - 1 of the drawing's word.
    std::uint64_t before = 0;
    // Wider games: a mark for each number of the drawing before, and the drawing sorted.
    std::vector<char> marked(kOneWord ? 0 : stride_, 0);
    std::vector<int> beforeNumbers;
    std::vector<int> sorted(static_cast<std::size_t>(k));
    for (std::uint64_t d = 1; d <= drawings; ++d) {
        const int* drawn = generator.DrawMain(k);
        std::uint64_t bits = 0;
        int sum = 0;
        // Counted number by number: no population count, which not every processor has.
        int odd = 0;
        int low = 0;
        int repeats = 0;
        for (int i = 0; i < k; ++i) {
            const int a = drawn[i];
            ++main_[static_cast<std::size_t>(a)];
            last_[static_cast<std::size_t>(a)] = d;
            for (int j = 0; j < i; ++j) {
                ++pairs_[static_cast<std::size_t>(drawn[j]) * stride_ +
                         static_cast<std::size_t>(a)];
            }
            sum += a;
            odd += a & 1;
            low += a <= highestLow ? 1 : 0;
            if constexpr (kOneWord) {
                bits |= 1ULL << (a - 1);
                repeats += static_cast<int>((before >> (a - 1)) & 1);
            } else {
                repeats += marked[static_cast<std::size_t>(a)];
            }
        }
        for (std::size_t kind = 0; kind < tables_.size(); ++kind) {
            if (!tables_[kind]) {
                continue;
            }
            const std::vector<std::uint32_t>& sequence = labels_[kind]->sequence;
            if (d <= sequence.size() && sequence[d - 1] != kUnlabelled) {
                tables_[kind]->Add(sequence[d - 1],
                                   std::span<const int>(drawn, static_cast<std::size_t>(k)));
            }
        }
        ++sum_[static_cast<std::size_t>(sum)];
        ++odd_[static_cast<std::size_t>(odd)];
        ++low_[static_cast<std::size_t>(low)];
        if (d > 1) {
            ++repeats_[static_cast<std::size_t>(repeats)];
        }
        if constexpr (kOneWord) {
            if (k >= 2) {
                // Some two numbers lie within (N - 1)/(K - 1) of each other.
                int distance = 1;
                while ((bits & (bits >> distance)) == 0) {
                    ++distance;
                }
                ++distance_[static_cast<std::size_t>(distance)];
            }
            before = bits;
        } else {
            std::copy(drawn, drawn + k, sorted.begin());
            std::sort(sorted.begin(), sorted.end());
            if (k >= 2) {
                int distance = n;
                for (std::size_t i = 1; i < sorted.size(); ++i) {
                    distance = std::min(distance, sorted[i] - sorted[i - 1]);
                }
                ++distance_[static_cast<std::size_t>(distance)];
            }
            for (const int a : beforeNumbers) {
                marked[static_cast<std::size_t>(a)] = 0;
            }
            beforeNumbers.assign(sorted.begin(), sorted.end());
            for (const int a : beforeNumbers) {
                marked[static_cast<std::size_t>(a)] = 1;
            }
        }
        if (extras) {
            generator.DrawExtras(game_, extrasDrawn_);
            std::size_t at = 0;
            for (std::size_t e = 0; e < game_.extras.size(); ++e) {
                const ExtraDraw& extra = game_.extras[e];
                for (int c = 0; c < extra.count; ++c) {
                    ++extras_[e][static_cast<std::size_t>(extrasDrawn_[at++] - extra.low)];
                }
            }
        }
    }
}

const HistoryMeasures& TwinCounter::Count(TwinGenerator& generator, std::uint64_t drawings) {
    for (std::vector<std::uint64_t>* tally :
         {&main_, &last_, &distance_, &odd_, &low_, &sum_, &repeats_}) {
        std::fill(tally->begin(), tally->end(), 0);
    }
    std::fill(pairs_.begin(), pairs_.end(), 0);
    for (std::optional<LabelTable>& table : tables_) {
        if (table) {
            table->Clear();
        }
    }
    for (std::vector<std::uint64_t>& extra : extras_) {
        std::fill(extra.begin(), extra.end(), 0);
    }
    if (game_.mainHigh <= 64) {
        CountDrawings<true>(generator, drawings);
    } else {
        CountDrawings<false>(generator, drawings);
    }
    Finish(drawings);
    return measures_;
}

void TwinCounter::Finish(std::uint64_t drawings) {
    HistoryMeasures& m = measures_;
    m = HistoryMeasures{};
    const int n = game_.mainHigh;
    // The pools in the order of GameStatistics: main, each extra draw, main with the same
    // drum's extras.
    m.pools.push_back(
        Measure(main_.data() + 1, static_cast<std::size_t>(n), drawings, game_.mainCount));
    std::copy(main_.begin(), main_.end(), combined_.begin());
    int combinedDraws = game_.mainCount;
    for (std::size_t e = 0; e < game_.extras.size(); ++e) {
        const ExtraDraw& extra = game_.extras[e];
        m.pools.push_back(Measure(extras_[e].data(), extras_[e].size(), drawings, extra.count));
        if (extra.drum == ExtraDraw::Drum::Same) {
            combinedDraws += extra.count;
            for (std::size_t i = 0; i < extras_[e].size(); ++i) {
                combined_[i + 1] += extras_[e][i];
            }
        }
    }
    if (combinedDraws > game_.mainCount) {
        m.pools.push_back(
            Measure(combined_.data() + 1, static_cast<std::size_t>(n), drawings, combinedDraws));
    }
    for (std::size_t a = 1; a < stride_; ++a) {
        m.longestGap = std::max(m.longestGap, drawings - last_[a]);
    }
    m.smallestPair = drawings;
    for (std::size_t a = 1; a < stride_; ++a) {
        for (std::size_t b = a + 1; b < stride_; ++b) {
            const std::uint64_t count = pairs_[a * stride_ + b] + pairs_[b * stride_ + a];
            m.largestPair = std::max(m.largestPair, count);
            m.smallestPair = std::min(m.smallestPair, count);
            m.pairSumOfSquares += count * count;
        }
    }
    for (std::size_t kind = 0; kind < tables_.size(); ++kind) {
        if (tables_[kind]) {
            m.labels[kind] = LabelMeasure(*tables_[kind]);
        }
    }
    const std::vector<std::uint64_t>* tallies[] = {&distance_, &odd_, &low_, &sum_, &repeats_};
    for (std::size_t i = 0; i < shapes_.tests.size(); ++i) {
        if (!shapes_.tests[i]) {
            continue;
        }
        const ShapePlan::Test& test = *shapes_.tests[i];
        merged_.assign(test.expected.size(), 0);
        const std::vector<std::uint64_t>& tally = *tallies[i];
        for (std::size_t value = 0; value < tally.size() && value < test.categoryOf.size();
             ++value) {
            if (test.categoryOf[value] >= 0) {
                merged_[static_cast<std::size_t>(test.categoryOf[value])] += tally[value];
            }
        }
        m.shapes[i] = ShapeMeasure{CategoryStatistic(test.expected, merged_),
                                   static_cast<int>(test.expected.size()) - 1};
    }
}

}  // namespace drawmark
