/*
 * Places seven numbers into the 49 cells of a line, collecting every fault instead of stopping at
 * the first, and joins such cells into text.
 */
#include "drawings/drawing_check.h"

namespace drawmark {

namespace {

bool InRange(int number) {
    return number >= 1 && number <= kNumbers;
}

}  // namespace

DrawingCheck CheckDrawing(const DrawingNumbers& numbers) {
    DrawingCheck check;
    check.cells.fill(kEmptyCell);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        const bool bonus = i == kRegularMarks;
        if (!InRange(number)) {
            check.faults.push_back(std::to_string(number) + " is not a number from 1 to 49");
            // Skipping here keeps the index number - 1 inside the cells.
            continue;
        }
        char& cell = check.cells[static_cast<std::size_t>(number - 1)];
        // The cells double as the record of numbers already seen, so 7 given three times adds two
        // faults.
        if (cell != kEmptyCell) {
            check.faults.push_back(bonus ? "the bonus " + std::to_string(number) +
                                               " is also one of the six numbers"
                                         : std::to_string(number) + " is given twice");
        }
        cell = bonus ? kBonusCell : kRegularCell;
    }
    return check;
}

std::string DrawingTextOf(const PatternCells& cells) {
    std::string text;
    // 49 cells and the 48 blanks between them make 97.
    text.reserve(2 * cells.size() - 1);
    for (char cell : cells) {
        if (!text.empty()) {
            text += ' ';
        }
        text += cell;
    }
    return text;
}

}  // namespace drawmark
