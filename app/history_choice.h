#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/argument_reader.h"
#include "app/history_commands.h"
#include "game/game_choice.h"
#include "history/published_history.h"
#include "runtime/clock.h"
#include "runtime/file_system.h"
#include "stats/chosen_drawings.h"

namespace drawmark {

// The options that choose which drawings a command takes from a data file or a history, and
// those of the random twins, read the same way by every command that takes them.
struct HistoryChoice {
    std::optional<std::uint64_t> drawings;  // --drawings: only so many of the newest
    std::string drawingsText;               // as given, for the message when there are fewer
    std::uint64_t twins = 1000;
    std::uint64_t seed = 1;
    unsigned threads = 0;  // 0: every processor the process may run on
    // For a published history.
    std::optional<ChosenGame> game;  // --game, read once
    std::optional<CalendarDate> era;
    PublishedReadOptions history;
    // The options that only a history can take, as given, for the fault on a data file.
    std::vector<std::string> historyOnly;

    // The threads to draw on: --threads, or every processor.
    unsigned Threads() const;
};

// --drawings, --game, --era, --since, --until, --columns, --day-first, --month-first.
std::span<const OptionSpec> DrawingChoiceOptions();
// --twins, --seed, --threads.
std::span<const OptionSpec> TwinOptions();
// One command's table of options from its own and the shared ones, in that order.
std::vector<OptionSpec> JoinOptions(std::initializer_list<std::span<const OptionSpec>> parts);

// Reads --drawings, --twins and --seed where given; the text of the fault when one is wrong.
std::optional<std::string> ReadDrawingCounts(const Arguments& arguments, HistoryChoice& options);
// Reads --threads, --game, the dates, --columns and the order of day and month where given;
// the text of the fault when one is wrong.
std::optional<std::string> ReadHistoryChoice(const Arguments& arguments, HistoryChoice& options);

// The drawings read, or the exit status of a refusal already told on output.messages.
struct HistoryReading {
    std::optional<ChosenDrawings> drawings;
    int status = 0;
};

// Reads a data file or, where the file holds a CSV's bytes, a published history, and takes
// the drawings the options choose: for a history one era, oldest first. Faults of the
// history are listed and end with "N faults; " + outcome ("no figures were made"); a refusal
// is one line, a history option on a data file a usage fault of command. A file that cannot
// be read is raised as NamedFileError.
HistoryReading ReadChosenHistory(FileSystem& files, const std::string& fileName,
                                 const HistoryChoice& options, std::string_view command,
                                 const std::string& outcome, const CommandOutput& output);

}  // namespace drawmark
