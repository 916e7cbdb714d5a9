#include "support/binomial_reference.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace drawmark::testing {

BinomialReference BinomialReference::Exact(std::uint64_t n, std::uint64_t chances,
                                           std::uint64_t outcomes) {
    // Every numerator C(n, k) chances^k (outcomes - chances)^(n - k) is at most outcomes^n.
    std::uint64_t whole = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (whole > UINT64_MAX / outcomes) {
            throw std::invalid_argument("outcomes^n does not fit in 64 bits");
        }
        whole *= outcomes;
    }
    std::vector<std::uint64_t> choose{1};
    for (std::uint64_t row = 1; row <= n; ++row) {
        std::vector<std::uint64_t> next(row + 1, 1);
        for (std::uint64_t k = 1; k < row; ++k) {
            next[k] = choose[k - 1] + choose[k];
        }
        choose = next;
    }
    BinomialReference reference;
    for (std::uint64_t k = 0; k <= n; ++k) {
        std::uint64_t numerator = choose[k];
        for (std::uint64_t i = 0; i < k; ++i) {
            numerator *= chances;
        }
        for (std::uint64_t i = k; i < n; ++i) {
            numerator *= outcomes - chances;
        }
        reference.terms_.push_back(static_cast<long double>(numerator) /
                                   static_cast<long double>(whole));
    }
    reference.SumTails();
    return reference;
}

BinomialReference BinomialReference::BySum(std::uint64_t n, long double p) {
    const auto nl = static_cast<long double>(n);
    const long double q = 1 - p;
    const auto mode = std::min(n, static_cast<std::uint64_t>(std::floor((nl + 1) * p)));
    const auto reach = static_cast<std::uint64_t>(60 * std::sqrt(nl * p * q)) + 60;
    BinomialReference reference;
    reference.first_ = mode > reach ? mode - reach : 0;
    const std::uint64_t last = std::min(n, mode + reach);
    const auto m = static_cast<long double>(mode);
    const long double logMode = std::lgamma(nl + 1) - std::lgamma(m + 1) - std::lgamma(nl - m + 1) +
                                m * std::log(p) + (nl - m) * std::log1p(-p);
    std::vector<long double>& terms = reference.terms_;
    terms.assign(last - reference.first_ + 1, 0);
    terms[mode - reference.first_] = std::exp(logMode);
    for (std::uint64_t k = mode; k > reference.first_; --k) {
        const auto kl = static_cast<long double>(k);
        terms[k - 1 - reference.first_] =
            terms[k - reference.first_] * kl * q / ((nl - kl + 1) * p);
    }
    for (std::uint64_t k = mode; k < last; ++k) {
        const auto kl = static_cast<long double>(k);
        terms[k + 1 - reference.first_] =
            terms[k - reference.first_] * (nl - kl) * p / ((kl + 1) * q);
    }
    reference.SumTails();
    return reference;
}

void BinomialReference::SumTails() {
    const std::size_t size = terms_.size();
    atMost_.assign(size, 0);
    atLeast_.assign(size, 0);
    long double sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += terms_[i];
        atMost_[i] = sum;
    }
    sum = 0;
    for (std::size_t i = size; i-- > 0;) {
        sum += terms_[i];
        atLeast_[i] = sum;
    }
}

long double BinomialReference::Probability(std::uint64_t x) const {
    return x < first_ || x > Last() ? 0 : terms_[x - first_];
}

long double BinomialReference::AtMost(std::uint64_t x) const {
    if (x < first_) {
        return 0;
    }
    return x > Last() ? 1 : atMost_[x - first_];
}

long double BinomialReference::AtLeast(std::uint64_t x) const {
    if (x > Last()) {
        return 0;
    }
    return x < first_ ? 1 : atLeast_[x - first_];
}

}  // namespace drawmark::testing
