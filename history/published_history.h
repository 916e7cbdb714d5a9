#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_choice.h"
#include "history/history_dates.h"
#include "history/line_faults.h"
#include "runtime/clock.h"
#include "runtime/file_system.h"

namespace drawmark {

// One drawing of a published history, as its row gives it.
struct PublishedDrawing {
    CalendarDate date;
    std::size_t line = 0;
    std::size_t era = 0;                   // of the game read as
    std::vector<int> main;                 // in the order of the row
    std::vector<std::vector<int>> extras;  // one list for each extra draw of its era
    std::string machine;                   // empty where the history names none
    std::string ballSet;
};

struct PublishedReadOptions {
    // The columns as --columns names them (date=1,numbers=3-8,bonus=9,stars=10-11, ...);
    // none: the header names them.
    std::optional<std::string> columns;
    DayMonthOrder dayMonth = DayMonthOrder::Undecided;
    std::optional<CalendarDate> since;  // rows outside these are passed over unchecked
    std::optional<CalendarDate> until;
};

struct PublishedHistory {
    std::vector<PublishedDrawing> drawings;  // oldest first; within a date as published
    bool hasMachines = false;                // the history names the machine of each drawing
    bool hasBallSets = false;
    std::size_t passedOver = 0;  // rows outside --since and --until
    // Every fault as NAME:LINE: what is wrong (NAME: for one of no line), in line order; at
    // most kStoredFaults kept, faultCount counts all. With any fault, drawings is empty.
    std::vector<std::string> faults;
    std::size_t faultCount = 0;
    bool columnsFault = false;  // the fault is a column --columns names that the file lacks

    static constexpr std::size_t kStoredFaults = LineFaults::kStoredFaults;
};

// Reads a history as a lottery publishes it, each row checked against the format of the
// era of its date. Faults are named after displayName.
PublishedHistory ReadPublishedHistory(FileSystem& files, std::string_view csvName,
                                      std::string_view displayName, const ChosenGame& game,
                                      const PublishedReadOptions& options);

}  // namespace drawmark
