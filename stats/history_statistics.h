#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_system.h"
#include "stats/number_counts.h"
#include "stats/pair_counts.h"
#include "stats/random_twins.h"
#include "stats/shared_sets.h"
#include "stats/whole_drawing.h"

namespace drawmark {

// What tells one set of drawings from another on every output.
struct DataFingerprint {
    std::string file;
    std::uint64_t drawings = 0;  // the whole drawings used
    std::uint64_t leftOut = 0;   // lines among those taken that are no whole drawing
    WholeDrawing first;
    WholeDrawing newest;
    std::uint64_t checksum = 0;  // FNV-1a over the texts of the drawings used, each ended by LF
};

// The checksum as it is shown: 16 lower-case hex digits.
std::string ChecksumText(std::uint64_t checksum);

// Everything counted in one pass over the newest lines of a data file.
struct HistoryStatistics {
    DataFingerprint data;
    NumberCounts numbers;
    PairCounts pairs;
    std::array<std::uint64_t, kSharedKinds> shared{};
    HistoryExtremes extremes;
    std::optional<TwinPercentiles> twins;
};

// Reads the data file, passing over its first skip lines, and counts every whole drawing
// among the take lines after them (lines appended since they were counted are not taken).
// File errors come as RunTimeError.
HistoryStatistics CountHistory(FileSystem& files, std::string_view fileName, std::uint64_t skip,
                               std::uint64_t take = UINT64_MAX);

// The extremes of the counted history, as the twins are measured.
HistoryExtremes ExtremesOf(const HistoryStatistics& statistics);

}  // namespace drawmark
