#include "printout/escp_interpreter.h"

#include <array>
#include <cstdio>

namespace drawmark::printout {

namespace {

constexpr unsigned char kNul = 0;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kVerticalTab = 11;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kShiftOut = 14;  // SO: double width for the line
constexpr unsigned char kShiftIn = 15;   // SI: condensed
constexpr unsigned char kDc2 = 18;       // condensed off
constexpr unsigned char kDc4 = 20;       // one-line double width off
constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;

constexpr std::int32_t kPica = kUnitsPerInch / 10;
constexpr std::int32_t kElite = kUnitsPerInch / 12;
constexpr std::int32_t kMicron = kUnitsPerInch / 15;
constexpr std::int32_t kTabColumns = 8;

// The limits of the commands acted on, as the 9-pin manuals give them.
constexpr unsigned kMaxSpacingIn72nds = 85;  // ESC A n: at most 85/72 inch
constexpr unsigned kMaxFormLines = 127;      // ESC C n
constexpr unsigned kMaxFormInches = 22;      // ESC C 0 n
// The longest lists of stops, each ended by a NUL.
constexpr std::size_t kMaxVerticalTabs = 8;     // ESC B
constexpr std::size_t kMaxHorizontalTabs = 32;  // ESC D
constexpr std::size_t kMaxChannelTabs = 16;     // ESC b, after its channel byte

std::string CommandName(unsigned char command) {
    char name[16];
    if (command > 32 && command < 127) {
        std::snprintf(name, sizeof name, "ESC %c", command);
    } else {
        std::snprintf(name, sizeof name, "ESC 0x%02X", command);
    }
    return name;
}

// 0 and 1 may come as bytes or as the digits.
bool IsOn(unsigned char n) {
    return n == 1 || n == '1';
}
bool IsOff(unsigned char n) {
    return n == 0 || n == '0';
}

}  // namespace

// What follows ESC and a command byte. Commands this interpreter acts on have a handler;
// the rest are skipped by their length in the 9-pin and ESC/P 2 manuals.
enum class EscpInterpreter::Kind {
    Unknown,      // not a command: only the command byte is skipped
    Fixed,        // `parameters` bytes
    Counted,      // nL nH, then n data bytes (ESC K, L, Y, Z)
    BitImage,     // m nL nH, then n columns of 1, 3 or 6 bytes (ESC *)
    NinePin,      // m nL nH, then 2n bytes (ESC ^)
    Extended,     // c nL nH, then n bytes (ESC ( c)
    UserChars,    // 0 n m, then 12 bytes for each of the characters n to m (ESC &)
    RasterImage,  // c v h m nL nH, then the raster (ESC .)
    NulList,      // bytes up to a NUL, at most `parameters` of them (ESC B, ESC D)
    ChannelList,  // a channel byte, then a NUL-ended list (ESC b)
};

struct EscpInterpreter::CommandEntry {
    Kind kind = Kind::Unknown;
    std::size_t parameters = 0;
    void (EscpInterpreter::*act)() = nullptr;  // null: skipped
};

// Every command, once.
const EscpInterpreter::CommandEntry& EscpInterpreter::Entry(unsigned char command) {
    struct Row {
        const char* bytes;  // the command bytes that share the row
        CommandEntry entry;
    };
    using I = EscpInterpreter;
    static const Row kRows[] = {
        // Acted on.
        {"@", {Kind::Fixed, 0, &I::Initialise}},
        {"EFGH45", {Kind::Fixed, 0, &I::SetStyle}},
        {"-", {Kind::Fixed, 1, &I::SetStyle}},
        {"PMg", {Kind::Fixed, 0, &I::SetPitch}},
        {"\x0e", {Kind::Fixed, 0, &I::SetDoubleWidth}},  // SO
        {"W", {Kind::Fixed, 1, &I::SetDoubleWidth}},
        {"\x0f", {Kind::Fixed, 0, &I::SetCondensed}},  // SI
        {"012", {Kind::Fixed, 0, &I::SetLineSpacing}},
        {"3A", {Kind::Fixed, 1, &I::SetLineSpacing}},
        {"J", {Kind::Fixed, 1, &I::AdvancePaper}},
        {"C", {Kind::Fixed, 1, &I::SetFormLength}},  // ESC C 0 takes one more
        // Skipped.
        {"#6789<=>OT\x7f", {Kind::Fixed, 0}},
        {" !%+/INQRSUahijklmpqrstwx\x19", {Kind::Fixed, 1}},
        {"$?\\cef", {Kind::Fixed, 2}},
        {":X", {Kind::Fixed, 3}},
        {"KLYZ", {Kind::Counted, 2}},
        {"*", {Kind::BitImage, 3}},
        {"^", {Kind::NinePin, 3}},
        {"(", {Kind::Extended, 3}},
        {"&", {Kind::UserChars, 3}},
        {".", {Kind::RasterImage, 6}},
        {"B", {Kind::NulList, kMaxVerticalTabs + 1}},
        {"D", {Kind::NulList, kMaxHorizontalTabs + 1}},
        {"b", {Kind::ChannelList, 1}},
    };
    static const std::array<CommandEntry, 256> kTable = [] {
        std::array<CommandEntry, 256> table{};
        for (const Row& row : kRows) {
            for (const char* c = row.bytes; *c != '\0'; ++c) {
                table[static_cast<unsigned char>(*c)] = row.entry;
            }
        }
        return table;
    }();
    return kTable[command];
}

void EscpInterpreter::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        Byte(static_cast<unsigned char>(c));
        ++offset_;
    }
}

