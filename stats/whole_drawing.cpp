#include "stats/whole_drawing.h"

#include <cstddef>

#include "drawings/drawing_file.h"

namespace drawmark {

std::optional<WholeDrawing> ReadWholeDrawing(std::string_view text) {
    WholeDrawing drawing;
    std::size_t regular = 0;
    int bonusMarks = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        const char mark = MarkOf(text, k);
        if (mark == kRegularCell) {
            if (regular == drawing.regular.size()) {
                return std::nullopt;
            }
            drawing.regular[regular++] = k;
        } else if (mark == kBonusCell) {
            drawing.bonus = k;
            ++bonusMarks;
        }
    }
    if (regular != drawing.regular.size() || bonusMarks != 1) {
        return std::nullopt;
    }
    return drawing;
}

}  // namespace drawmark
