#pragma once

#include <cstddef>

namespace drawmark {

// The lottery the program is built for: six regular numbers and a bonus number out of 49.
inline constexpr int kNumbers = 49;
inline constexpr int kRegularMarks = 6;
inline constexpr int kMarks = kRegularMarks + 1;
// The most drawings the reports cover, and so the most that are loaded at once.
inline constexpr int kMostDrawings = 200;

// A table by number has an entry for every number k at index k; index 0 is unused.
inline constexpr std::size_t kNumberTableSize = kNumbers + 1;

}  // namespace drawmark
