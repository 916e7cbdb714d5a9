#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tickets/matches_band.h"

namespace drawmark {

// A ticket's main numbers matched, summed over the drawings, less what chance expects: the
// path at each point of band (the same drawings), inside the grey band where 95 % of all
// tickets' paths lie. Inline SVG, well-formed XML.
std::string MatchesPathChart(const std::vector<double>& path, const std::vector<BandPoint>& band,
                             const std::string& label);

}  // namespace drawmark
