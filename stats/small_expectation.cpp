#include "stats/small_expectation.h"

namespace drawmark {

bool ExpectationUnderFive(std::uint64_t n, std::uint64_t chances, std::uint64_t outcomes) {
    if (chances == 0) {
        return true;
    }
    // n chances < 5 outcomes, as n < ceil(5 outcomes / chances), so no product overflows.
    const std::uint64_t bound = 5 * outcomes;
    return n < bound / chances + (bound % chances != 0 ? 1 : 0);
}

}  // namespace drawmark