void EscpInterpreter::Finish() {
    state_ = State::Ground;
    parameters_.clear();
    if (pageStarted_) {
        events_.PageEnd();
        pageStarted_ = false;
    }
    x_ = 0;
    y_ = 0;
    line_ = 0;
}

void EscpInterpreter::Byte(unsigned char byte) {
    switch (state_) {
        case State::Ground:
            GroundByte(byte);
            afterFormFeed_ = byte == kFormFeed;
            return;
        case State::Escape:
            EscapeByte(byte);
            return;
        case State::Parameters:
            ParameterByte(byte);
            return;
        case State::SkipBytes:
            if (--skipLeft_ == 0) {
                state_ = State::Ground;
            }
            return;
        case State::SkipToNul:
            if (byte == kNul || --listLeft_ == 0) {
                state_ = State::Ground;
            }
            return;
        case State::Raster:
            RasterByte(byte);
            return;
    }
}

void EscpInterpreter::GroundByte(unsigned char byte) {
    if (byte >= 32 && byte != kDelete) {
        Print(byte);
        return;
    }
    switch (byte) {
        case kEscape:
            // Remember whether the ESC came right after a form feed, for ESC @.
            commandOffset_ = offset_;
            state_ = State::Escape;
            commandAfterFormFeed_ = afterFormFeed_;
            return;
        case kCarriageReturn:
            CarriageReturn();
            return;
        case kLineFeed:
        case kVerticalTab:  // with no vertical tab stops set, a line feed
            LineFeed(lineSpacing_);
            return;
        case kFormFeed:
            FormFeed();
            return;
        case kBackspace:
            x_ = x_ > CharWidth() ? x_ - CharWidth() : 0;
            return;
        case kTab:
            Tab();
            return;
        case kShiftOut:
            doubleLine_ = true;
            return;
        case kDc4:
            doubleLine_ = false;
            return;
        case kShiftIn:
            condensed_ = true;
            return;
        case kDc2:
            condensed_ = false;
            return;
        default:
            return;  // NUL, BEL, DC1, DC3, CAN, DEL and the rest: nothing on paper
    }
}

void EscpInterpreter::EscapeByte(unsigned char byte) {
    command_ = byte;
    const CommandEntry& entry = Entry(byte);
    if (entry.kind == Kind::Unknown) {
        events_.Skipped(commandOffset_, CommandName(byte));
        state_ = State::Ground;
        afterFormFeed_ = false;
        return;
    }
    parameters_.clear();
    parametersWanted_ = entry.parameters;
    if (entry.kind == Kind::NulList) {
        Skip(0);
        listLeft_ = entry.parameters;
        state_ = State::SkipToNul;
        return;
    }
    if (parametersWanted_ == 0) {
        state_ = State::Ground;
        Command();
        return;
    }
    state_ = State::Parameters;
}

void EscpInterpreter::ParameterByte(unsigned char byte) {
    parameters_ += static_cast<char>(byte);
    // ESC C 0 n: the form length in inches takes one more byte.
    if (command_ == 'C' && parameters_.size() == 1 && byte == 0) {
        parametersWanted_ = 2;
    }
    if (parameters_.size() < parametersWanted_) {
        return;
    }
    state_ = State::Ground;
    Command();
}

