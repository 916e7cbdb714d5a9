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

}  // namespace drawmark::printout
