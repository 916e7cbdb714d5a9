#include "stats/label_dependence.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "stats/random_twins.h"

namespace drawmark {

LabelTable::LabelTable(std::size_t labels, int highest)
    : highest_(highest),
      cells_(labels * static_cast<std::size_t>(highest), 0),
      counts_(static_cast<std::size_t>(highest), 0),
      drawings_(labels, 0) {}

void LabelTable::Add(std::size_t label, std::span<const int> main) {
    ++drawings_[label];
    std::uint64_t* row = cells_.data() + label * static_cast<std::size_t>(highest_);
    for (const int number : main) {
        const auto at = static_cast<std::size_t>(number - 1);
        ++row[at];
        ++counts_[at];
    }
}

void LabelTable::Clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
    std::fill(counts_.begin(), counts_.end(), 0);
    std::fill(drawings_.begin(), drawings_.end(), 0);
}

double LabelChiSquare(const LabelTable& table) {
    std::uint64_t all = 0;
    for (std::size_t l = 0; l < table.Labels(); ++l) {
        all += table.Drawings(l);
    }
    if (all == 0) {
        return 0;
    }
    double statistic = 0;
    for (std::size_t l = 0; l < table.Labels(); ++l) {
        if (table.Drawings(l) == 0) {
            continue;
        }
        const double share = static_cast<double>(table.Drawings(l)) / static_cast<double>(all);
        for (int j = 1; j <= table.Highest(); ++j) {
            const double expected = static_cast<double>(table.Count(j)) * share;
            if (expected > 0) {
                const double off = static_cast<double>(table.Cell(l, j)) - expected;
                statistic += off * off / expected;
            }
        }
    }
    return statistic;
}

void LabelledDrawings::Add(const std::string& label, std::span<const int> numbers) {
    if (label.empty()) {
        ++unlabelled;
        sequence.push_back(kUnlabelled);
        return;
    }
    const auto known = std::find(labels.begin(), labels.end(), label);
    labelOf.push_back(static_cast<std::uint32_t>(known - labels.begin()));
    sequence.push_back(labelOf.back());
    if (known == labels.end()) {
        labels.push_back(label);
    }
    main.insert(main.end(), numbers.begin(), numbers.end());
}

bool AtLeast(double permuted, double real) {
    return permuted >= real - 1e-9 * std::abs(real);
}

namespace {

// The table of the drawings, drawing d under labelOf[order[d] - 1] (order from 1, as the
// generator's urn holds it), or under its own label without an order.
void CountInto(LabelTable& table, const LabelledDrawings& d, const int* order) {
    table.Clear();
    const auto k = static_cast<std::size_t>(d.mainCount);
    for (std::size_t i = 0; i < d.Count(); ++i) {
        const std::size_t from = order ? static_cast<std::size_t>(order[i] - 1) : i;
        table.Add(d.labelOf[from], std::span<const int>(d.main.data() + i * k, k));
    }
}

std::uint64_t CountAtLeast(const LabelledDrawings& d, double real, std::uint64_t first,
                           std::uint64_t last, std::uint64_t seed) {
    LabelTable table(d.labels.size(), d.highest);
    std::uint64_t atLeast = 0;
    for (std::uint64_t index = first; index < last; ++index) {
        // A whole shuffle of the drawings' places: the first Count() places of the urn.
        TwinGenerator generator(TwinSeed(seed, index), static_cast<int>(d.Count()));
        CountInto(table, d, generator.DrawMain(static_cast<int>(d.Count())));
        atLeast += AtLeast(LabelChiSquare(table), real) ? 1 : 0;
    }
    return atLeast;
}

}  // namespace

LabelTest TestLabels(const LabelledDrawings& d, std::uint64_t permutations, std::uint64_t seed,
                     std::uint64_t stream, unsigned threads) {
    LabelTest test;
    test.labels = d.labels;
    test.drawings = d.Count();
    test.unlabelled = d.unlabelled;
    LabelTable table(d.labels.size(), d.highest);
    CountInto(table, d, nullptr);
    test.statistic = LabelChiSquare(table);
    // One label alone has nothing to depend on: left out, and no permutation run.
    if (permutations == 0 || d.labels.size() < 2) {
        return test;
    }
    test.permutations = permutations;
    // Each test draws from streams of its own, apart from the twins' and the other test's.
    const std::uint64_t streamSeed = TwinSeed(seed, ~stream);
    const std::uint64_t parts =
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(threads, permutations));
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(parts), 0);
    std::vector<std::thread> workers;
    for (std::uint64_t part = 0; part < parts; ++part) {
        const std::uint64_t first = permutations * part / parts;
        const std::uint64_t last = permutations * (part + 1) / parts;
        std::uint64_t& into = counts[static_cast<std::size_t>(part)];
        const double real = test.statistic;
        if (part + 1 == parts) {
            into = CountAtLeast(d, real, first, last, streamSeed);
        } else {
            workers.emplace_back([&d, &into, real, first, last, streamSeed] {
                into = CountAtLeast(d, real, first, last, streamSeed);
            });
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::uint64_t atLeast = 0;
    for (const std::uint64_t count : counts) {
        atLeast += count;
    }
    test.p = static_cast<double>(1 + atLeast) / static_cast<double>(permutations + 1);
    return test;
}

}  // namespace drawmark
