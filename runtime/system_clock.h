#pragma once

#include "runtime/clock.h"

namespace drawmark {

// Today's date in the local time zone of this machine.
class SystemClock : public Clock {
  public:
    CalendarDate Today() override;
};

}  // namespace drawmark
