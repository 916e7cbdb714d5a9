#include "app/history_choice.h"

#include <charconv>
#include <limits>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/file_error_text.h"
#include "app/published_choice.h"
#include "drawings/drawing_file.h"
#include "history/history_dates.h"
#include "history/history_import.h"
#include "runtime/processors.h"
#include "runtime/run_time_error.h"
#include "runtime/shown_name.h"
#include "stats/history_figures.h"

namespace drawmark {

namespace {

// More random histories than this is almost surely a typo, and would run for hours.
constexpr std::uint64_t kMostTwins = 1000000;
// More threads than this is surely a typo; the twins are shared out among them.
constexpr std::uint64_t kMostThreads = 1024;

constexpr OptionSpec kDrawingChoiceOptions[] = {
    {"--drawings", "", "a number of drawings from 1 up"},
    {"--game", "", "a game's NAME or FORMAT"},
    {"--era", "", "a DATE"},
    {"--since", "", "a DATE"},
    {"--until", "", "a DATE"},
    {"--columns", "", "a LAYOUT"},
    {"--day-first", "", ""},
    {"--month-first", "", ""},
};

constexpr OptionSpec kTwinOptions[] = {
    {"--twins", "", "a whole number of 0 or more"},
    {"--seed", "", "a whole number of 0 or more"},
    {"--threads", "", "a number of threads from 1 up"},
};

// A date of --era, --since or --until, in any form a history's dates take.
std::optional<CalendarDate> OptionDate(const std::string& text) {
    const DateColumn column = ReadDateColumn({text}, DayMonthOrder::DayFirst);
    return column.days.front();
}

// Digits beyond the largest whole number read as that number when tooLargeIsMost is set:
// for a count of drawings it is then more than any file holds, not a malformed value.
std::optional<std::uint64_t> WholeNumber(const std::string& text, bool tooLargeIsMost) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range && tooLargeIsMost) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// The drawings of a published history, read with the game's rules, one era taken.
HistoryReading ReadPublished(FileSystem& files, const std::string& fileName,
                             const HistoryChoice& options, const std::string& outcome,
                             const CommandOutput& output) {
    const std::string shownName = ShownName(fileName);
    const ChosenGame game = options.game ? *options.game : DefaultGame();
    PublishedHistory history;
    try {
        history = ReadPublishedHistory(files, fileName, fileName, game, options.history);
    } catch (const NamedFileError&) {
        throw;
    } catch (const RunTimeError& error) {
        throw NamedFileError(fileName, error);
    }
    if (history.faultCount > 0) {
        TellFaultList(history.faults, history.faultCount, shownName, output, outcome);
        if (!options.game && !history.columnsFault) {
            output.messages("drawmark: " + shownName +
                            " was read as 6/49 with a bonus; for another game give --game "
                            "NAME or FORMAT (drawmark games lists the names)\n");
        }
        return {std::nullopt, kExitFailed};
    }
    PublishedChoice chosen = ChoosePublishedDrawings(
        history, game, EraChoice{options.era, options.drawings}, fileName, shownName);
    if (!chosen.drawings) {
        output.messages("drawmark: " + chosen.refusal + "\n");
        return {std::nullopt, kExitFailed};
    }
    return {std::move(chosen.drawings), kExitDone};
}

}  // namespace

unsigned HistoryChoice::Threads() const {
    return threads > 0 ? threads : AvailableProcessors();
}

std::span<const OptionSpec> DrawingChoiceOptions() {
    return kDrawingChoiceOptions;
}

std::span<const OptionSpec> TwinOptions() {
    return kTwinOptions;
}

std::vector<OptionSpec> JoinOptions(std::initializer_list<std::span<const OptionSpec>> parts) {
    std::vector<OptionSpec> options;
    for (const std::span<const OptionSpec> part : parts) {
        options.insert(options.end(), part.begin(), part.end());
    }
    return options;
}

