/*
 * Builds a class's short name from its main count, adding a part for each extra draw that both the
 * match and the format have.
 */
#include "tickets/match_class_name.h"

namespace drawmark {

std::string MatchClassName(const MatchClass& match, const GameFormat& format,
                           const std::vector<std::string>& extraNames) {
    std::string name = std::to_string(match.main);
    for (std::size_t d = 0; d < match.extras.size() && d < format.extras.size(); ++d) {
        const int hits = match.extras[d];
        // Its own drum is counted even at 0, giving \"5+0\"; a main-drum draw without hits is left
        // out.
        if (format.extras[d].drum == ExtraDraw::Drum::Own) {
            name += '+';
            name += std::to_string(hits);
        } else if (hits > 0) {
            name += '+';
            // One hit needs no number: \"5+bonus\".
            if (hits > 1) {
                name += std::to_string(hits);
                name += ' ';
            }
            name += d < extraNames.size() ? extraNames[d] : "extra" + std::to_string(d + 1);
        }
    }
    return name;
}

}  // namespace drawmark
