/*
 * Turns calendar dates into zero-padded text, year first or month first.
 */
#include "runtime/clock.h"

#include <cstdio>

namespace drawmark {

std::string CalendarDate::IsoText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string FormatDate(const CalendarDate& date) {
    char text[32];
    // The remainders cap each field's digits: year 12025 prints as 2025.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return text;
}

}  // namespace drawmark
