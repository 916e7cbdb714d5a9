// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/number_performance_report.h"
namespace drawmark {
void PrintNumberPerformanceReport(Program&) { throw std::logic_error("placeholder"); }
}
