#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawmark {

// Where the printer's bytes go. Raises the printer's run-time errors (24, 25, 27) when the
// bytes cannot be delivered.
class PrinterSink {
  public:
    virtual ~PrinterSink() = default;
    virtual void Write(std::string_view bytes) = 0;
    // Releases the device; the next Write opens it again.
    virtual void Close() = 0;
    // The path of this machine that the bytes go to, when there is one.
    virtual std::string HostPath() const { return {}; }
};

// The printer channel of "LPT1:": print items and separators as on the console, with the
// channel's own column counting, its automatic line end at the width, and a line feed
// added after every carriage return.
class PrinterChannel {
  public:
    explicit PrinterChannel(PrinterSink& sink) : sink_(sink) {}

    void SetWidth(int width) { width_ = width; }
    int Column() const { return column_; }

    void Text(std::string_view text);                      // a string item (control bytes too)
    void Number(float value);                              // sign, digits, one trailing blank
    void NumberInZone(float value);                        // a number item followed by ","
    void Zone();                                           // "," after another item
    void Formatted(std::string_view format, float value);  // a formatted number item
    void EndLine();                                        // one carriage return

    // Bytes are handed to the sink at every line end, and here: the program flushes after
    // every menu action, so an open line (report D's last) reaches the printer too.
    void Flush();

    std::string HostPath() const { return sink_.HostPath(); }

  private:
    void Item(std::string_view text);
    void Send(char byte);

    PrinterSink& sink_;
    int width_ = 132;
    int column_ = 0;
    bool afterCarriageReturn_ = false;
    std::string pending_;
};

}  // namespace drawmark
