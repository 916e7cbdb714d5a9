#pragma once

#include <cstring>
#include <string>

namespace drawmark::printout {

// The system's text for an errno value as the middle of a sentence: "no space left on
// device".
inline std::string SystemErrorText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' &&
        (text.size() < 2 || !(text[1] >= 'A' && text[1] <= 'Z'))) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace drawmark::printout
