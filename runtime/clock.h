#pragma once

#include <string>

namespace drawmark {

struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() = 0;
};

// "mm-dd-yyyy", as the reports print it.
std::string FormatDate(const CalendarDate& date);

}  // namespace drawmark
