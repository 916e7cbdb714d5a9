// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "reports/page_header.h"
namespace drawmark {
void PrintPageHeader(Program&) { throw std::logic_error("placeholder"); }
}
const std::string_view drawmark::kCompanyAddressLine = "";
