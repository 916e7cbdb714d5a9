#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/lottery_shape.h"

namespace drawmark {

// Where a history's fields are, counted from 0. The order of the drawings comes from a
// date column or, where there is none, from a drawing-number column (as export writes).
struct ColumnLayout {
    std::size_t order = 0;
    bool orderIsDate = true;
    std::array<std::size_t, kRegularMarks> numbers{};
    std::size_t bonus = 0;

    // The number of fields a row needs.
    std::size_t Width() const;
};

// The layout a header row names, by the common names of the columns: case, blanks and
// punctuation do not count. Other columns are ignored. On failure, fault says what is
// missing or doubled and what the header holds.
std::optional<ColumnLayout> RecogniseColumns(const std::vector<std::string>& header,
                                             std::string& fault);

// Whether a column's name, as HeaderWord makes it and without the number at its end
// ("ball" of "Ball 3"), names one of the main numbers.
bool IsNumberColumnWord(std::string_view word);

// A layout given as date=1,numbers=3-8,bonus=9 (columns from 1; drawing=N in place of
// date orders by drawing number).
std::optional<ColumnLayout> ParseColumnsOption(std::string_view text, std::string& fault);

}  // namespace drawmark
