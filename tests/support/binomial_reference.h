#pragma once

#include <cstdint>
#include <vector>

namespace drawmark::testing {

// Binomial chances worked out apart from the program's own method, to check it against.
class BinomialReference {
  public:
    // Exactly, as fractions over outcomes^n, for a chance of chances/outcomes (outcomes^n must
    // fit in 64 bits): each chance is then off by one rounding of a long double.
    static BinomialReference Exact(std::uint64_t n, std::uint64_t chances, std::uint64_t outcomes);

    // By the term at the mode (from long double log-gamma) and the ratio of neighbouring terms,
    // summed in long double over the mode +- 60 standard deviations; outside those the chances
    // are below 1e-700, far under a double's range.
    static BinomialReference BySum(std::uint64_t n, long double p);

    long double Probability(std::uint64_t x) const;
    long double AtMost(std::uint64_t x) const;
    long double AtLeast(std::uint64_t x) const;
    std::uint64_t First() const { return first_; }
    std::uint64_t Last() const { return first_ + terms_.size() - 1; }

  private:
    void SumTails();

    std::uint64_t first_ = 0;
    std::vector<long double> terms_;
    std::vector<long double> atMost_;
    std::vector<long double> atLeast_;
};

}  // namespace drawmark::testing
