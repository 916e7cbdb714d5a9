#pragma once

namespace drawmark {

// A page header is printed when the lines counted on the page reach this, so a report sets
// it to start its first page.
inline constexpr float kPageFull = 56;
// What reports C and D set before each header they want on a sheet of its own.
inline constexpr float kNewPageLines = 60;

// The lines each report's page header counts for itself (report C's counts none).
inline constexpr float kHeadingLinesA = 9;
inline constexpr float kHeadingLinesB = 8;
inline constexpr float kHeadingLinesD = 6;

// So a page of report A holds this many drawings' rows.
inline constexpr float kReportARowsPerPage = kPageFull - kHeadingLinesA;
static_assert(kReportARowsPerPage == 47);

}  // namespace drawmark
