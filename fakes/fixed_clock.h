#pragma once

#include "runtime/clock.h"

namespace drawmark::testing {

// Always the same day, so that printed dates do not depend on when a test runs.
class FixedClock : public Clock {
  public:
    explicit FixedClock(CalendarDate date = {2026, 12, 22}) : date_(date) {}
    CalendarDate Today() override { return date_; }

  private:
    CalendarDate date_;
};

}  // namespace drawmark::testing
