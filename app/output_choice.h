#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/argument_reader.h"
#include "app/history_commands.h"
#include "history/history_import.h"
#include "runtime/file_system.h"

namespace drawmark {

// What a command writes: a page to a file (--html FILE) beside one of a CSV table
// (--csv TABLE), JSON (--json) or the summary on standard output.
template <typename Table>
struct OutputChoice {
    std::optional<Table> csv;
    bool json = false;
    std::optional<std::string> html;
};

// Reads --json and --csv; the fault, naming the tables the command has ("classes or
// tickets"), when --csv names none of them.
template <typename Table>
std::optional<std::string> ReadCsvOrJson(const Arguments& arguments,
                                         std::optional<Table> (*tableNamed)(std::string_view),
                                         std::string_view tables, OutputChoice<Table>& choice) {
    choice.json = arguments.Has("--json");
    if (const std::optional<std::string> table = arguments.Value("--csv")) {
        choice.csv = tableNamed(*table);
        if (!choice.csv) {
            return "--csv needs a TABLE: " + std::string(tables) + ", not " + *table;
        }
    }
    return std::nullopt;
}

// Reads --html; the fault when it names standard output, which the other outputs take.
std::optional<std::string> ReadPageFile(const Arguments& arguments,
                                        std::optional<std::string>& html);

// The fault when both --csv and --json were given.
std::optional<std::string> CsvJsonConflict(bool csv, bool json);

template <typename Table>
std::optional<std::string> CsvJsonConflict(const OutputChoice<Table>& choice) {
    return CsvJsonConflict(choice.csv.has_value(), choice.json);
}

// The texts of each output, each made only when it is written.
struct OutputTexts {
    std::function<std::string()> page;
    std::function<std::string()> csv;
    std::function<std::string()> json;
    std::function<std::string()> summary;
};

// Writes the page when one was asked for, then CSV, JSON or the summary to standard output;
// a file error of the page is raised as NamedFileError with the page's name.
void WriteChosenOutput(FileSystem& files, const std::optional<std::string>& html, bool csv,
                       bool json, const OutputTexts& texts, const CommandOutput& output);

template <typename Table>
void WriteChosenOutput(FileSystem& files, const OutputChoice<Table>& choice,
                       const OutputTexts& texts, const CommandOutput& output) {
    WriteChosenOutput(files, choice.html, choice.csv.has_value(), choice.json, texts, output);
}

// Tells a file error as the command's one line, adding that no page was written when it
// struck the page; the exit status.
int TellFileFailure(const NamedFileError& error, const std::optional<std::string>& html,
                    const CommandOutput& output);

}  // namespace drawmark
