#pragma once

#include <string>

#include "tickets/check_report.h"

namespace drawmark {

// The summary for a terminal of 80 columns: the verdict first, the game and the data, each
// ticket's best class and test, then every class of all the tickets together.
std::string CheckSummary(const CheckReport& report);

}  // namespace drawmark
