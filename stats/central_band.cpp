#include "stats/central_band.h"

#include "stats/binomial_tails.h"

namespace drawmark {

namespace {

// The two-sided p is below the level exactly where one tail is below half of it, and as the
// lower tail only grows with x and the upper only falls, those counts are the x up to some
// a and the x from some b on: a and b are found by halving, not by walking all n + 1 counts.
bool LowIsOutside(std::uint64_t x, std::uint64_t n, double p) {
    return 2 * BinomialAtMost(x, n, p) < kCentralLevel;
}

bool HighIsOutside(std::uint64_t x, std::uint64_t n, double p) {
    return 2 * BinomialAtLeast(x, n, p) < kCentralLevel;
}

}  // namespace

bool OutsideCentral95(std::uint64_t x, std::uint64_t n, double p) {
    return BinomialTwoSidedP(x, n, p) < kCentralLevel;
}

double ChanceOutsideCentral95(std::uint64_t n, double p) {
    double chance = 0;
    // P(X <= n) is 1, so n is never outside low; 0 is never outside high.
    if (LowIsOutside(0, n, p)) {
        std::uint64_t inside = n;
        std::uint64_t outside = 0;
        while (inside - outside > 1) {
            const std::uint64_t middle = outside + (inside - outside) / 2;
            (LowIsOutside(middle, n, p) ? outside : inside) = middle;
        }
        chance += BinomialAtMost(outside, n, p);
    }
    if (HighIsOutside(n, n, p)) {
        std::uint64_t inside = 0;
        std::uint64_t outside = n;
        while (outside - inside > 1) {
            const std::uint64_t middle = inside + (outside - inside) / 2;
            (HighIsOutside(middle, n, p) ? outside : inside) = middle;
        }
        chance += BinomialAtLeast(outside, n, p);
    }
    return chance;
}

double ExpectedOutsideCentral95(std::uint64_t counts, std::uint64_t n, double p) {
    return static_cast<double>(counts) * ChanceOutsideCentral95(n, p);
}

}  // namespace drawmark