void EscpInterpreter::RasterByte(unsigned char byte) {
    if (rasterRun_ == 0) {
        // A counter: n < 128 is n + 1 bytes as they are, otherwise 257 - n copies of one.
        rasterRun_ = byte < 128 ? byte + 1 : -(257 - byte);
        return;
    }
    std::uint64_t decoded = 1;
    if (rasterRun_ > 0) {
        --rasterRun_;
    } else {
        decoded = static_cast<std::uint64_t>(-rasterRun_);
        rasterRun_ = 0;
    }
    rasterLeft_ = decoded >= rasterLeft_ ? 0 : rasterLeft_ - decoded;
    if (rasterLeft_ == 0) {
        state_ = State::Ground;
    }
}

void EscpInterpreter::Skip(std::size_t dataBytes) {
    events_.Skipped(commandOffset_, CommandName(command_));
    skipLeft_ = dataBytes;
    state_ = dataBytes == 0 ? State::Ground : State::SkipBytes;
}

void EscpInterpreter::Command() {
    afterFormFeed_ = false;
    const CommandEntry& entry = Entry(command_);
    if (entry.act != nullptr) {
        (this->*entry.act)();
    } else {
        SkipData(entry.kind);
    }
}

unsigned char EscpInterpreter::Parameter(std::size_t i) const {
    return static_cast<unsigned char>(parameters_[i]);
}

void EscpInterpreter::Initialise() {
    Reset();
    events_.Initialised(commandAfterFormFeed_);
}

void EscpInterpreter::SetStyle() {
    switch (command_) {
        case 'E':
        case 'F':
            emphasised_ = command_ == 'E';
            return;
        case 'G':
        case 'H':
            doubleStrike_ = command_ == 'G';
            return;
        case '4':
        case '5':
            italic_ = command_ == '4';
            return;
        default:  // ESC - n
            if (IsOn(Parameter(0)) || IsOff(Parameter(0))) {
                underline_ = IsOn(Parameter(0));
            }
            return;
    }
}

void EscpInterpreter::SetPitch() {
    pitchWidth_ = command_ == 'P' ? kPica : command_ == 'M' ? kElite : kMicron;
}

void EscpInterpreter::SetDoubleWidth() {
    if (command_ == kShiftOut) {
        doubleLine_ = true;
    } else if (IsOn(Parameter(0))) {
        doubleLocked_ = true;
    } else if (IsOff(Parameter(0))) {
        doubleLocked_ = false;
        doubleLine_ = false;
    }
}

void EscpInterpreter::SetCondensed() {
    condensed_ = true;
}

void EscpInterpreter::SetLineSpacing() {
    switch (command_) {
        case '0':
            lineSpacing_ = kUnitsPerInch / 8;
            return;
        case '1':
            lineSpacing_ = kUnitsPerInch * 7 / 72;
            return;
        case '2':
            lineSpacing_ = kSixthInch;
            return;
        case '3':
            lineSpacing_ = Parameter(0) * (kUnitsPerInch / 216);
            return;
        default:  // ESC A n
            if (Parameter(0) <= kMaxSpacingIn72nds) {
                lineSpacing_ = Parameter(0) * (kUnitsPerInch / 72);
            }
            return;
    }
}

// Paper forward by n/216 inch, the carriage staying where it is.
void EscpInterpreter::AdvancePaper() {
    if (Parameter(0) != 0) {
        const std::int32_t x = x_;
        LineFeed(Parameter(0) * (kUnitsPerInch / 216));
        x_ = x;
    }
}

// ESC C n in lines of the current spacing, ESC C 0 n in inches.
void EscpInterpreter::SetFormLength() {
    const unsigned n = Parameter(0);
    if (n != 0) {
        if (n <= kMaxFormLines && n * lineSpacing_ > 0) {
            formLength_ = static_cast<std::int32_t>(n) * lineSpacing_;
        }
        return;
    }
    const unsigned inches = Parameter(1);
    if (inches >= 1 && inches <= kMaxFormInches) {
        formLength_ = static_cast<std::int32_t>(inches) * kUnitsPerInch;
    }
}

