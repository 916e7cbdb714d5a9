#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tickets/check_report.h"

namespace drawmark {

enum class CheckTable { Classes, Tickets };

// The table named on the command line; none for a name that is no table.
std::optional<CheckTable> CheckTableNamed(std::string_view name);

// The header row (the keys of the document's objects) and the rows; nothing else.
//   classes: who (a ticket's line, or "all"), main, extra, observed, expected;
//   tickets: line, numbers, extras, best_main, best_extra, best_chance, statistic, df, p.
std::string CheckTableText(const CheckReport& report, CheckTable table);

}  // namespace drawmark
