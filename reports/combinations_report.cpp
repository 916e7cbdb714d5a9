// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/combinations_report.h"
namespace drawmark {
void PrintCombinationsReport(Program&) { throw std::logic_error("placeholder"); }
void ClearCombinationTables(Program&) { throw std::logic_error("placeholder"); }
}
