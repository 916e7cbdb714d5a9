#include "history/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "history/history_text.h"

namespace drawmark {

bool IsBlank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return Trimmed(field).empty(); });
}

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kQuote = '"';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfText = '\x1a';

bool IsControl(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c < 0x20 && byte != '\t' && byte != kCr && byte != kLf) || c == 0x7f;
}

std::string ByteText(char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(byte));
    return text;
}

}  // namespace

CsvReader::CsvReader(FileSystem& files, std::string_view name)
    : file_(files.OpenForReading(name)), buffer_(kBufferSize) {
    Fill();
    if (filled_ >= 3 && buffer_[0] == '\xef' && buffer_[1] == '\xbb' && buffer_[2] == '\xbf') {
        next_ = 3;
    }
    // The separator the first line (outside quotes) holds most of; a comma on a tie.
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};
    bool quoted = false;
    for (std::size_t i = next_; i < filled_; ++i) {
        const char byte = buffer_[i];
        if (byte == kQuote) {
            quoted = !quoted;
        } else if (!quoted && (byte == kCr || byte == kLf)) {
            break;
        }
        for (std::size_t s = 0; s < kSeparators.size(); ++s) {
            counts[s] += !quoted && byte == kSeparators[s] ? 1 : 0;
        }
    }
    std::size_t best = 0;
    for (std::size_t s = 1; s < counts.size(); ++s) {
        if (counts[s] > counts[best]) {
            best = s;
        }
    }
    separator_ = kSeparators[best];
}

CsvReader::~CsvReader() = default;

void CsvReader::Fill() {
    // A whole buffer where the file has it, so the first line is seen in one piece.
    filled_ = 0;
    next_ = 0;
    while (filled_ < buffer_.size()) {
        const std::size_t n = file_->Read(buffer_.data() + filled_, buffer_.size() - filled_);
        if (n == 0) {
            break;
        }
        filled_ += n;
    }
}

bool CsvReader::Peek(char& byte) {
    if (ended_) {
        return false;
    }
    if (next_ == filled_) {
        Fill();
        if (filled_ == 0) {
            ended_ = true;
            return false;
        }
    }
    byte = buffer_[next_];
    if (byte == kEndOfText) {
        EndAtMark();
        return false;
    }
    if (IsControl(byte)) {
        throw CsvError(line_, "this is no text file: it holds the byte " + ByteText(byte));
    }
    return true;
}

// Old systems end a text with 0x1A, but only blanks and line ends may follow it: more text
// after one is a damaged file, not an end, and must not pass as a shorter history.
void CsvReader::EndAtMark() {
    const std::size_t markLine = line_;
    ++next_;
    for (;;) {
        for (; next_ < filled_; ++next_) {
            const char after = buffer_[next_];
            if (after != ' ' && after != '\t' && after != kCr && after != kLf) {
                throw CsvError(markLine, "a 0x1A end-of-file byte in the middle of the file");
            }
        }
        Fill();
        if (filled_ == 0) {
            break;
        }
    }
    ended_ = true;
    endMarkSeen_ = true;
}

bool CsvReader::Next(CsvRecord& record) {
    record.line = line_;
    record.fields.clear();
    record.closed = false;
    char byte;
    if (!Peek(byte)) {
        return false;
    }
    std::string field;
    std::size_t size = 0;
    bool quoted = false;     // inside quotes
    bool fieldStart = true;  // nothing of this field read yet
    for (;;) {
        if (!Peek(byte)) {
            if (quoted) {
                throw CsvError(record.line, "a quoted field is not closed");
            }
            record.closed = endMarkSeen_;
            break;
        }
        ++next_;
        if (++size > kRecordLimit) {
            throw CsvError(record.line, "the line is longer than " +
                                            std::to_string(kRecordLimit / 1024) + " KiB");
        }
        char after;
        if (byte == kCr || byte == kLf) {
            // CR LF, and LF CR as some old writers end lines, are one line end each.
            // Counted first: what follows the line end is on the next line.
            ++line_;
            const char other = byte == kCr ? kLf : kCr;
            const bool pair = Peek(after) && after == other;
            if (pair) {
                ++next_;
            }
            if (quoted) {
                field += byte;
                if (pair) {
                    field += other;
                }
                continue;
            }
            record.closed = true;
            break;
        }
        if (quoted) {
            if (byte == kQuote) {
                if (Peek(after) && after == kQuote) {
                    ++next_;
                    field += kQuote;
                } else {
                    quoted = false;
                }
            } else {
                field += byte;
            }
            continue;
        }
        if (byte == separator_) {
            record.fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
            continue;
        }
        if (byte == kQuote && fieldStart) {
            quoted = true;
        } else {
            field += byte;
        }
        fieldStart = false;
    }
    record.fields.push_back(std::move(field));
    return true;
}

void CsvReader::Close() {
    if (file_) {
        std::unique_ptr<InputFile> file = std::move(file_);
        file->Close();
    }
}

}  // namespace drawmark
