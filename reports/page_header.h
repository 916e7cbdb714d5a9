#pragma once

#include <string_view>

#include "reports/page_state.h"
#include "runtime/clock.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// The company's postal address on the date line: exactly 60 characters.
extern const std::string_view kCompanyAddressLine;

// The heading under the company lines: the report's, and for report C the half of the
// partners its ruler shows.
enum class PageHeading {
    PatternA,
    PerformanceB,
    PairsFirstHalf,
    PairsSecondHalf,
    CombinationsD,
};

// Starts a new report page when LineCount is 56 or more: form feed (not before the first
// page of the run), printer reset, page number, company lines and the heading.
void PrintPageHeader(PrinterChannel& printer, Clock& clock, PageState& page, PageHeading heading);

}  // namespace drawmark
