// Counting the items of a data file without building them. The rules are those of ReadItem
// (drawing_file.cpp), reduced to what decides where an item ends:
// - the data ends at the first 0x1A, found once per buffer and cut off there;
// - blanks before an item are passed over; nothing but blanks before the end is input past
//   end (62);
// - a quoted item runs to the next double quote; after it blanks, then one comma or one CR
//   (with a following LF) are passed over;
// - an unquoted item ends at a comma or at a CR (with a following LF) unless that CR comes
//   right after an LF of the same item. Every other byte, quotes and NULs included, just
//   goes on, so the search is for commas and CRs only.
// The check for a CSV's bytes looks at each buffer once, as it is filled.
#include "drawings/drawing_count.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "drawings/data_file_bytes.h"
#include "drawings/drawing_file.h"
#include "runtime/run_time_error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drawmark {

namespace {

using namespace data_file_bytes;

constexpr std::size_t kBlock = 64;

// One bit for each comma or CR among the 64 bytes at block, bit i for byte i.
std::uint64_t CommasAndCrs(const char* block) {
#if defined(__SSE2__)
    const __m128i commas = _mm_set1_epi8(kComma);
    const __m128i crs = _mm_set1_epi8(kCr);
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, commas), _mm_cmpeq_epi8(bytes, crs));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)))
                << (16 * part);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        bits |= static_cast<std::uint64_t>(block[i] == kComma || block[i] == kCr) << i;
    }
    return bits;
#endif
}

// The bytes of a CSV that no data file holds.
constexpr bool IsForeign(char c) {
    return (c >= '0' && c <= '9') || c == kComma || c == ';' || c == '\t' || c == kQuote;
}

bool HoldsForeignByte(const char* bytes, std::size_t size) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Signed compares: bytes from 0x80 on are below '0' and so no digits.
    const __m128i belowDigits = _mm_set1_epi8('0' - 1);
    const __m128i aboveDigits = _mm_set1_epi8('9' + 1);
    for (; i + 16 <= size; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i hits =
            _mm_and_si128(_mm_cmpgt_epi8(b, belowDigits), _mm_cmplt_epi8(b, aboveDigits));
        for (char c : {kComma, ';', '\t', kQuote}) {
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(b, _mm_set1_epi8(c)));
        }
        if (_mm_movemask_epi8(hits) != 0) {
            return true;
        }
    }
#endif
    return std::any_of(bytes + i, bytes + size, IsForeign);
}

// A line as the system writes it: a blank, 97 bytes, LF CR CR LF.
constexpr std::size_t kLineLength = 102;
constexpr std::size_t kFirstCr = 99;
constexpr char kLineEnd[] = {kLf, kCr, kCr, kLf};

// Counts the items of a file, a buffer at a time, keeping where the newest ones begin.
class ItemCounter {
  public:
    ItemCounter(InputFile& file, std::size_t bufferSize, CountRules rules, NewestItemStarts& result)
        : file_(file),
          rules_(rules),
          size_(std::max<std::size_t>(bufferSize, 1)),
          buffer_((size_ + kBlock - 1) / kBlock * kBlock),
          masks_(buffer_.size() / kBlock),
          result_(result) {}

    void Run() {
        for (;;) {
            SkipSystemLines();
            if (!More()) {
                break;
            }
            if (rules_.blanksAtEndLeftOut) {
                // Blanks before an item are passed over by its read anyway; before the end
                // they are no item.
                SkipBlanks();
                if (!More()) {
                    break;
                }
            }
            Keep();
            SkipItem();
        }
        result_.starts[slot_] = Position();
        result_.total = count_;
    }

  private:
    // Whether a byte is left before the end of data.
    bool More() { return next_ < filled_ || Fill(); }

    // The file offset of the next byte.
    std::uint64_t Position() const { return base_ + next_; }

    // Notes the start of the next item and counts it.
    void Keep() {
        result_.starts[slot_] = Position();
        slot_ = slot_ + 1 == NewestItemStarts::kKept ? 0 : slot_ + 1;
        ++count_;
    }

    // Whole lines of the system's own form, for as long as the buffer holds them: each is one
    // item whose end lies kLineLength bytes on. Its first byte is a blank and its second
    // neither blank nor quote, so an unquoted item starts there; its first comma or CR is the
    // CR after the LF, which is dropped; the next CR ends the item and the LF after it goes
    // with it.
    void SkipSystemLines() {
        while (filled_ - next_ >= kLineLength) {
            const char* line = buffer_.data() + next_;
            if (line[0] != kBlank || line[1] == kBlank || line[1] == kQuote ||
                std::memcmp(line + kFirstCr - 1, kLineEnd, sizeof kLineEnd) != 0 ||
                NextCommaOrCr(next_ + 1) != next_ + kFirstCr) {
                return;
            }
            Keep();
            next_ += kLineLength;
        }
    }

