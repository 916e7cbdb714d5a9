// The data file's bytes. Files written by earlier versions must stay readable and
// appendable, so nothing here may change.
//
// A DrawingLine is 102 bytes: for each number k from 1 to 49 a blank and its cell ('X',
// 'B' or '-'), then LF CR CR LF. The odd terminator is what the first version wrote; the
// reader's rules below turn it into one item whose text is the 97 bytes after the leading
// blank, so the mark of number k stands at text position 2k-1.
//
// After the last line comes one end-of-data byte 0x1A, and the file ends there. Readers stop
// at the first 0x1A and never look beyond it. The append looks for the old 0x1A only in the
// last 128 bytes (the old end-of-data byte could be followed by the rest of a disk record),
// puts the new lines there, a new 0x1A after them and cuts the file there. A file without a
// 0x1A in its last 128 bytes (one saved by an editor) gets the lines at its end. Anything
// further back is left as it is, even when a reader would stop there.
//
// An append killed at any moment leaves the old drawings or the old and all the new ones,
// never part of them. In that order, each step made durable before the next:
//   1. the new lines, without the first one's leading blank and without the closing 0x1A,
//      go right after the old 0x1A (after a new 0x1A put at the end when there was none),
//      and the file is cut after them: it still reads as before, its data ending at the
//      old 0x1A;
//   2. the old 0x1A becomes the first line's blank: the file reads as old and new lines,
//      its data ending with the file;
//   3. the closing 0x1A goes after the last line.
// After a kill in step 1 the file's last 0x1A is the old one, with nothing after it but
// what step 1 writes and no 0x1A in the last 128 bytes; the next append takes that 0x1A as
// the end and writes over what follows. After a kill in step 2 the data ends with the file,
// as in an editor's file. A failed step puts the old bytes back. Signals that would end the
// program wait until the append is whole or undone.
//
// A new file is written whole under a temporary name beside it (NAME.new-XXXXXX) and then
// linked to its name, which fails when another program made the file meanwhile: then the
// lines are appended to that one. A temporary file left by a killed program is removed by
// the next append to that name.
//
// Reading one item: blanks are skipped; end of data then means input past end (62).
// A quoted item runs to the next double quote (line ends included, NULs left out); after it
// blanks, then one comma or one CR (with a following LF) are consumed. An unquoted item runs
// to a comma or a CR (both consumed, the CR with a following LF) or the end of data; LFs,
// a CR directly after an LF, and NULs are dropped on the way; leading blanks and tabs and
// trailing blanks are trimmed.
#include "drawings/drawing_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "drawings/data_file_bytes.h"
#include "runtime/run_time_error.h"
#include "runtime/signal_deferral.h"

namespace drawmark {

namespace {

using namespace data_file_bytes;

constexpr char kNul = '\0';
constexpr std::uint64_t kEndSearchWindow = 128;
constexpr std::size_t kReadBufferSize = 64 * 1024;
// Only the first 97 characters of an item carry marks. Keeping at most this much of one
// means a file without line ends cannot fill memory; what is dropped is never looked at.
constexpr std::size_t kItemLimit = 64 * 1024;

constexpr std::size_t kLineSize = 102;

// The lines of the drawings and the closing 0x1A.
std::string LineBytes(std::span<const PatternCells> drawings) {
    std::string bytes(kLineSize * drawings.size() + 1, kBlank);
    char* out = bytes.data();
    for (const PatternCells& cells : drawings) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out[2 * k + 1] = cells[k];
        }
        std::memcpy(out + 98, "\n\r\r\n", 4);
        out += kLineSize;
    }
    *out = kEndOfData;
    return bytes;
}

// Whether the byte at offset j (from 1) after an end mark is what an append cut short
// leaves there: the lines it wrote, each without its first blank, with no 0x1A among them.
bool IsLineByte(std::uint64_t j, char c) {
    const std::size_t at = static_cast<std::size_t>(j % kLineSize);
    if (at >= 98) {
        return c == "\n\r\r\n"[at - 98];
    }
    if (at % 2 == 0) {
        return c == kBlank;
    }
    return c == kRegularCell || c == kBonusCell || c == kEmptyCell;
}

