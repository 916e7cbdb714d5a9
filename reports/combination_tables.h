#pragma once

namespace drawmark {

// What report D keeps from one run of it to the next: only that it has run. Its tables live
// while it compares one pair of drawings.
struct CombinationTables {
    bool CombinationTablesUsed = false;
};

}  // namespace drawmark
