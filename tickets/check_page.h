#pragma once

#include <string>
#include <vector>

#include "tickets/check_report.h"
#include "tickets/matches_band.h"

namespace drawmark {

// One self-contained page: no script, nothing fetched, charts as inline SVG; also
// well-formed XML. band is MatchesBand at the result's path points.
std::string CheckPage(const CheckReport& report, const std::vector<BandPoint>& band);

}  // namespace drawmark
