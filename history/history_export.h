#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/file_system.h"

namespace drawmark {

struct ExportResult {
    std::uint64_t drawings = 0;
    // Lines with other than six X and one B marks, exported with their marks as they are.
    std::uint64_t irregular = 0;
};

// The header drawing,n1,n2,n3,n4,n5,n6,bonus and one row per drawing, oldest first: its
// place in the file, the six regular numbers ascending and the bonus. A line with other
// marks gives its X numbers in the number fields (the sixth holding any beyond six, apart by
// blanks) and its B numbers in the bonus field. The text goes to write in pieces.
// File errors come as NamedFileError.
ExportResult ExportDrawings(FileSystem& files, std::string_view dataFileName,
                            const std::function<void(std::string_view)>& write);

// The same into outName, written under a temporary name and renamed into place.
ExportResult ExportDrawingsToFile(FileSystem& files, std::string_view dataFileName,
                                  std::string_view outName);

}  // namespace drawmark
