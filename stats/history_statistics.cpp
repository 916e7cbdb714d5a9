#include "stats/history_statistics.h"

#include <algorithm>
#include <cstdint>

#include "stats/chosen_drawings.h"

namespace drawmark {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

std::uint64_t HashOn(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
    return hash;
}

}  // namespace

std::string ChecksumText(std::uint64_t checksum) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[checksum & 0xf];
        checksum >>= 4;
    }
    return text;
}

DataFingerprint NewFingerprint(std::string file) {
    DataFingerprint data;
    data.file = std::move(file);
    data.checksum = kFnvOffset;
    return data;
}

void AddToFingerprint(DataFingerprint& data, NamedDrawing drawing, std::string_view checksumText) {
    if (data.drawings == 0) {
        data.first = drawing;
    }
    ++data.drawings;
    data.checksum = HashOn(HashOn(data.checksum, checksumText), "\n");
    data.newest = std::move(drawing);
}

std::string ChecksumLine(const NamedDrawing& drawing) {
    std::string line = drawing.date ? drawing.date->IsoText() : std::string();
    for (int number : drawing.main) {
        line += line.empty() ? "" : " ";
        line += std::to_string(number);
    }
    for (const std::vector<int>& extra : drawing.extras) {
        line += " +";
        for (int number : extra) {
            line += ' ';
            line += std::to_string(number);
        }
    }
    return line;
}

HistoryStatistics CountHistory(FileSystem& files, std::string_view fileName, std::uint64_t skip,
                               std::uint64_t take) {
    return CountChosen(ReadDataFileDrawings(files, fileName, skip, take));
}

HistoryExtremes ExtremesOf(const GameStatistics& s) {
    HistoryExtremes e;
    const PoolCounts& main = s.pools.front();
    e.coldest = s.drawings;
    const int n = s.format.mainHigh;
    for (int k = 1; k <= n; ++k) {
        e.hottest = std::max(e.hottest, main.Count(k));
        e.coldest = std::min(e.coldest, main.Count(k));
        e.longestGap = std::max(e.longestGap, s.gaps[static_cast<std::size_t>(k)]);
        for (int b = k + 1; b <= n; ++b) {
            e.largestPair = std::max(e.largestPair, static_cast<std::uint64_t>(s.Pair(k, b)));
        }
    }
    e.chiSquare = TestPool(main, s.drawings).statistic;
    return e;
}

}  // namespace drawmark
