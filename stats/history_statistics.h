#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_choice.h"
#include "runtime/clock.h"
#include "runtime/file_system.h"
#include "stats/game_statistics.h"
#include "stats/label_dependence.h"
#include "stats/random_twins.h"
#include "stats/whole_drawing.h"

namespace drawmark {

// One drawing as the outputs name it: its date where the history gives one, its main
// numbers (ascending for a data file, as drawn for a history) and each extra draw's.
struct NamedDrawing {
    std::optional<CalendarDate> date;
    std::vector<int> main;
    std::vector<std::vector<int>> extras;

    bool operator==(const NamedDrawing&) const = default;
};

// What tells one set of drawings from another on every output.
struct DataFingerprint {
    std::string file;
    std::uint64_t drawings = 0;  // the whole drawings used
    std::uint64_t leftOut = 0;   // lines among those taken that are no whole drawing
    NamedDrawing first;
    NamedDrawing newest;
    // FNV-1a over the texts of the drawings used, each ended by LF: a data file's lines as
    // read, a history's drawings as "2025-11-05 1 2 3 4 5 6 + 7".
    std::uint64_t checksum = 0;
};

// The checksum as it is shown: 16 lower-case hex digits.
std::string ChecksumText(std::uint64_t checksum);

// The fingerprint of no drawings yet of the file.
DataFingerprint NewFingerprint(std::string file);
// The fingerprint with one more drawing used, its checksum taken over checksumText.
void AddToFingerprint(DataFingerprint& data, NamedDrawing drawing, std::string_view checksumText);

// The game the figures are of, as every output heads them.
struct GameIdentity {
    std::string name;     // empty for a FORMAT and for a data file
    std::string format;   // "6/49+1"
    std::string eraFrom;  // ISO date; empty for a FORMAT and for a data file
    struct LeftOutEra {
        std::string format;
        std::string from;
        std::uint64_t drawings = 0;
    };
    std::vector<LeftOutEra> leftOutEras;  // oldest first
    bool dataFile = true;                 // a data file of the interactive program
};

// Everything counted over the drawings of one era.
struct HistoryStatistics {
    DataFingerprint data;
    GameIdentity game;
    GameStatistics counts;
    HistoryExtremes extremes;
    std::optional<TwinComparison> twins;
    // The drawings under their machines and ball sets, where the history names them.
    std::optional<LabelledDrawings> machines, ballSets;
    // Their tests with the permutations asked for; without, the figures test with none.
    std::optional<LabelTest> machineTest, ballSetTest;
};

// Reads the data file, passing over its first skip lines, and counts every whole drawing
// among the take lines after them (lines appended since they were counted are not taken).
// File errors come as RunTimeError.
HistoryStatistics CountHistory(FileSystem& files, std::string_view fileName, std::uint64_t skip,
                               std::uint64_t take = UINT64_MAX);

// The extremes of the counted history, as the twins are measured.
HistoryExtremes ExtremesOf(const GameStatistics& counts);

// The text of a drawing in the checksum of a history.
std::string ChecksumLine(const NamedDrawing& drawing);

}  // namespace drawmark
