#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "drawings/lottery_shape.h"
#include "runtime/file_system.h"

namespace drawmark {

// What a count found out about a data file: how many items it holds and where the newest of
// them begin, so that a load of the newest drawings can start there instead of reading the
// file again. Good only while the file keeps the stamp it had when it was counted.
struct NewestItemStarts {
    // The newest 200 items and the end of the data.
    static constexpr std::size_t kKept = kMostDrawings + 1;

    std::optional<FileStamp> stamp;  // none: the file could not tell, so nothing is reused
    std::uint64_t total = 0;
    // The offset at which the item with index i (from 0) begins, at i % kKept; the item
    // index total stands for the end of the data.
    std::array<std::uint64_t, kKept> starts{};

    // Whether the start of item i (0 to total) is held.
    bool Holds(std::uint64_t item) const { return item <= total && total - item < kKept; }
    std::uint64_t StartOf(std::uint64_t item) const { return starts[item % kKept]; }
    // Whether this still describes the open file: both stamps known and equal.
    bool Describes(InputFile& file) const;
};

// What a count looks at beyond the items themselves.
struct CountRules {
    // Blanks after the last item: input past end (62), as ReadItem has it, or no item.
    bool blanksAtEndLeftOut = false;
    // A CSV's bytes among the items (a digit, comma, semicolon, tab or double quote): the
    // file is no data file, raised as 13 before anything is counted or written. Blanks,
    // letters, '-', line ends and NULs are a data file's own.
    bool refuseForeignBytes = false;
};

// Counts the items of a data file from its first byte by the rules of ReadItem, building
// none of them: the same count, and input past end (62) raised where ReadItem raises it.
// Reads through a buffer of bufferSize bytes and never past the first 0x1A. The file must
// stand at its first byte; it is left open, at the end of the data.
NewestItemStarts CountItems(InputFile& file, std::size_t bufferSize = 64 * 1024,
                            CountRules rules = {});

// The same over the named file, opened for the count and closed again.
NewestItemStarts CountItems(FileSystem& files, std::string_view fileName, CountRules rules = {});

}  // namespace drawmark
