#include "stats/binomial_tails.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drawmark {

namespace {

// A tail's sum stops once what is left of it is below this share of what is summed.
constexpr double kNegligible = 1e-17;

// The error of Stirling's formula, log(m!) - log(sqrt(2 pi m) (m/e)^m). Its series is exact
// to a double above 15; below, the difference itself is exact enough.
double StirlingError(double m) {
    if (m <= 15) {
        return std::lgamma(m + 1) - (m + 0.5) * std::log(m) + m -
               0.5 * std::log(2 * std::numbers::pi);
    }
    const double mm = m * m;
    constexpr double k1 = 1.0 / 12, k2 = 1.0 / 360, k3 = 1.0 / 1260, k4 = 1.0 / 1680,
                     k5 = 1.0 / 1188;
    if (m > 500) {
        return (k1 - k2 / mm) / m;
    }
    if (m > 80) {
        return (k1 - (k2 - k3 / mm) / mm) / m;
    }
    if (m > 35) {
        return (k1 - (k2 - (k3 - k4 / mm) / mm) / mm) / m;
    }
    return (k1 - (k2 - (k3 - (k4 - k5 / mm) / mm) / mm) / mm) / m;
}

// x log(x / mean) + mean - x, the deviance of x from its mean, without the cancellation the
// formula suffers when x is near the mean (there by its series in v = (x - mean) / (x + mean)).
double Deviance(double x, double mean) {
    const double difference = x - mean;
    if (std::fabs(difference) < 0.1 * (x + mean)) {
        const double v = difference / (x + mean);
        const double v2 = v * v;
        double sum = difference * v;
        double term = 2 * x * v;
        for (int j = 1; j < 1000; ++j) {
            term *= v2;
            const double next = sum + term / (2 * j + 1);
            if (next == sum) {
                break;
            }
            sum = next;
        }
        return sum;
    }
    return x * std::log(x / mean) + mean - x;
}

// log P(X = x), by the saddle-point form of the binomial term: the large factorials cancel
// in Stirling's formula, so no log(n!) of 1e8 swallows the digits of the result.
double LogProbability(std::uint64_t x, std::uint64_t n, double p) {
    if (x == 0) {
        return static_cast<double>(n) * std::log1p(-p);
    }
    if (x == n) {
        return static_cast<double>(n) * std::log(p);
    }
    const auto nd = static_cast<double>(n);
    const auto xd = static_cast<double>(x);
    const double rest = nd - xd;
    const double mean = nd * p;
    return StirlingError(nd) - StirlingError(xd) - StirlingError(rest) - Deviance(xd, mean) -
           Deviance(rest, nd - mean) + 0.5 * std::log(nd / (2 * std::numbers::pi * xd * rest));
}

// P(X <= x) for x at most the mean, where the terms fall from x downwards: summed as
// multiples of P(X = x), so a tail below the smallest double's range is not lost term by term.
double LowerTailBelowMean(std::uint64_t x, std::uint64_t n, double p) {
    const double q = 1 - p;
    const auto nd = static_cast<double>(n);
    double term = 1;
    double sum = 1;
    for (std::uint64_t k = x; k > 0; --k) {
        const auto kd = static_cast<double>(k);
        const double ratio = kd * q / ((nd - kd + 1) * p);
        term *= ratio;
        sum += term;
        // The ratios fall as k does, so what is left is at most a geometric series.
        if (term * ratio < sum * kNegligible * (1 - ratio)) {
            break;
        }
    }
    return std::exp(LogProbability(x, n, p) + std::log(sum));
}

// P(X >= x) for x at least the mean, where the terms fall from x upwards.
double UpperTailAboveMean(std::uint64_t x, std::uint64_t n, double p) {
    const double q = 1 - p;
    const auto nd = static_cast<double>(n);
    double term = 1;
    double sum = 1;
    for (std::uint64_t k = x; k < n; ++k) {
        const auto kd = static_cast<double>(k);
        const double ratio = (nd - kd) * p / ((kd + 1) * q);
        term *= ratio;
        sum += term;
        if (term * ratio < sum * kNegligible * (1 - ratio)) {
            break;
        }
    }
    return std::exp(LogProbability(x, n, p) + std::log(sum));
}

double Clamped(double chance) {
    return std::clamp(chance, 0.0, 1.0);
}

}  // namespace

double BinomialProbability(std::uint64_t x, std::uint64_t n, double p) {
    if (x > n) {
        return 0;
    }
    if (p <= 0) {
        return x == 0 ? 1 : 0;
    }
    if (p >= 1) {
        return x == n ? 1 : 0;
    }
    return std::exp(LogProbability(x, n, p));
}

// Each tail is summed directly only on its own side of the mean, where it is the smaller one;
// on the other side it is one minus the opposite tail, which is then at most about a half.
double BinomialAtMost(std::uint64_t x, std::uint64_t n, double p) {
    if (x >= n) {
        return 1;
    }
    if (p <= 0) {
        return 1;
    }
    if (p >= 1) {
        return 0;
    }
    if (static_cast<double>(x) <= static_cast<double>(n) * p) {
        return Clamped(LowerTailBelowMean(x, n, p));
    }
    return Clamped(1 - UpperTailAboveMean(x + 1, n, p));
}

double BinomialAtLeast(std::uint64_t x, std::uint64_t n, double p) {
    if (x == 0) {
        return 1;
    }
    if (x > n) {
        return 0;
    }
    if (p <= 0) {
        return 0;
    }
    if (p >= 1) {
        return 1;
    }
    if (static_cast<double>(x) >= static_cast<double>(n) * p) {
        return Clamped(UpperTailAboveMean(x, n, p));
    }
    return Clamped(1 - LowerTailBelowMean(x - 1, n, p));
}

double BinomialTwoSidedP(std::uint64_t x, std::uint64_t n, double p) {
    return std::min(1.0, 2 * std::min(BinomialAtMost(x, n, p), BinomialAtLeast(x, n, p)));
}

}  // namespace drawmark
