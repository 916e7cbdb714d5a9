// The data file's bytes. Files written by earlier versions must stay readable and
// appendable, so nothing here may change.
//
// A DrawingLine is 102 bytes: for each number k from 1 to 49 a blank and its cell ('X',
// 'B' or '-'), then LF CR CR LF. The odd terminator is what the first version wrote; the
// reader's rules below turn it into one item whose text is the 97 bytes after the leading
// blank, so the mark of number k stands at text position 2k-1.
//
// After the last line comes one end-of-data byte 0x1A, and the file ends there. Readers stop
// at the first 0x1A and never look beyond it. What an append reports as written must read
// back so, so it first reads the data as a reader does, to where the reader stops:
// - the new lines go there: over the first 0x1A when it lies in the last 128 bytes (what
//   follows it, the rest of a disk record, say, is cut), at the end of a file without one;
// - a last line without its end (a file saved by an editor) gets LF CR CR LF first, which
//   ends an unquoted item whatever it ended in, so the old item stays as it was;
// - the append refuses (54), writing nothing, where the last item runs lines together
//   (LF-only or LF CR ends: the reader takes them as one), or where the first 0x1A lies
//   further back with other bytes after it than a cut-short append leaves;
// - a file holding a CSV's bytes (digits, commas, semicolons, tabs, quotes) is no data file
//   and is refused (13) on the same pass.
//
// An append killed at any moment leaves the old drawings or the old and all the new ones,
// never part of them. In that order, each step made durable before the next:
//   1. the new lines (after the missing line end, when one goes first), without their first
//      byte and without the closing 0x1A, go right after the old 0x1A (after a new 0x1A put
//      at the end when there was none),
//      and the file is cut after them: it still reads as before, its data ending at the
//      old 0x1A;
//   2. the old 0x1A becomes that first byte (the first line's blank, or the line end's LF):
//      the file reads as old and new lines,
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
// lines are appended to that one. On a disk without hard links the name is made empty by
// exclusive creation instead, and the lines appended to it as to any file. A temporary file left by
// a killed program is removed by the next append to that name.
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
// A line's end; an append puts one before its lines where the last line lacks its own.
constexpr char kLineEnd[] = "\n\r\r\n";
constexpr std::uint64_t kLineEndSize = 4;

// The lines of the drawings and the closing 0x1A.
std::string LineBytes(std::span<const PatternCells> drawings) {
    std::string bytes(kLineSize * drawings.size() + 1, kBlank);
    char* out = bytes.data();
    for (const PatternCells& cells : drawings) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out[2 * k + 1] = cells[k];
        }
        std::memcpy(out + 98, kLineEnd, 4);
        out += kLineSize;
    }
    *out = kEndOfData;
    return bytes;
}

// Whether the byte at offset j (from 0) of an append's lines is the one it wrote there, the
// first line's blank aside: 'X', 'B' or '-' at the odd offsets, blanks at the even ones,
// LF CR CR LF at the end, and never a 0x1A.
bool IsLineByte(std::uint64_t j, char c) {
    const std::size_t at = static_cast<std::size_t>(j % kLineSize);
    if (at >= 98) {
        return c == kLineEnd[at - 98];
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
// the file, with nothing but such lines after it (after the rest of a line end, when the
// append put one first).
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
    bool lines = true;
    bool lineEndFirst = true;
    for (std::uint64_t at = mark + 1; at < size && (lines || lineEndFirst);) {
        const std::size_t length =
            file.ReadAt(at, buffer.data(), std::min<std::uint64_t>(buffer.size(), size - at));
        if (length == 0) {
            break;
        }
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint64_t j = at + i - mark;
            lines = lines && IsLineByte(j, buffer[i]);
            lineEndFirst =
                lineEndFirst && (j < kLineEndSize ? buffer[i] == kLineEnd[j]
                                                  : IsLineByte(j - kLineEndSize, buffer[i]));
        }
        at += length;
    }
    if (!lines && !lineEndFirst) {
        return {size, false, false};
    }
    return {mark, true, true};
}

// The update file as a reader sees it, from offset on and no further than size.
class UpdateFileInput : public InputFile {
  public:
    UpdateFileInput(UpdateFile& file, std::uint64_t size, std::uint64_t offset = 0)
        : file_(file), size_(size), at_(offset) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - std::min(at_, size_)));
        const std::size_t got = file_.ReadAt(at_, buffer, wanted);
        at_ += got;
        return got;
    }
    void Close() override {}
    bool SeekTo(std::uint64_t offset) override {
        at_ = offset;
        return true;
    }

  private:
    UpdateFile& file_;
    std::uint64_t size_;
    std::uint64_t at_;
};

// Where a reader's data ends, and whether a new line there would be read as an item of its
// own: read through once by the count's rules, and the last item once more by the reader's.
struct DataEnd {
    std::uint64_t position = 0;  // the first 0x1A, or the end of the file
    bool lineEndFirst = false;   // the last item is a line without its end: add it first
};

