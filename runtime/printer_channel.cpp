#include "runtime/printer_channel.h"

#include "runtime/number_text.h"

namespace drawmark {

namespace {
constexpr int kZoneWidth = 14;
constexpr std::size_t kBufferLimit = 4096;
constexpr char kBackspace = 8;
constexpr char kLineFeed = 10;
constexpr char kFormFeed = 12;
constexpr char kCarriageReturn = 13;

bool MovesColumn(char byte) {
    return static_cast<unsigned char>(byte) >= 32;
}
}  // namespace

void PrinterChannel::Send(char byte) {
    if (MovesColumn(byte) && column_ >= width_) {
        Send(kCarriageReturn);
    }
    if (byte == kLineFeed && afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        return;
    }
    afterCarriageReturn_ = false;
    pending_ += byte;
    if (MovesColumn(byte)) {
        ++column_;
    } else if (byte == kCarriageReturn) {
        column_ = 0;
        pending_ += kLineFeed;
        afterCarriageReturn_ = true;
        Flush();
        return;
    } else if (byte == kBackspace) {
        if (column_ > 0) {
            --column_;
        }
    } else if (byte == kFormFeed) {
        // The printer starts the new page at the left margin.
        column_ = 0;
    }
    if (pending_.size() >= kBufferLimit) {
        Flush();
    }
}

// Only bytes that move the column take room on the line, so an item of control bytes alone
// never starts a new line.
void PrinterChannel::Item(std::string_view text) {
    int length = 0;
    for (char byte : text) {
        if (MovesColumn(byte)) {
            ++length;
        }
    }
    if (column_ != 0 && length > width_ - column_) {
        Send(kCarriageReturn);
    }
    for (char byte : text) {
        Send(byte);
    }
}

void PrinterChannel::Text(std::string_view text) {
    Item(text);
}

void PrinterChannel::Number(float value) {
    Item(NumberToText(value) + " ");
}

void PrinterChannel::NumberInZone(float value) {
    Item(NumberToText(value));
    Zone();
}

void PrinterChannel::Zone() {
    const int next = (column_ / kZoneWidth + 1) * kZoneWidth;
    if (next >= width_) {
        Send(kCarriageReturn);
        return;
    }
    while (column_ < next) {
        Send(' ');
    }
}

void PrinterChannel::Formatted(std::string_view format, float value) {
    Item(FormatNumber(format, value));
}

void PrinterChannel::EndLine() {
    Send(kCarriageReturn);
}

void PrinterChannel::Flush() {
    if (pending_.empty()) {
        return;
    }
    // Handed over before the write: bytes of a failed write are not sent a second time.
    std::string bytes;
    bytes.swap(pending_);
    sink_.Write(bytes);
}

}  // namespace drawmark
