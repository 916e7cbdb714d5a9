#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drawmark::printout {

// Printer geometry in 1/2160 inch: every pitch (10, 12, 15, 17.14 and 20 cpi) and every line
// spacing of the 9-pin command set (n/216, n/72 inch) is a whole number of these.
constexpr std::int32_t kUnitsPerInch = 2160;
constexpr std::int32_t kLineWidth = 8 * kUnitsPerInch;        // the right margin of an 8-inch line
constexpr std::int32_t kSixthInch = kUnitsPerInch / 6;        // the default line spacing
constexpr std::int32_t kDefaultFormLength = 66 * kSixthInch;  // 11 inches
constexpr std::int32_t kCharacterHeight = kSixthInch;         // the glyph fills a default line

// One character put on paper. x is from the left margin, y the top of its line from the top
// of the form; line counts the line feeds since the top of the page.
struct PrintedChar {
    static constexpr std::uint8_t kBold = 1;
    static constexpr std::uint8_t kItalic = 2;
    static constexpr std::uint8_t kUnderline = 4;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;  // the cell width of its pitch, doubled in double width
    std::uint32_t line = 0;
    std::uint8_t code = 0;  // the byte; 128 to 255 stand for code page 437 characters
    std::uint8_t style = 0;
};

// What the interpreter tells about the pages.
class PageEvents {
  public:
    virtual ~PageEvents() = default;
    virtual void Character(const PrintedChar& c) = 0;
    // The sheet is done (form feed, automatic page break, or the end of the input when
    // something was put on the sheet).
    virtual void PageEnd() = 0;
    // ESC @; afterFormFeed tells whether the byte before it was a form feed.
    virtual void Initialised(bool afterFormFeed) = 0;
    // An ESC sequence that is skipped, each time one is.
    virtual void Skipped(std::uint64_t offset, std::string_view name) = 0;
};

// An ESC/P interpreter as a push parser: bytes in, page events out, no I/O. Any bytes at
// all give pages; every byte is looked at once.
class EscpInterpreter {
  public:
    explicit EscpInterpreter(PageEvents& events) : events_(events) {}

    void Feed(std::string_view bytes);
    // The input has ended: a sequence cut short is dropped, and a sheet with anything on
    // it is ended.
    void Finish();

  private:
    enum class State {
        Ground,
        Escape,      // after ESC
        Parameters,  // collecting the fixed parameter bytes of a command
        SkipBytes,   // skipping the data bytes of a command
        SkipToNul,   // skipping a list ended by NUL (tab stops, VFU channels)
        Raster,      // skipping run-length coded raster data
    };

    void Byte(unsigned char byte);
    void GroundByte(unsigned char byte);
    void EscapeByte(unsigned char byte);
    void ParameterByte(unsigned char byte);
    void RasterByte(unsigned char byte);
    enum class Kind;
    struct CommandEntry;
    static const CommandEntry& Entry(unsigned char command);

    void Command();  // a command whose parameters are all in
    unsigned char Parameter(std::size_t i) const;
    void Initialise();
    void SetStyle();
    void SetPitch();
    void SetDoubleWidth();
    void SetCondensed();
    void SetLineSpacing();
    void AdvancePaper();
    void SetFormLength();
    void SkipData(Kind kind);
    void SkipRaster();
    void Print(unsigned char code);
    void Tab();
    void CarriageReturn() { x_ = 0; }
    void LineFeed(std::int32_t distance);
    void FormFeed();
    void Reset();
    void Skip(std::size_t parameters);
    std::int32_t CharWidth() const;
    std::uint8_t Style() const;

    PageEvents& events_;
    State state_ = State::Ground;
    std::uint64_t offset_ = 0;           // of the byte being looked at
    bool afterFormFeed_ = false;         // the last byte was a form feed
    bool commandAfterFormFeed_ = false;  // the ESC being read came right after one

    // The command being read.
    unsigned char command_ = 0;
    std::uint64_t commandOffset_ = 0;
    std::size_t parametersWanted_ = 0;
    std::string parameters_;
    std::uint64_t skipLeft_ = 0;
    std::size_t listLeft_ = 0;
    std::uint64_t rasterLeft_ = 0;
    int rasterRun_ = 0;  // > 0: literal bytes left; < 0: one repeated byte to come

    // The print head and the paper.
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::uint32_t line_ = 0;
    bool pageStarted_ = false;

    // Modes.
    std::int32_t pitchWidth_ = 216;  // 10 cpi
    bool condensed_ = false;
    bool doubleLine_ = false;    // SO: until the line ends
    bool doubleLocked_ = false;  // ESC W 1
    bool emphasised_ = false;
    bool doubleStrike_ = false;
    bool italic_ = false;
    bool underline_ = false;
    std::int32_t lineSpacing_ = kSixthInch;
    std::int32_t formLength_ = kDefaultFormLength;
};

}  // namespace drawmark::printout
