#pragma once

#include <cstdint>

namespace drawmark {

// Whether a count over n trials of chance chances/outcomes each expects fewer than 5: there
// the normal curve behind its z is a poor guide. Decided in integers, n chances < 5 outcomes,
// so an expectation of exactly 5 is not taken for 4.999... (outcomes > 0).
bool ExpectationUnderFive(std::uint64_t n, std::uint64_t chances, std::uint64_t outcomes);

}  // namespace drawmark
