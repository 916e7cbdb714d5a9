#include "stats/central_counts.h"

#include "stats/binomial_tails.h"

namespace drawmark {

CountRange CentralCounts(std::uint64_t n, double p, double share) {
    const double level = 1 - share;
    // The lower tail only grows with x and the upper only falls, so each edge is found by
    // halving, not by walking all n + 1 counts.
    const auto lowInside = [&](std::uint64_t x) { return 2 * BinomialAtMost(x, n, p) >= level; };
    const auto highInside = [&](std::uint64_t x) { return 2 * BinomialAtLeast(x, n, p) >= level; };
    CountRange range{0, n};
    if (!lowInside(0)) {
        std::uint64_t outside = 0, inside = n;  // P(X <= n) is 1: n is always inside
        while (inside - outside > 1) {
            const std::uint64_t middle = outside + (inside - outside) / 2;
            (lowInside(middle) ? inside : outside) = middle;
        }
        range.low = inside;
    }
    if (!highInside(n)) {
        std::uint64_t inside = 0, outside = n;  // P(X >= 0) is 1
        while (outside - inside > 1) {
            const std::uint64_t middle = inside + (outside - inside) / 2;
            (highInside(middle) ? inside : outside) = middle;
        }
        range.high = inside;
    }
    return range;
}

}  // namespace drawmark
