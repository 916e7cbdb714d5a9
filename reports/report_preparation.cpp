// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/report_preparation.h"
namespace drawmark {
bool PrepareReport(Program&) { throw std::logic_error("placeholder"); }
}
