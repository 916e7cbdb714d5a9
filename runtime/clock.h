#pragma once

#include <compare>
#include <string>

namespace drawmark {

// A day of the calendar: today's, or the date of a drawing in a history.
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    auto operator<=>(const CalendarDate&) const = default;
    // 2025-11-05
    std::string IsoText() const;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() = 0;
};

// "mm-dd-yyyy", as the reports print it.
std::string FormatDate(const CalendarDate& date);

}  // namespace drawmark
