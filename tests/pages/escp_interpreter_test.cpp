/*
 * Feeds streams of printer codes to EscpInterpreter and compares the events it sends back with one
 * expected string. Trace receives the calls and appends a short token for each, so one comparison
 * checks order, position, width, style and line. Events joins the two: it makes a new interpreter
 * for each stream, feeds it and calls Finish, which closes a page still open at the end of the
 * input. The table of cases runs twice, whole and byte by byte, because a sequence may be split
 * between two Feed calls. Longer inputs for margins, tabs and page length are built in the tests
 * themselves.
 */
#include "printout/escp_interpreter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace drawmark::printout {
namespace {

// The events as one line of text: a character as "A@x,y,w" (in 1/2160 inch, "/line" when
// not on the line its y gives at 1/6 inch, "+b", "+i", "+u" for its style), "|" for the end
// of a page, "@" or "@ff" for ESC @, "?NAME@offset" for a skipped sequence.
class Trace : public PageEvents {
  public:
    void Character(const PrintedChar& c) override {
        std::ostringstream out;
        out << static_cast<char>(c.code) << '@' << c.x << ',' << c.y << ',' << c.width;
        if (static_cast<std::int32_t>(c.line) * kSixthInch != c.y) {
            out << '/' << c.line;
        }
        out << ((c.style & PrintedChar::kBold) ? "+b" : "")
            << ((c.style & PrintedChar::kItalic) ? "+i" : "")
            << ((c.style & PrintedChar::kUnderline) ? "+u" : "") << ' ';
        text += out.str();
    }
    void PageEnd() override { text += "| "; }
    void Initialised(bool afterFormFeed) override { text += afterFormFeed ? "@ff " : "@ "; }
    // The offset is that of the ESC in the whole stream, not in one Feed call, so it comes out the
    // same byte by byte.
    void Skipped(std::uint64_t offset, std::string_view name) override {
        std::ostringstream out;
        out << '?' << name << '@' << offset << ' ';
        text += out.str();
    }
    std::string text;
};

std::string Events(const std::string& bytes, bool byteByByte = false) {
    Trace trace;
    EscpInterpreter interpreter(trace);
    if (byteByByte) {
        for (char c : bytes) {
            interpreter.Feed(std::string(1, c));
        }
    } else {
        interpreter.Feed(bytes);
    }
    interpreter.Finish();
    return trace.text;
}

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

struct Case {
    const char* name;
    // Literals are split where the next character is a hex digit, since "\x1bE" would be read as
    // one escape. Data with a NUL need the s suffix or an explicit length, or the string would
    // stop there.
    std::string bytes;
    // Positions follow from 2160 units to the inch. ESC 3 with 24 gives 24/216 inch, or 240 units.
    // A tab after one character at 10 cpi is seven blanks, from 216 to 1512, and the next
    // character lands on column 8, at 1728.
    std::string events;
};

// Widths: 216 at 10 cpi, 126 condensed, 180 at 12 cpi, 144 at 15, 108 condensed 12 cpi.
const std::vector<Case> kCases = {
    {"characters side by side", "AB", "A@0,0,216 B@216,0,216 | "},
    {"nothing printed gives no page", "", ""},
    {"CR returns the carriage", "AB\rC", "A@0,0,216 B@216,0,216 C@0,0,216 | "},
    {"LF moves a line down and to the margin", "AB\nC", "A@0,0,216 B@216,0,216 C@0,360,216 | "},
    {"VT with no stops is a line feed", "A\vB", "A@0,0,216 B@0,360,216 | "},
    {"FF ends the page", "A\fB", "A@0,0,216 | B@0,0,216 | "},
    {"a trailing FF makes no empty page", "A\f", "A@0,0,216 | "},
    {"FF on a blank sheet ejects it", "A\f\fB", "A@0,0,216 | | B@0,0,216 | "},
    {"SO doubles the width until DC4",
     "\x0e"
     "AB\x14"
     "C",
     "A@0,0,432 B@432,0,432 C@864,0,216 | "},
    {"SO ends with the line",
     "\x0e"
     "A\nB",
     "A@0,0,432 B@0,360,216 | "},
    {"SO outlasts CR",
     "\x0e"
     "A\rB",
     "A@0,0,432 B@0,0,432 | "},
    {"ESC E and ESC F: emphasised",
     "\x1b"
     "EA\x1b"
     "FB",
     "A@0,0,216+b B@216,0,216 | "},
    {"ESC G and ESC H: double strike is bold too", "\x1bGA\x1bHB", "A@0,0,216+b B@216,0,216 | "},
    {"SI and DC2: condensed",
     "\x0f"
     "AB\x12"
     "C",
     "A@0,0,126 B@126,0,126 C@252,0,216 | "},
    {"condensed double width",
     "\x0f\x0e"
     "A",
     "A@0,0,252 | "},
    {"ESC @ in the middle of condensed double width",
     "\x0f\x0e\x1b"
     "E"
     "A\x1b@B",
     "A@0,0,252+b @ B@252,0,216 | "},
    {"ESC @ below the top makes its line the top of a new form", "A\n\x1b@B",
     "A@0,0,216 | @ B@0,0,216 | "},
    {"ESC @ after a form feed says so", "A\f\x1b@B", "A@0,0,216 | @ff B@0,0,216 | "},
    {"ESC W: double width that stays",
     "\x1bW\x01"
     "A\nB\x1bW0C",
     "A@0,0,432 B@0,360,432 C@432,360,216 | "},
    {"ESC 0: 1/8 inch lines",
     "\x1b"
     "0\nA",
     "A@0,270,216/1 | "},
    {"ESC 1: 7/72 inch lines",
     "\x1b"
     "1\nA",
     "A@0,210,216/1 | "},
    {"ESC 3 n: n/216 inch lines, ESC 2 back to 1/6",
     "\x1b"
     "3\x18\nA\x1b"
     "2\nB",
     "A@0,240,216/1 B@0,600,216/2 | "},
    {"ESC A n: n/72 inch lines",
     "\x1b"
     "A\x0c\nA",
     "A@0,360,216 | "},
    {"ESC C n: a form of n lines",
     "\x1b"
     "C\x02"
     "A\nB\nC",
     "A@0,0,216 B@0,360,216 | C@0,0,216 | "},
    {"ESC C 0 n: a form of n inches",
     "\x1b"
     "C\x00\x01"s +
         Repeat("\n", 6) + "A",
     "| A@0,0,216 | "},
    {"ESC 4 and ESC 5: italic",
     "\x1b"
     "4A\x1b"
     "5B",
     "A@0,0,216+i B@216,0,216 | "},
    {"ESC - as byte and digit: underline",
     "\x1b-\x01"
     "A\x1b-0B\x1b-1C",
     "A@0,0,216+u B@216,0,216 C@432,0,216+u | "},
    {"BS steps back one character", "AB\bC", "A@0,0,216 B@216,0,216 C@216,0,216 | "},
    {"BS stops at the margin", "\bA", "A@0,0,216 | "},
    {"HT goes to the next stop of eight", "A\tB",
     "A@0,0,216  @216,0,216  @432,0,216  @648,0,216  @864,0,216  @1080,0,216  @1296,0,216 "
     " @1512,0,216 B@1728,0,216 | "},
    {"ESC M, ESC g, ESC P: 12, 15 and 10 cpi", "\x1bMA\x1bgB\x1bPC",
     "A@0,0,180 B@180,0,144 C@324,0,216 | "},
    {"condensed at 12 cpi is 20 cpi",
     "\x1bM\x0f"
     "A",
     "A@0,0,108 | "},
    {"bytes 128 to 255 are characters", "\x80\xff", "\x80@0,0,216 \xff@216,0,216 | "},
    {"other control bytes put nothing on paper",
     std::string("\x00\x07\x11\x13\x18\x7f"
                 "A",
                 7),
     "A@0,0,216 | "},
    {"the right margin ends the line", Repeat("A", 80) + "B",
     Repeat("A", 0) + "" /* filled in below */},
    {"an unknown ESC is skipped alone, told each time", "\x1b~A\x1b~B",
     "?ESC ~@0 A@0,0,216 ?ESC ~@3 B@216,0,216 | "},
    {"ESC K skips its data", "\x1bK\x02\x00xyB"s, "?ESC K@0 B@0,0,216 | "},
    {"ESC * skips columns of 1 byte (9-pin) or 3 (24-pin)",
     "\x1b*\x00\x02\x00xyA\x1b*\x21\x01\x00xyzB"s, "?ESC *@0 A@0,0,216 ?ESC *@8 B@216,0,216 | "},
    {"ESC ( skips its counted bytes",
     "\x1b(U\x01\x00\x0a"
     "A"s,
     "?ESC (@0 A@0,0,216 | "},
    {"ESC D skips its tab list to NUL",
     std::string("\x1b"
                 "D\x08\x10\x00"
                 "A",
                 6),
     "?ESC D@0 A@0,0,216 | "},
    {"ESC . run-length raster",
     "\x1b.\x01\x0a\x0a\x01\x10\x00\xfe\xaa"
     "A"s,
     "?ESC .@0 A@0,0,216 | "},
    {"ESC J moves the paper, not the carriage",
     "A\x1bJ\x24"
     "B",
     "A@0,0,216 B@216,360,216 | "},
    {"ESC at the end of input", "A\x1b", "A@0,0,216 | "},
    {"parameters cut short at the end",
     "A\x1b"
     "3",
     "A@0,0,216 | "},
    {"data cut short at the end", "A\x1bK\x05\x00xy"s, "A@0,0,216 ?ESC K@1 | "},
    {"a sequence cut short alone gives no page", "\x1b(", ""},
};

TEST(EscpInterpreter, GivesTheEventsOfEachCode) {
    // Copied, because the margin case gets its events here: 80 characters of 216 units fill 17280,
    // or 8 inches, and the 81st goes to the start of the next line at y 360.
    for (Case c : kCases) {
        if (std::string(c.name) == "the right margin ends the line") {
            for (int i = 0; i < 80; ++i) {
                c.events += "A@" + std::to_string(216 * i) + ",0,216 ";
            }
            c.events += "B@0,360,216 | ";
        }
        EXPECT_EQ(Events(c.bytes), c.events) << c.name;
        EXPECT_EQ(Events(c.bytes, true), c.events) << c.name << ", fed byte by byte";
    }
}

TEST(EscpInterpreter, CondensedLineHolds137Characters) {
    std::string bytes(1, '\x0f');
    // 17280 / 126 is 137 and a part, so 137 characters fit. The last of them starts at 136 * 126 =
    // 17136 and ends at 17262; one more would end at 17388, past the margin, and so goes to the
    // next line.
    bytes += Repeat("A", 138);
    const std::string events = Events(bytes);
    EXPECT_NE(events.find("A@" + std::to_string(136 * 126) + ",0,126 "), std::string::npos);
    EXPECT_NE(events.find("A@0,360,126 |"), std::string::npos);
}

// A tab whose stop is not a whole number of wide characters away prints the blanks that fit
// before it and no more: nothing wraps onto the next line.
TEST(EscpInterpreter, ATabAfterAChangeOfPitchStopsAtTheMargin) {
    std::string events;
    for (int i = 0; i < 73; ++i) {
        events += "A@" + std::to_string(216 * i) + ",0,216 ";
    }
    // After 73 characters the carriage is at 15768 and the stop, column 80, at 17280: 1512 units,
    // or three and a half blanks of 432. Three end at 17064, where a wide B would not fit, so B
    // wraps, and it is 216 wide because SO ended with the line.
    events += " @15768,0,432  @16200,0,432  @16632,0,432 B@0,360,216 | ";
    EXPECT_EQ(Events(Repeat("A", 73) + "\x0e\tB"), events);
}

// The page break after 66 lines: line 67 begins the next sheet.
TEST(EscpInterpreter, SixtySixLinesFillAPage) {
    EXPECT_EQ(Events(Repeat("\r\n", 65) + "X"), "X@0,23400,216 | ");  // line 66
    EXPECT_EQ(Events(Repeat("\r\n", 66) + "X"), "| X@0,0,216 | ");    // line 67
    EXPECT_EQ(Events(Repeat("\r\n", 67) + "X"), "| X@0,360,216 | ");  // line 68
    EXPECT_EQ(Events(Repeat("\n", 66 * 3)), "| | | ");                // no empty fourth
    EXPECT_EQ(Events("\x1b@" + Repeat("\n", 66) + "\f"), "@ | | ");   // FF ejects a sheet
}

}  // namespace
}  // namespace drawmark::printout
