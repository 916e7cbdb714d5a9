// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/paired_numbers_report.h"
namespace drawmark {
void PrintPairedNumbersReport(Program&) { throw std::logic_error("placeholder"); }
void ClearPairTables(Program&) { throw std::logic_error("placeholder"); }
}
