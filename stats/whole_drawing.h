#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "drawings/lottery_shape.h"

namespace drawmark {

// One drawing as the statistics use it: six regular numbers ascending and the bonus.
struct WholeDrawing {
    std::array<int, kRegularMarks> regular{};
    int bonus = 0;
    bool operator==(const WholeDrawing&) const = default;
};

// The drawing a line's text holds, read by the marks as the reports read them ('X' regular,
// 'B' bonus); none when the line has other than six regular marks and one bonus mark.
std::optional<WholeDrawing> ReadWholeDrawing(std::string_view text);

}  // namespace drawmark
