// The reader of the data file on any bytes at all: it must end, never fail other than with
// input past end, never give back a byte from after the first 0x1A and stop reading the file
// once it has seen it. The first input byte sets how many bytes each read of the file gives,
// so that items are split across every kind of refill.
//
// The count that builds no items must agree with the reader: the same number of items, input
// past end in the same case, nothing read after the 0x1A, and from each start it keeps the
// reader gives the rest of the items. The second input byte sets the count's buffer size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/drawing_count.h"
#include "drawings/drawing_file.h"
#include "runtime/run_time_error.h"

namespace {

using drawmark::InputFile;

struct Source {
    std::string_view data;
    std::size_t chunk = 1;
    std::size_t offset = 0;
    bool endMarkGiven = false;  // a 0x1A was among the bytes given out
    int readsAfterEndMark = 0;
};

class MemoryInputFile : public InputFile {
  public:
    explicit MemoryInputFile(Source& source) : source_(source) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (source_.endMarkGiven) {
            ++source_.readsAfterEndMark;
        }
        const std::size_t n = std::min({size, source_.chunk, source_.data.size() - source_.offset});
        const std::string_view part = source_.data.substr(source_.offset, n);
        std::copy(part.begin(), part.end(), buffer);
        source_.offset += n;
        source_.endMarkGiven = source_.endMarkGiven || part.find('\x1a') != part.npos;
        return n;
    }
    void Close() override {}
    std::optional<drawmark::FileStamp> Stamp() override {
        return drawmark::FileStamp{0, 0, source_.data.size(), 0, 0};
    }
    bool SeekTo(std::uint64_t offset) override {
        source_.offset =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset, source_.data.size()));
        source_.endMarkGiven = false;
        return true;
    }

  private:
    Source& source_;
};

class MemoryFileSystem : public drawmark::FileSystem {
  public:
    explicit MemoryFileSystem(Source& source) : source_(source) {}
    std::unique_ptr<InputFile> OpenForReading(std::string_view) override {
        return std::make_unique<MemoryInputFile>(source_);
    }
    std::unique_ptr<drawmark::UpdateFile> OpenForUpdate(std::string_view) override {
        std::abort();  // the reader never writes
    }
    std::unique_ptr<drawmark::ReplacementFile> CreateReplacement(std::string_view) override {
        std::abort();
    }
    std::unique_ptr<drawmark::NewFile> CreateNew(std::string_view) override { std::abort(); }

  private:
    Source& source_;
};

}  // namespace

namespace {

// The count over the same bytes, checked against the items the reader gave.
void CheckCount(Source& source, std::size_t bufferSize, const std::vector<std::string>& items,
                bool pastEnd) {
    source.offset = 0;
    source.endMarkGiven = false;
    source.readsAfterEndMark = 0;
    MemoryInputFile file(source);
    drawmark::NewestItemStarts starts;
    try {
        starts = drawmark::CountItems(file, bufferSize);
    } catch (const drawmark::RunTimeError& e) {
        if (!pastEnd || e.Number() != static_cast<int>(drawmark::ErrorNumber::InputPastEnd)) {
            std::abort();
        }
        return;
    }
    if (pastEnd || starts.total != items.size() || source.readsAfterEndMark != 0) {
        std::abort();
    }
    const std::uint64_t first = items.size() > 200 ? items.size() - 200 : 0;
    for (std::uint64_t item = first; item <= items.size(); ++item) {
        if (!starts.Holds(item)) {
            std::abort();
        }
        source.offset = 0;
        auto from = std::make_unique<MemoryInputFile>(source);
        from->SeekTo(starts.StartOf(item));
        drawmark::DrawingReader reader(std::move(from));
        for (std::size_t i = item; i < items.size(); ++i) {
            if (reader.AtEnd() || reader.ReadItem() != items[i]) {
                std::abort();
            }
        }
        if (!reader.AtEnd()) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    Source source;
    source.chunk = static_cast<std::size_t>(bytes[0]) * 7 + 1;
    const std::size_t countBuffer = static_cast<std::size_t>(bytes[1]) % 130 + 1;
    source.data = std::string_view(reinterpret_cast<const char*>(bytes + 2), size - 2);
    const std::size_t dataEnd = std::min(source.data.find('\x1a'), source.data.size());

    MemoryFileSystem files(source);
    drawmark::DrawingReader reader(files, "C:FUZZ.DAT");
    std::size_t itemBytes = 0;
    // Every item takes at least one byte, so the loop ends within the data.
    std::vector<std::string> items;
    bool pastEnd = false;
    while (!reader.AtEnd()) {
        if (items.size() > dataEnd) {
            std::abort();  // no progress
        }
        try {
            std::string item = reader.ReadItem();
            if (item.find('\x1a') != std::string::npos) {
                std::abort();
            }
            itemBytes += item.size();
            items.push_back(std::move(item));
        } catch (const drawmark::RunTimeError& e) {
            if (e.Number() != static_cast<int>(drawmark::ErrorNumber::InputPastEnd)) {
                std::abort();
            }
            pastEnd = true;
            break;
        }
    }
    if (itemBytes > dataEnd || source.readsAfterEndMark != 0) {
        std::abort();
    }
    // At the end, the end stays and a further read is input past end.
    if (!reader.AtEnd()) {
        std::abort();
    }
    try {
        reader.ReadItem();
        std::abort();
    } catch (const drawmark::RunTimeError& e) {
        if (e.Number() != static_cast<int>(drawmark::ErrorNumber::InputPastEnd)) {
            std::abort();
        }
    }
    reader.Close();
    CheckCount(source, countBuffer, items, pastEnd);
    return 0;
}
