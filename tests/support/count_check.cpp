/*
 * Compares CountItems with the items a reader has already produced from the same file. The count
 * is repeated through buffers of many sizes, each of which must give the same total or error. The
 * starts left by the last run are then used to seek into the file and read the remaining items.
 */
#include "support/count_check.h"

#include <gtest/gtest.h>

#include <memory>

#include "drawings/drawing_count.h"
#include "drawings/drawing_file.h"
#include "runtime/run_time_error.h"

namespace drawmark::testing {

namespace {

// The count of the file through a buffer of the given size; the error number for a failure.
int CountOrError(FileSystem& files, std::string_view fileName, std::size_t bufferSize,
                 NewestItemStarts& starts) {
    std::unique_ptr<InputFile> file = files.OpenForReading(fileName);
    try {
        starts = CountItems(*file, bufferSize);
    } catch (const RunTimeError& e) {
        file->Close();
        return e.Number();
    }
    file->Close();
    return 0;
}

}  // namespace

void ExpectCountAgrees(FileSystem& files, std::string_view fileName,
                       const std::vector<std::string>& items, int error) {
    NewestItemStarts starts;
    // Tiny and odd sizes make items and line ends straddle buffer edges at many positions.
    for (std::size_t bufferSize : {1, 2, 3, 5, 64, 101, 103, 4096, 64 * 1024}) {
        SCOPED_TRACE(::testing::Message() << "count buffer of " << bufferSize);
        EXPECT_EQ(CountOrError(files, fileName, bufferSize, starts), error);
        if (error == 0) {
            EXPECT_EQ(starts.total, items.size());
        }
    }
    if (error != 0) {
        return;
    }
    ASSERT_TRUE(starts.stamp.has_value());
    // Only the newest 200 starts are kept: with 250 items, first is 50 and item 49 must be gone.
    const std::uint64_t first = items.size() > 200 ? items.size() - 200 : 0;
    EXPECT_FALSE(first > 0 && starts.Holds(first - 1));
    // The bound is inclusive: the start after the last item is held too and gives an empty rest.
    for (std::uint64_t item = first; item <= items.size(); ++item) {
        SCOPED_TRACE(::testing::Message() << "reading from item " << item);
        ASSERT_TRUE(starts.Holds(item));
        std::unique_ptr<InputFile> file = files.OpenForReading(fileName);
        ASSERT_TRUE(starts.Describes(*file));
        ASSERT_TRUE(file->SeekTo(starts.StartOf(item)));
        DrawingReader reader(std::move(file));
        std::vector<std::string> rest;
        // The size limit stops a reader that never reaches the end.
        while (!reader.AtEnd() && rest.size() <= items.size()) {
            rest.push_back(reader.ReadItem());
        }
        reader.Close();
        EXPECT_EQ(rest,
                  std::vector<std::string>(items.begin() + static_cast<long>(item), items.end()));
    }
}

}  // namespace drawmark::testing
