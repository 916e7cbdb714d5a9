#include "stats/history_statistics.h"

#include <algorithm>
#include <cstdint>

#include "drawings/drawing_file.h"
#include "stats/chi_square.h"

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

HistoryStatistics CountHistory(FileSystem& files, std::string_view fileName, std::uint64_t skip,
                               std::uint64_t take) {
    HistoryStatistics s;
    s.data.file = std::string(fileName);
    s.data.checksum = kFnvOffset;
    SharedSetLedger ledger;
    DrawingReader reader(files, fileName);
    std::uint64_t passed = 0;
    std::uint64_t taken = 0;
    // Blanks after the last drawing are no drawing: left out as a short line is.
    while (taken < take && !reader.AtDataEnd()) {
        const std::string text = reader.ReadItem();
        if (passed < skip) {
            ++passed;
            continue;
        }
        ++taken;
        const std::optional<WholeDrawing> drawing = ReadWholeDrawing(text);
        if (!drawing) {
            ++s.data.leftOut;
            continue;
        }
        if (s.data.drawings == 0) {
            s.data.first = *drawing;
        }
        s.data.newest = *drawing;
        ++s.data.drawings;
        s.data.checksum = HashOn(HashOn(s.data.checksum, text), "\n");
        s.numbers.Add(*drawing);
        s.pairs.Add(drawing->regular);
        ledger.Add(drawing->regular);
    }
    reader.Close();
    s.shared = ledger.Observed();
    s.extremes = ExtremesOf(s);
    return s;
}

HistoryExtremes ExtremesOf(const HistoryStatistics& s) {
    HistoryExtremes e;
    e.coldest = s.numbers.Drawings();
    std::array<std::uint64_t, kNumberTableSize> regular{};
    for (int k = 1; k <= kNumbers; ++k) {
        regular[static_cast<std::size_t>(k)] = s.numbers.Regular(k);
        e.hottest = std::max(e.hottest, s.numbers.Regular(k));
        e.coldest = std::min(e.coldest, s.numbers.Regular(k));
        e.longestGap = std::max(e.longestGap, s.numbers.Gap(k));
        for (int b = k + 1; b <= kNumbers; ++b) {
            e.largestPair = std::max(e.largestPair, s.pairs.Count(k, b));
        }
    }
    e.chiSquare = CorrectedChiSquare(regular, s.numbers.Drawings(), kRegularMarks);
    return e;
}

}  // namespace drawmark