DataEnd FindDataEnd(UpdateFile& file, std::uint64_t size) {
    UpdateFileInput whole(file, size);
    // Blanks after the last item are skipped by the reader before the new line's own.
    const NewestItemStarts items = CountItems(
        whole, kReadBufferSize, CountRules{.blanksAtEndLeftOut = true, .refuseForeignBytes = true});
    DataEnd end{items.StartOf(items.total), false};
    if (items.total == 0) {
        return end;
    }
    DrawingReader last(
        std::make_unique<UpdateFileInput>(file, size, items.StartOf(items.total - 1)));
    last.ReadItem();
    const DrawingReader::ItemEnding ending = last.LastItemEnding();
    // Lines run together (LF-only or LF CR ends) or an open quote: the old lines are not what
    // they look like, and a new one would be taken into them.
    if (ending.spansLines || (ending.open && ending.quoted)) {
        throw RunTimeError(ErrorNumber::BadFileMode);
    }
    // LF CR CR LF ends an unquoted item whatever it ends in, an LF too; CR LF alone would not.
    end.lineEndFirst = ending.open;
    return end;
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

// At the reader's end of data. A 0x1A in the last bytes is overwritten with what follows it;
// one further back only when what follows is the rest of an append cut short.
AppendPlace FindAppendPlace(UpdateFile& file, std::uint64_t oldSize, const DataEnd& end) {
    AppendPlace place;
    place.at = end.position;
    place.marked = end.position < oldSize;
    place.keptSize = oldSize;
    if (!place.marked) {
        return place;
    }
    if (oldSize - end.position <= kEndSearchWindow) {
        place.oldTail.resize(static_cast<std::size_t>(oldSize - end.position));
        place.oldTail.resize(file.ReadAt(end.position, place.oldTail.data(), place.oldTail.size()));
        return place;
    }
    const EndOfData farBack = FindEndFarBack(file, oldSize);
    if (!farBack.cutShort || farBack.position != end.position) {
        // Bytes the reader never reaches, not of an append: a new line among them would be lost.
        throw RunTimeError(ErrorNumber::BadFileMode);
    }
    place.keptSize = end.position + 1;
    return place;
}

// The lines go after the 0x1A first (a new one where there was none), and the file reads as
// before until the one byte that turns the 0x1A into the first line's blank. On a failure
// the old bytes are put back and the first failure raised.
void WriteAtPlace(UpdateFile& file, const AppendPlace& place, std::string bytes) {
    const std::uint64_t at = place.at;
    const std::uint64_t lastByte = at + bytes.size() - 1;
    const char first = bytes.front();  // the first line's blank, or the LF of a line end
    bytes.front() = kEndOfData;
    bool blankWritten = false;
    try {
        const std::size_t skip = place.marked ? 1 : 0;
        file.WriteAt(at + skip, std::string_view(bytes).substr(skip, bytes.size() - 1 - skip));
        file.Truncate(lastByte);
        file.Sync();
        file.WriteAt(at, std::string_view(&first, 1));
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
    const DataEnd end = FindDataEnd(*file, oldSize);
    const AppendPlace place = FindAppendPlace(*file, oldSize, end);
    WriteAtPlace(*file, place, end.lineEndFirst ? std::string(kLineEnd) + bytes : bytes);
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
    using ItemEnding = DrawingReader::ItemEnding;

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
        ending_ = {true, true, false};
        std::string item;
        char byte;
        while (Peek(byte)) {
            Skip();
            if (byte == kQuote) {
                ending_.open = false;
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
        ending_ = {false, true, false};
        std::string item;
        bool afterLf = false;
        bool lfDropped = false;
        char byte;
        while (Peek(byte)) {
            // Plain bytes up to the next one with a rule of its own are taken in one go.
            const std::size_t plain = PlainRun();
            if (plain > 0) {
                const char* run = buffer_.data() + next_;
                if (lfDropped &&
                    std::any_of(run, run + plain, [](char c) { return c != kBlank; })) {
                    ending_.spansLines = true;
                }
                const std::size_t kept =
                    std::min(plain, kItemLimit - std::min(kItemLimit, item.size()));
                item.append(run, kept);
                next_ += plain;
                afterLf = false;
                continue;
            }
            Skip();
            if (byte == kComma) {
                ending_.open = false;
                break;
            }
            if (byte == kCr) {
                if (afterLf) {
                    afterLf = false;
                    continue;
                }
                SkipIf(kLf);
                ending_.open = false;
                break;
            }
            afterLf = byte == kLf;
            lfDropped = lfDropped || afterLf;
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

    ItemEnding LastItemEnding() const { return ending_; }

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
    ItemEnding ending_;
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

bool DrawingReader::AtDataEnd() {
    impl_->CheckOpen();
    impl_->SkipBlanks();
    char byte;
    return !impl_->Peek(byte);
}

DrawingReader::ItemEnding DrawingReader::LastItemEnding() const {
    return impl_->LastItemEnding();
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
