#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/file_system.h"

namespace drawmark {

struct ExportResult {
    std::uint64_t drawings = 0;  // the rows written
    // Items that are no whole drawing (other than six X and one B marks), left out so that
    // what is written imports back to the same drawings; the first few of them by their
    // number, counted from 1 as the reader counts items.
    std::uint64_t leftOut = 0;
    std::vector<std::uint64_t> firstLeftOut;
};

// How many of the items left out are named by number.
inline constexpr std::size_t kNamedLeftOut = 5;

// The header drawing,n1,n2,n3,n4,n5,n6,bonus and one row per whole drawing, oldest first:
// its item number in the file, the six regular numbers ascending and the bonus. The text
// goes to write in pieces. File errors come as NamedFileError.
ExportResult ExportDrawings(FileSystem& files, std::string_view dataFileName,
                            const std::function<void(std::string_view)>& write);

// The same into outName, written under a temporary name and renamed into place.
ExportResult ExportDrawingsToFile(FileSystem& files, std::string_view dataFileName,
                                  std::string_view outName);

}  // namespace drawmark
