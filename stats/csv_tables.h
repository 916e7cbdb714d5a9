#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "stats/history_figures.h"

namespace drawmark {

// One row of fields, none of which holds a comma, a quote or a line end.
std::string CsvRow(std::initializer_list<std::string> fields);

enum class CsvTable { Numbers, Pairs, Shared, Twins };

// The table named on the command line; none for a name that is no table.
std::optional<CsvTable> CsvTableNamed(std::string_view name);

// The header row (the keys of the document's objects) and the rows; nothing else.
std::string CsvTableText(const HistoryFigures& figures, CsvTable table);

}  // namespace drawmark