// Where the data ends, as the append sees it.
struct EndOfData {
    std::uint64_t position = 0;
    bool marked = false;  // a 0x1A stands at position
    // What stands after the 0x1A is the rest of an append cut short: dropped, not kept.
    bool cutShort = false;
};

// The end when no 0x1A is in the last bytes: a file saved by an editor, one whose last
// append was cut short before its closing 0x1A, or one whose append was cut short while its
// lines were written after the old 0x1A. Only the last is told by a 0x1A: the last one in
// the file, with nothing but such lines after it.
EndOfData FindEndFarBack(UpdateFile& file, std::uint64_t size) {
    std::vector<char> buffer(kReadBufferSize);
    std::uint64_t mark = size;
    for (std::uint64_t end = size; end > 0 && mark == size;) {
        const std::uint64_t start = end > buffer.size() ? end - buffer.size() : 0;
        const std::size_t length = file.ReadAt(start, buffer.data(), end - start);
        for (std::size_t i = length; i-- > 0;) {
            if (buffer[i] == kEndOfData) {
                mark = start + i;
                break;
            }
        }
        end = start;
    }
    if (mark == size) {
        return {size, false, false};
    }
    for (std::uint64_t at = mark + 1; at < size;) {
        const std::size_t length =
            file.ReadAt(at, buffer.data(), std::min<std::uint64_t>(buffer.size(), size - at));
        if (length == 0) {
            break;
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (!IsLineByte(at + i - mark, buffer[i])) {
                return {size, false, false};
            }
        }
        at += length;
    }
    return {mark, true, true};
}

// The file an append goes into, opened; none when there was no file and the lines were
// put in a new one whole, or when the file the drawings were chosen from (sizeSeen) is gone.
enum class Opening { Opened, MadeWhole, Gone };

Opening OpenForAppend(FileSystem& files, std::string_view fileName, const std::string& bytes,
                      std::optional<std::uint64_t> sizeSeen, std::unique_ptr<UpdateFile>& file) {
    for (int tries = 0;; ++tries) {
        file = files.OpenForUpdate(fileName);
        if (file) {
            return Opening::Opened;
        }
        if (sizeSeen && *sizeSeen != 0) {
            return Opening::Gone;  // gone since it was read
        }
        if (tries == 3) {
            throw RunTimeError(ErrorNumber::PathFileAccessError);  // comes and goes: give up
        }
        const SignalDeferral deferral;
        std::unique_ptr<NewFile> made = files.CreateNew(fileName);
        made->Write(bytes);
        if (made->Link()) {
            return Opening::MadeWhole;
        }
        // Another program made it meanwhile: append to that one as to any file.
    }
}

// Where an append's lines go, and what puts the file back when they cannot.
struct AppendPlace {
    std::uint64_t at = 0;        // the old 0x1A, or the end of a file without one
    bool marked = false;         // a 0x1A stands at `at`
    std::uint64_t keptSize = 0;  // the size to cut the file back to
    std::string oldTail;         // the old bytes from the 0x1A on, all the append changes
};

AppendPlace FindAppendPlace(UpdateFile& file, std::uint64_t oldSize) {
    const std::uint64_t windowStart = oldSize > kEndSearchWindow ? oldSize - kEndSearchWindow : 0;
    char window[kEndSearchWindow];
    const std::size_t windowLength =
        file.ReadAt(windowStart, window, static_cast<std::size_t>(oldSize - windowStart));
    const char* endMark = std::find(window, window + windowLength, kEndOfData);
    EndOfData end{windowStart + static_cast<std::uint64_t>(endMark - window), true, false};
    if (endMark == window + windowLength) {
        end = FindEndFarBack(file, oldSize);
    }
    AppendPlace place;
    place.at = end.position;
    place.marked = end.marked;
    place.keptSize = end.cutShort ? end.position + 1 : oldSize;
    if (end.marked && !end.cutShort) {
        place.oldTail.assign(endMark, static_cast<std::size_t>(window + windowLength - endMark));
    }
    return place;
}