    // Passes over one item as ReadItem reads it.
    void SkipItem() {
        SkipBlanks();
        if (!More()) {
            throw RunTimeError(ErrorNumber::InputPastEnd);
        }
        if (buffer_[next_] == kQuote) {
            ++next_;
            SkipQuoted();
        } else {
            SkipUnquoted();
        }
    }

    void SkipBlanks() {
        while (More() && buffer_[next_] == kBlank) {
            ++next_;
        }
    }

    bool SkipIf(char wanted) {
        if (More() && buffer_[next_] == wanted) {
            ++next_;
            return true;
        }
        return false;
    }

    void SkipQuoted() {
        while (More()) {
            const char* from = buffer_.data() + next_;
            const void* quote = std::memchr(from, kQuote, filled_ - next_);
            if (quote != nullptr) {
                next_ = static_cast<std::size_t>(static_cast<const char*>(quote) - buffer_.data());
                ++next_;
                break;
            }
            next_ = filled_;
        }
        SkipBlanks();
        if (!SkipIf(kComma) && SkipIf(kCr)) {
            SkipIf(kLf);
        }
    }

    void SkipUnquoted() {
        bool afterLf = false;  // the last byte taken into this item was an LF
        while (More()) {
            const std::size_t stop = NextCommaOrCr(next_);
            if (stop != next_) {
                afterLf = buffer_[stop - 1] == kLf;
            }
            next_ = stop;
            if (stop == filled_) {
                continue;
            }
            ++next_;
            if (buffer_[stop] == kComma) {
                return;
            }
            if (afterLf) {  // a CR after LFs is dropped and the item goes on
                afterLf = false;
                continue;
            }
            SkipIf(kLf);
            return;
        }
    }

    // The index of the first comma or CR at or after from, or filled_ when there is none.
    std::size_t NextCommaOrCr(std::size_t from) const {
        std::size_t block = from / kBlock;
        std::uint64_t bits = masks_[block] & (~std::uint64_t{0} << (from % kBlock));
        while (bits == 0) {
            if (++block >= blocks_) {
                return filled_;
            }
            bits = masks_[block];
        }
        return block * kBlock + static_cast<std::size_t>(std::countr_zero(bits));
    }

    bool Fill() {
        if (ended_) {
            return false;
        }
        base_ += filled_;
        next_ = 0;
        filled_ = file_.Read(buffer_.data(), size_);
        if (filled_ == 0) {
            ended_ = true;
            return false;
        }
        // Nothing after the first 0x1A is looked at, nor read.
        if (const void* mark = std::memchr(buffer_.data(), kEndOfData, filled_)) {
            filled_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
            ended_ = true;
        }
        if (rules_.refuseForeignBytes && HoldsForeignByte(buffer_.data(), filled_)) {
            throw RunTimeError(ErrorNumber::TypeMismatch);
        }
        blocks_ = (filled_ + kBlock - 1) / kBlock;
        for (std::size_t block = 0; block < blocks_; ++block) {
            masks_[block] = CommasAndCrs(buffer_.data() + block * kBlock);
        }
        if (filled_ % kBlock != 0) {
            // The bytes after the data are left from an earlier fill.
            masks_[blocks_ - 1] &= (std::uint64_t{1} << (filled_ % kBlock)) - 1;
        }
        return filled_ > 0;
    }

    InputFile& file_;
    CountRules rules_;
    std::size_t size_;                  // read at most this much at once
    std::vector<char> buffer_;          // size_ rounded up to whole blocks
    std::vector<std::uint64_t> masks_;  // the commas and CRs of each block of the buffer
    std::size_t blocks_ = 0;            // blocks holding data
    std::uint64_t base_ = 0;            // the file offset of the buffer's first byte
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    bool ended_ = false;  // no more reads: the file ended or its 0x1A is in the buffer
    NewestItemStarts& result_;
    std::size_t slot_ = 0;  // where the next item's start goes
    std::uint64_t count_ = 0;
};

}  // namespace

bool NewestItemStarts::Describes(InputFile& file) const {
    return stamp.has_value() && file.Stamp() == stamp;
}

NewestItemStarts CountItems(InputFile& file, std::size_t bufferSize, CountRules rules) {
    NewestItemStarts result;
    result.stamp = file.Stamp();
    ItemCounter(file, bufferSize, rules, result).Run();
    // A file that changed while it was counted gives offsets nobody may trust.
    if (result.stamp && file.Stamp() != result.stamp) {
        result.stamp.reset();
    }
    return result;
}

NewestItemStarts CountItems(FileSystem& files, std::string_view fileName, CountRules rules) {
    std::unique_ptr<InputFile> file = files.OpenForReading(fileName);
    NewestItemStarts result = CountItems(*file, 64 * 1024, rules);
    file->Close();
    return result;
}

std::uint64_t CountDrawings(FileSystem& files, std::string_view fileName, CountRules rules) {
    return CountItems(files, fileName, rules).total;
}

}  // namespace drawmark
