#include "printout/paper.h"

#include <algorithm>
#include <cctype>

namespace drawmark::printout {

std::optional<Paper> PaperNamed(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "form") {
        return Paper{"form", 8.5, 11};
    }
    if (lower == "letter") {
        return Paper{"letter", 8.5, 11};
    }
    if (lower == "a4") {
        return Paper{"a4", 210 / 25.4, 297 / 25.4};
    }
    return std::nullopt;
}

double PageTop(const Page& page, const Paper& paper) {
    std::int32_t lowest = 0;  // the bottom of the lowest character, in printer units
    for (const PrintedChar& c : page.chars) {
        lowest = std::max(lowest, c.y + kCharacterHeight);
    }
    const double height = static_cast<double>(lowest) / kUnitsPerInch;
    if (paper.FrameTop() + height <= paper.height) {
        return paper.FrameTop();
    }
    return std::max(0.0, (paper.height - height) / 2);
}

std::uint32_t FirstLineOffSheet(const Page& page, const Paper& paper) {
    // In printer units, where the sheet ends beyond the frame's corner.
    const double right = (paper.width - paper.FrameLeft()) * kUnitsPerInch;
    const double bottom = (paper.height - PageTop(page, paper)) * kUnitsPerInch;
    std::uint32_t first = 0;
    for (const PrintedChar& c : page.chars) {
        const bool off = c.x + c.width > right || c.y + kCharacterHeight > bottom;
        if (off && (first == 0 || c.line + 1 < first)) {
            first = c.line + 1;
        }
    }
    return first;
}

}  // namespace drawmark::printout
