#pragma once

#include <string>

#include "stats/chosen_drawings.h"
#include "tickets/ticket_check.h"

namespace drawmark {

// What every output of a check is written from: the drawings matched, the file the tickets
// came from, and how they did.
struct CheckReport {
    const ChosenDrawings& history;
    std::string ticketsFile;
    const CheckResult& result;
};

}  // namespace drawmark