std::optional<std::string> ReadDrawingCounts(const Arguments& arguments, HistoryChoice& options) {
    for (const char* name : {"--drawings", "--twins", "--seed"}) {
        const std::optional<std::string> value = arguments.Value(name);
        if (!value) {
            continue;
        }
        const std::string option = name;
        const std::optional<std::uint64_t> number =
            WholeNumber(*value, option == "--drawings" || option == "--twins");
        if (!number || (option == "--drawings" && *number == 0)) {
            return option +
                   (option == "--drawings" ? " needs a number of drawings from 1 up"
                                           : " needs a whole number of 0 or more") +
                   ", not " + *value;
        }
        if (option == "--drawings") {
            options.drawings = number;
            options.drawingsText = *value;
        } else if (option == "--twins") {
            if (*number > kMostTwins) {
                return "--twins takes at most " + std::to_string(kMostTwins) +
                       " random histories, not " + *value;
            }
            options.twins = *number;
        } else {
            options.seed = *number;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadHistoryChoice(const Arguments& arguments, HistoryChoice& options) {
    if (const std::optional<std::string> value = arguments.Value("--threads")) {
        const std::optional<std::uint64_t> number = WholeNumber(*value, false);
        if (!number || *number == 0 || *number > kMostThreads) {
            return "--threads needs a number of threads from 1 to " + std::to_string(kMostThreads) +
                   ", not " + *value;
        }
        options.threads = static_cast<unsigned>(*number);
    }
    const std::optional<std::string> game = arguments.Value("--game");
    if (game) {
        try {
            options.game = ChooseGame(*game);
        } catch (const GameFormatError& error) {
            return std::string(error.what());
        }
    }
    for (const char* name : {"--era", "--since", "--until"}) {
        const std::optional<std::string> value = arguments.Value(name);
        if (!value) {
            continue;
        }
        const std::optional<CalendarDate> date = OptionDate(*value);
        if (!date) {
            return std::string(name) + " needs a DATE such as 2015-10-07, not " + *value;
        }
        const std::string option = name;
        (option == "--era"     ? options.era
         : option == "--since" ? options.history.since
                               : options.history.until) = date;
    }
    if (options.history.since && options.history.until &&
        *options.history.since > *options.history.until) {
        return "--since " + options.history.since->IsoText() + " comes after --until " +
               options.history.until->IsoText();
    }
    options.history.columns = arguments.Value("--columns");
    if (arguments.Has("--day-first") && arguments.Has("--month-first")) {
        return std::string("--day-first and --month-first cannot go together");
    }
    options.history.dayMonth = arguments.Has("--day-first")     ? DayMonthOrder::DayFirst
                               : arguments.Has("--month-first") ? DayMonthOrder::MonthFirst
                                                                : DayMonthOrder::Undecided;
    for (const char* name :
         {"--era", "--since", "--until", "--columns", "--day-first", "--month-first"}) {
        if (arguments.Has(name)) {
            options.historyOnly.emplace_back(name);
        }
    }
    if (options.game && !IsSixOfFortyNineWithBonus(options.game->eras.back().format)) {
        options.historyOnly.push_back("--game " + *game);
    }
    return std::nullopt;
}

HistoryReading ReadChosenHistory(FileSystem& files, const std::string& fileName,
                                 const HistoryChoice& options, std::string_view command,
                                 const std::string& outcome, const CommandOutput& output) {
    const auto Refuse = [&](const std::string& line) {
        output.messages("drawmark: " + line + "\n");
        return HistoryReading{std::nullopt, kExitFailed};
    };
    const std::string shownData = ShownName(fileName);
    std::uint64_t total = 0;
    try {
        total = CountDrawings(files, fileName,
                              CountRules{.blanksAtEndLeftOut = true, .refuseForeignBytes = true});
    } catch (const RunTimeError& error) {
        if (error.Number() != static_cast<int>(ErrorNumber::TypeMismatch)) {
            throw NamedFileError(fileName, error);
        }
        // A CSV's bytes: a history as a lottery publishes it.
        return ReadPublished(files, fileName, options, outcome, output);
    }
    if (!options.historyOnly.empty()) {
        output.messages(UsageFaultLine(
            command, options.historyOnly.front() + " is for a published history; " + shownData +
                         " is a data file, of 6/49 with a bonus and no dates"));
        return {std::nullopt, kExitUsageFault};
    }
    if (total == 0) {
        return Refuse(shownData + ": holds no drawing lines");
    }
    const std::uint64_t used = options.drawings.value_or(total);
    if (used > total) {
        return Refuse("--drawings " + options.drawingsText + ": " + shownData + " holds only " +
                      std::to_string(total) + (total == 1 ? " drawing" : " drawings"));
    }
    ChosenDrawings chosen = [&] {
        try {
            return ReadDataFileDrawings(files, fileName, total - used, used);
        } catch (const RunTimeError& error) {
            throw NamedFileError(fileName, error);
        }
    }();
    if (chosen.data.drawings == 0) {
        return Refuse(shownData +
                      (used == 1 ? std::string(": its newest line is no")
                                 : ": none of its newest " + std::to_string(used) + " lines is a") +
                      " whole drawing of six regular numbers and a bonus");
    }
    return {std::move(chosen), kExitDone};
}

}  // namespace drawmark