// The lines go after the 0x1A first (a new one where there was none), and the file reads as
// before until the one byte that turns the 0x1A into the first line's blank. On a failure
// the old bytes are put back and the first failure raised.
void WriteAtPlace(UpdateFile& file, const AppendPlace& place, std::string bytes) {
    const std::uint64_t at = place.at;
    const std::uint64_t lastByte = at + bytes.size() - 1;
    bytes.front() = kEndOfData;
    bool blankWritten = false;
    try {
        const std::size_t skip = place.marked ? 1 : 0;
        file.WriteAt(at + skip, std::string_view(bytes).substr(skip, bytes.size() - 1 - skip));
        file.Truncate(lastByte);
        file.Sync();
        file.WriteAt(at, std::string_view(&kBlank, 1));
        blankWritten = true;
        // The closing 0x1A only once the blank is durable: a 0x1A at the end tells the next
        // append that the data ends there.
        file.Sync();
        file.WriteAt(lastByte, std::string_view(&kEndOfData, 1));
        file.Sync();
    } catch (const RunTimeError&) {
        // A drawing is wholly in the file or not at all.
        try {
            if (blankWritten) {
                file.WriteAt(at, std::string_view(&kEndOfData, 1));
            }
            file.Truncate(place.keptSize);
            if (!place.oldTail.empty()) {
                file.WriteAt(at, place.oldTail);
            }
            file.Sync();
        } catch (const RunTimeError&) {
        }
        throw;
    }
}

}  // namespace

void AppendDrawingLine(FileSystem& files, std::string_view fileName, const PatternCells& cells) {
    AppendDrawingLines(files, fileName, std::span<const PatternCells>(&cells, 1));
}

bool AppendDrawingLines(FileSystem& files, std::string_view fileName,
                        std::span<const PatternCells> drawings,
                        std::optional<std::uint64_t> sizeSeen) {
    if (drawings.empty()) {
        return true;
    }
    const std::string bytes = LineBytes(drawings);
    std::unique_ptr<UpdateFile> file;
    switch (OpenForAppend(files, fileName, bytes, sizeSeen, file)) {
        case Opening::MadeWhole:
            return true;
        case Opening::Gone:
            return false;
        case Opening::Opened:
            break;
    }
    file->Lock();
    const SignalDeferral deferral;
    const std::uint64_t oldSize = file->Size();
    if (sizeSeen && oldSize != *sizeSeen) {
        file->Close();
        return false;
    }
    WriteAtPlace(*file, FindAppendPlace(*file, oldSize), bytes);
    file->Close();
    return true;
}

namespace {

// Whether any of the eight bytes of word is c.
bool HasByte(std::uint64_t word, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return ((x - kOnes) & ~x & kHighs) != 0;
}

}  // namespace

class DrawingReader::Impl {
  public:
    explicit Impl(std::unique_ptr<InputFile> file)
        : file_(std::move(file)), buffer_(kReadBufferSize) {}

    // The next byte, or nothing at the end of data (no byte left, or the first 0x1A).
    bool Peek(char& byte) {
        if (atEnd_) {
            return false;
        }
        if (next_ == filled_ && !Fill()) {
            atEnd_ = true;
            return false;
        }
        byte = buffer_[next_];
        if (byte == kEndOfData) {
            atEnd_ = true;
            return false;
        }
        return true;
    }

    void Skip() { ++next_; }

