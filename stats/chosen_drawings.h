#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_format.h"
#include "runtime/file_system.h"
#include "stats/drawing_table.h"
#include "stats/history_statistics.h"
#include "stats/label_dependence.h"

namespace drawmark {

// The drawings a command takes from a data file or a history, with what every output names
// them by: the game and the fingerprint of the data.
struct ChosenDrawings {
    GameFormat format;
    std::vector<std::string> extraNames;  // as the pools and --columns name the extra draws
    GameIdentity game;
    DataFingerprint data;
    DrawingTable drawings;
    // The drawings under their machines and ball sets, where the history names them.
    std::optional<LabelledDrawings> machines, ballSets;
};

// Gathers the chosen drawings one at a time, with their fingerprint.
class DrawingCollector {
  public:
    DrawingCollector(std::string file, const GameFormat& format,
                     std::vector<std::string> extraNames);
    // The text the checksum is taken over: a data file's line as read, a history's
    // ChecksumLine. The line is the drawing's in its file.
    void Add(NamedDrawing drawing, std::string_view checksumText, std::uint64_t line);
    void LeaveOut() { ++chosen_.data.leftOut; }
    GameIdentity& Game() { return chosen_.game; }
    ChosenDrawings Finish() { return std::move(chosen_); }

  private:
    ChosenDrawings chosen_;
};

// The whole drawings among the take lines of the data file after its first skip lines, each
// with its line number (from 1); lines appended since they were counted are not taken. File
// errors come as RunTimeError.
ChosenDrawings ReadDataFileDrawings(FileSystem& files, std::string_view fileName,
                                    std::uint64_t skip, std::uint64_t take = UINT64_MAX);

// Every figure counted over the chosen drawings.
HistoryStatistics CountChosen(const ChosenDrawings& chosen);

}  // namespace drawmark
