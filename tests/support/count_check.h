#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_system.h"

namespace drawmark::testing {

// Checks the count that builds no items against what the item reader gave for the named
// file: the same number of items, or input past end (62) where the reader raised it, through
// buffers of many sizes; and from every item start the count keeps, a reader gives the rest
// of the items.
void ExpectCountAgrees(FileSystem& files, std::string_view fileName,
                       const std::vector<std::string>& items, int error);

}  // namespace drawmark::testing
