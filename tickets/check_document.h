#pragma once

#include <string>

#include "tickets/check_report.h"

namespace drawmark {

// Every figure of a check in one JSON document (the keys are listed in the README).
std::string CheckDocument(const CheckReport& report);

}  // namespace drawmark
