// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/numbers_drawn_report.h"
namespace drawmark {
void PrintNumbersDrawnReport(Program&) { throw std::logic_error("placeholder"); }
void PrintPatternCell(Program&, char) { throw std::logic_error("placeholder"); }
void FinishPatternRow(Program&) { throw std::logic_error("placeholder"); }
}