// A skipped command: what follows its parameters.
void EscpInterpreter::SkipData(Kind kind) {
    const auto p = [this](std::size_t i) { return std::uint64_t{Parameter(i)}; };
    const std::uint64_t n = parameters_.size() >= 3 ? p(1) + 256 * p(2) : 0;
    switch (kind) {
        case Kind::Counted:
            Skip(p(0) + 256 * p(1));
            return;
        case Kind::BitImage:
            Skip(n * (p(0) < 32 ? 1 : p(0) < 64 ? 3 : 6));
            return;
        case Kind::NinePin:
            Skip(2 * n);
            return;
        case Kind::Extended:
            Skip(n);
            return;
        case Kind::UserChars:
            Skip(p(2) >= p(1) ? 12 * (p(2) - p(1) + 1) : 0);
            return;
        case Kind::RasterImage:
            SkipRaster();
            return;
        case Kind::ChannelList:
            Skip(0);
            listLeft_ = kMaxChannelTabs + 1;
            state_ = State::SkipToNul;
            return;
        default:
            Skip(0);
            return;
    }
}

// ESC . c v h m nL nH: m rows of nL + 256 nH dots; c = 1 is run-length coded.
void EscpInterpreter::SkipRaster() {
    const std::uint64_t columns = Parameter(4) + 256u * Parameter(5);
    const std::uint64_t bytes = Parameter(3) * ((columns + 7) / 8);
    if (Parameter(0) == 1 && bytes > 0) {
        Skip(0);
        rasterLeft_ = bytes;
        rasterRun_ = 0;
        state_ = State::Raster;
    } else {
        Skip(Parameter(0) == 0 ? bytes : 0);
    }
}

std::int32_t EscpInterpreter::CharWidth() const {
    std::int32_t width = pitchWidth_;
    if (condensed_) {
        // 17.14 cpi from pica, 20 from elite; 15 cpi has no condensed form.
        width = pitchWidth_ == kPica    ? kUnitsPerInch * 7 / 120
                : pitchWidth_ == kElite ? kUnitsPerInch / 20
                                        : width;
    }
    return doubleLine_ || doubleLocked_ ? 2 * width : width;
}

std::uint8_t EscpInterpreter::Style() const {
    std::uint8_t style = 0;
    if (emphasised_ || doubleStrike_) {
        style |= PrintedChar::kBold;
    }
    if (italic_) {
        style |= PrintedChar::kItalic;
    }
    if (underline_) {
        style |= PrintedChar::kUnderline;
    }
    return style;
}

void EscpInterpreter::Print(unsigned char code) {
    if (x_ + CharWidth() > kLineWidth) {
        // The automatic line end at the right margin.
        LineFeed(lineSpacing_);
    }
    PrintedChar c;
    c.x = x_;
    c.y = y_;
    c.width = CharWidth();
    c.line = line_;
    c.code = code;
    c.style = Style();
    events_.Character(c);
    x_ += c.width;
    pageStarted_ = true;
}

// A tab moves to the next stop, every eight characters, as blanks would.
void EscpInterpreter::Tab() {
    const std::int32_t width = CharWidth();
    const std::int32_t stop = (x_ / (kTabColumns * width) + 1) * kTabColumns * width;
    if (stop > kLineWidth) {
        return;
    }
    // Only whole blanks before the stop: a part-width gap (after a change of pitch) must
    // not print a blank past the margin and so wrap the line.
    while (x_ + width <= stop) {
        Print(' ');
    }
    x_ = stop;
}

void EscpInterpreter::LineFeed(std::int32_t distance) {
    x_ = 0;
    doubleLine_ = false;
    y_ += distance;
    ++line_;
    pageStarted_ = true;
    if (y_ >= formLength_) {
        // The printer's own page break at the end of the form.
        events_.PageEnd();
        y_ = 0;
        line_ = 0;
        pageStarted_ = false;
    }
}

void EscpInterpreter::FormFeed() {
    events_.PageEnd();
    x_ = 0;
    y_ = 0;
    line_ = 0;
    doubleLine_ = false;
    pageStarted_ = false;
}

// Every mode back to its default, and the line where the carriage stands becomes the top of
// the form, as the printer does: a sheet printed on above it ends as a page.
void EscpInterpreter::Reset() {
    if (y_ > 0) {
        events_.PageEnd();
        y_ = 0;
        line_ = 0;
        pageStarted_ = false;
    }
    pitchWidth_ = kPica;
    condensed_ = false;
    doubleLine_ = false;
    doubleLocked_ = false;
    emphasised_ = false;
    doubleStrike_ = false;
    italic_ = false;
    underline_ = false;
    lineSpacing_ = kSixthInch;
    formLength_ = kDefaultFormLength;
}

}  // namespace drawmark::printout