    // Consumes the next byte when it is the given one.
    bool SkipIf(char wanted) {
        char byte;
        if (Peek(byte) && byte == wanted) {
            Skip();
            return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (SkipIf(kBlank)) {
        }
    }

    std::string ReadQuoted() {
        Skip();  // the opening quote
        std::string item;
        char byte;
        while (Peek(byte)) {
            Skip();
            if (byte == kQuote) {
                break;
            }
            if (byte != kNul && item.size() < kItemLimit) {
                item += byte;
            }
        }
        SkipBlanks();
        if (!SkipIf(kComma) && SkipIf(kCr)) {
            SkipIf(kLf);
        }
        return item;
    }

    std::string ReadUnquoted() {
        std::string item;
        bool afterLf = false;
        char byte;
        while (Peek(byte)) {
            // Plain bytes up to the next one with a rule of its own are taken in one go.
            const std::size_t plain = PlainRun();
            if (plain > 0) {
                const std::size_t kept =
                    std::min(plain, kItemLimit - std::min(kItemLimit, item.size()));
                item.append(buffer_.data() + next_, kept);
                next_ += plain;
                afterLf = false;
                continue;
            }
            Skip();
            if (byte == kComma) {
                break;
            }
            if (byte == kCr) {
                if (afterLf) {
                    afterLf = false;
                    continue;
                }
                SkipIf(kLf);
                break;
            }
            afterLf = byte == kLf;
            if (byte != kLf && byte != kNul && item.size() < kItemLimit) {
                item += byte;
            }
        }
        const std::size_t first = item.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return {};
        }
        item.erase(item.find_last_not_of(kBlank) + 1);
        item.erase(0, first);
        return item;
    }

    void Close() {
        if (file_) {
            std::unique_ptr<InputFile> file = std::move(file_);
            file->Close();
        }
    }

    void CheckOpen() const {
        if (!file_) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
    }

  private:
    // How many bytes from the current one on, within the buffer, an unquoted item simply
    // collects: none of them is a comma, CR, LF, NUL or 0x1A.
    std::size_t PlainRun() const {
        static constexpr auto kSpecial = [] {
            std::array<bool, 256> special{};
            for (char c : {kComma, kCr, kLf, kNul, kEndOfData}) {
                special[static_cast<unsigned char>(c)] = true;
            }
            return special;
        }();
        std::size_t end = next_;
        // Eight bytes at a time while none of them is special; a data file is mostly cells.
        while (end + 8 <= filled_) {
            std::uint64_t word;
            std::memcpy(&word, buffer_.data() + end, 8);
            if (HasByte(word, kComma) || HasByte(word, kCr) || HasByte(word, kLf) ||
                HasByte(word, kNul) || HasByte(word, kEndOfData)) {
                break;
            }
            end += 8;
        }
        while (end < filled_ && !kSpecial[static_cast<unsigned char>(buffer_[end])]) {
            ++end;
        }
        return end - next_;
    }

    bool Fill() {
        CheckOpen();
        filled_ = file_->Read(buffer_.data(), buffer_.size());
        next_ = 0;
        return filled_ > 0;
    }

    std::unique_ptr<InputFile> file_;
    std::vector<char> buffer_;
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    bool atEnd_ = false;  // stays set: nothing after the first 0x1A is ever read
};

DrawingReader::DrawingReader(FileSystem& files, std::string_view fileName)
    : impl_(std::make_unique<Impl>(files.OpenForReading(fileName))) {}

DrawingReader::DrawingReader(std::unique_ptr<InputFile> file)
    : impl_(std::make_unique<Impl>(std::move(file))) {}

DrawingReader::~DrawingReader() = default;

bool DrawingReader::AtEnd() {
    impl_->CheckOpen();
    char byte;
    return !impl_->Peek(byte);
}

std::string DrawingReader::ReadItem() {
    impl_->CheckOpen();
    impl_->SkipBlanks();
    char byte;
    if (!impl_->Peek(byte)) {
        throw RunTimeError(ErrorNumber::InputPastEnd);
    }
    return byte == kQuote ? impl_->ReadQuoted() : impl_->ReadUnquoted();
}

void DrawingReader::Close() {
    impl_->Close();
}

char MarkOf(std::string_view text, int number) {
    if (number < 1 || number > kNumbers) {
        return '\0';
    }
    const std::size_t index = static_cast<std::size_t>(2 * number - 2);
    return index < text.size() ? text[index] : '\0';
}

bool IsDrawn(std::string_view text, int number) {
    const char mark = MarkOf(text, number);
    return mark == kRegularCell || mark == kBonusCell;
}

}  // namespace drawmark
