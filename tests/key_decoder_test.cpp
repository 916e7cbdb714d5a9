/*
 * Feeds bytes, with simulated waits between them, to a KeyDecoder and checks the keys that come
 * out. Table cases drive a fresh decoder through Elapse, Feed and TakeKey, piece by piece, and
 * compare the whole list of keys. Two further tests look at the wait reported by TimeoutMs while
 * input is pending and at what Finish does with unfinished input.
 */
#include "runtime/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/terminal_device.h"

namespace drawmark {
namespace {

// One piece of input: the milliseconds that pass before it, then its bytes.
struct Piece {
    int elapsedMs;
    // A plain literal converted to std::string ends at its first NUL, so input holding one must
    // give its length, as the "a\0b" case does with 3. Empty bytes let time pass alone.
    std::string bytes;
};

struct DecoderCase {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::string> expected;  // the keys decoded, before any end of input
};

// Decoded keys are strings, so a code page 437 byte such as 0x82 is compared as a string of length
// one.
std::string Key(char c) {
    return std::string(1, c);
}

// An LF right after a CR adds no key, even in a later piece: 2, CR, LF, CR, CR, LF, LF gives four
// Enters, from CR LF, CR, CR LF and LF. A sequence broken off by a control byte yields nothing
// itself, but the control byte still counts. Malformed UTF-8 gives one key per byte: ED A0 80
// becomes 0xA1, 0xFF and "?", as Latin-1 0x80 has no code page 437 byte.
const std::vector<DecoderCase> kCases = {
    {"printable", {{0, "aZ9 ~"}}, {"a", "Z", "9", " ", "~"}},
    {"enter from a lone CR and a lone LF",
     {{0, "a\rb\nc\n\r"}},
     {"a", keys::kEnter, "b", keys::kEnter, "c", keys::kEnter, keys::kEnter}},
    {"CR LF line ends are one Enter each, an empty line one more",
     {{0, "y\r\n9\r\n\r\n"}},
     {"y", keys::kEnter, "9", keys::kEnter, keys::kEnter}},
    {"CR LF one byte at a time, as keys piped from a file are read",
     {{0, "2"}, {0, "\r"}, {3, "\n"}, {0, "\r"}, {0, "\r"}, {0, "\n"}, {0, "\n"}},
     {"2", keys::kEnter, keys::kEnter, keys::kEnter, keys::kEnter}},
    {"CR LF breaking off a sequence", {{0, "\x1b[1\r\nx"}}, {keys::kEnter, "x"}},
    {"backspace from DEL and BS", {{0, "\x7f\b"}}, {keys::kBackspace, keys::kBackspace}},
    {"tab and ctrl letters stay one character", {{0, "\t\x01"}}, {"\t", "\x01"}},
    {"NUL dropped", {{0, std::string("a\0b", 3)}}, {"a", "b"}},
    {"CSI cursor keys",
     {{0, "\x1b[A\x1b[B\x1b[C\x1b[D"}},
     {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
    {"SS3 cursor keys",
     {{0, "\x1bOA\x1bOB\x1bOC\x1bOD"}},
     {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
    {"home and end, letter forms",
     {{0, "\x1b[H\x1b[F\x1bOH\x1bOF"}},
     {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
    {"tilde keys",
     {{0, "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~"}},
     {keys::kHome, keys::kInsert, keys::kDelete, keys::kEnd, keys::kPageUp, keys::kPageDown,
      keys::kHome, keys::kEnd}},
    {"F1 to F4 in SS3 and CSI form",
     {{0, "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[P\x1b[S"}},
     {keys::Function(1), keys::Function(2), keys::Function(3), keys::Function(4), keys::Function(1),
      keys::Function(4)}},
    {"F1 to F12 in tilde form",
     {{0,
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"
       "\x1b[23~\x1b[24~"}},
     {keys::Function(1), keys::Function(2), keys::Function(3), keys::Function(4), keys::Function(5),
      keys::Function(6), keys::Function(7), keys::Function(8), keys::Function(9),
      keys::Function(10), keys::Function(11), keys::Function(12)}},
    {"function keys are the PC scan codes",
     {{0, "\x1b[11~\x1b[21~\x1b[24~"}},
     {std::string{'\0', 59}, std::string{'\0', 68}, std::string{'\0', static_cast<char>(134)}}},
    {"Linux console F1 and F5", {{0, "\x1b[[A\x1b[[E"}}, {keys::Function(1), keys::Function(5)}},
    {"modifiers ignored",
     {{0, "\x1b[1;5A\x1b[1;2P\x1b[3;5~\x1b[15;2~\x1bO5C"}},
     {keys::kUp, keys::Function(1), keys::kDelete, keys::Function(5), keys::kRight}},
    {"shift-tab", {{0, "\x1b[Z"}}, {keys::Extended(15)}},
    {"keypad in application mode",
     {{0, "\x1bOM\x1bOp\x1bOy\x1bOk"}},
     {keys::kEnter, "0", "9", "+"}},
    {"unknown sequences dropped whole",
     {{0, "a\x1b[99~b\x1b[200~c\x1b[?1;2cd\x1b[<0;10;5Me\x1b[5Af\x1bOXg\x1b[1 qh"}},
     {"a", "b", "c", "d", "e", "f", "g", "h"}},
    {"rxvt modifier variants",
     {{0, "\x1b[2$\x1b[3^\x1b[5@\x1b[11^"}},
     {keys::kInsert, keys::kDelete, keys::kPageUp, keys::Function(1)}},
    {"overlong parameters dropped", {{0, "\x1b[1;2;3;4;5;6;7;8;9;10A!"}}, {"!"}},
    {"huge parameter dropped", {{0, "\x1b[99999999999999999999~!"}}, {"!"}},
    {"sequence broken by a control byte: the byte counts", {{0, "\x1b[1\rx"}}, {keys::kEnter, "x"}},
    {"sequence broken by ESC starts a new one", {{0, "\x1b[1\x1b[B"}}, {keys::kDown}},
    {"alt with a key dropped", {{0, "\x1bx\x1b\r!"}}, {"!"}},
    {"alt with a non-ASCII key dropped", {{0, "\x1b\xc3\xa9!"}}, {"!"}},
    {"lone Esc waits for its timeout", {{0, "\x1b"}, {30, ""}}, {}},
    {"lone Esc by timeout", {{0, "\x1b"}, {30, ""}, {30, ""}}, {keys::kEscape}},
    {"lone Esc still pending at 49 ms", {{0, "\x1b"}, {49, ""}}, {}},
    {"lone Esc at 50 ms", {{0, "\x1b"}, {50, ""}}, {keys::kEscape}},
    {"a sequence 49 ms after its ESC is one key", {{0, "\x1b"}, {49, "[A"}}, {keys::kUp}},
    {"50 ms after ESC the rest is plain keys",
     {{0, "\x1b"}, {50, "[A"}},
     {keys::kEscape, "[", "A"}},
    {"the wait adds up: 25 and 24 ms keep the ESC", {{0, "\x1b"}, {25, ""}, {24, "x"}}, {}},
    {"the wait adds up: 25 and 25 ms end it",
     {{0, "\x1b"}, {25, ""}, {25, "x"}},
     {keys::kEscape, "x"}},
    {"Esc then a key after the timeout", {{0, "\x1b"}, {60, "y"}}, {keys::kEscape, "y"}},
    {"Esc followed quickly by a sequence", {{0, "\x1b\x1b[A"}}, {keys::kEscape, keys::kUp}},
    {"Esc Esc", {{0, "\x1b\x1b"}, {60, ""}}, {keys::kEscape, keys::kEscape}},
    {"sequence split across feeds",
     {{0, "\x1b"}, {5, "["}, {5, "1"}, {5, "5"}, {5, "~"}},
     {keys::Function(5)}},
    {"SS3 split after ESC O", {{0, "\x1bO"}, {10, "P"}}, {keys::Function(1)}},
    {"stalled sequence dropped at its timeout",
     {{0, "\x1b[1"}, {600, ""}, {0, "5~z"}},
     {"5", "~", "z"}},
    {"UTF-8 to code page 437",
     {{0, "\xc3\xa9\xe2\x96\x93\xc3\xbc\xc2\xa0"}},
     {Key('\x82'), Key('\xb2'), Key('\x81'), Key('\xff')}},
    {"UTF-8 split across feeds", {{0, "\xe2"}, {1, "\x96"}, {1, "\x93"}}, {Key('\xb2')}},
    {"UTF-8 without a code page 437 byte shown as ?",
     {{0, "\xe2\x82\xac-\xf0\x9f\x98\x80-\xe2\x98\xba-"}},
     {"?", "-", "?", "-", "?", "-"}},
    {"malformed UTF-8 read as Latin-1",
     {{0, "\x80-\xc3-\xc0\xaf-\xed\xa0\x80-\xe0\x80\xaf-\xff-"}},
     {"?", "-", "?", "-", "?", "?", "-", Key('\xa1'), Key('\xff'), "?", "-", Key('\x85'), "?", "?",
      "-", Key('\x98'), "-"}},
};

TEST(KeyDecoderTest, DecodesTableOfInputs) {
    for (const DecoderCase& c : kCases) {
        // A new decoder for each case, so that an ESC or half-read sequence left pending by one
        // cannot change how the next is read.
        KeyDecoder decoder;
        std::vector<std::string> keys;
        for (const Piece& piece : c.pieces) {
            // Time has to pass before the bytes arrive. With ESC, then 50 ms and "[A", Elapse
            // settles the Esc first and the rest is read as "[" and "A"; feeding first would
            // complete the sequence and give one Up.
            decoder.Elapse(piece.elapsedMs);
            decoder.Feed(piece.bytes);
            while (decoder.HasKey()) {
                keys.push_back(decoder.TakeKey());
            }
        }
        // Finish is not called, so an ESC still waiting when the pieces run out is missing from
        // the expected keys, as in the 49 ms case.
        EXPECT_EQ(keys, c.expected) << c.name;
    }
}

// The reported wait is the time left until pending bytes are settled; -1 means that nothing is
// pending.
TEST(KeyDecoderTest, TimeoutTellsHowLongToWait) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.TimeoutMs(), -1);
    decoder.Feed("\x1b");
    EXPECT_EQ(decoder.TimeoutMs(), KeyDecoder::kEscapeTimeoutMs);
    decoder.Elapse(20);
    EXPECT_EQ(decoder.TimeoutMs(), KeyDecoder::kEscapeTimeoutMs - 20);
    // The "[" turns the ESC into an open sequence with its own limit, counted in full: the 20 ms
    // already waited do not shorten it.
    decoder.Feed("[");
    EXPECT_EQ(decoder.TimeoutMs(), KeyDecoder::kSequenceTimeoutMs);
    decoder.Feed("A");
    EXPECT_EQ(decoder.TimeoutMs(), -1);
    EXPECT_EQ(decoder.TakeKey(), keys::kUp);
    // With no key ready, TakeKey returns an empty string instead of failing.
    EXPECT_EQ(decoder.TakeKey(), "");
}

// Once input has ended nothing may stay pending: a lone ESC becomes the Esc key, after the keys
// before it, while a sequence cut short is dropped.
TEST(KeyDecoderTest, EndOfInputSettlesWhatIsPending) {
    KeyDecoder lone;
    lone.Feed("a\x1b");
    lone.Finish();
    EXPECT_EQ(lone.TakeKey(), "a");
    EXPECT_EQ(lone.TakeKey(), keys::kEscape);
    EXPECT_FALSE(lone.HasKey());

    KeyDecoder partial;
    partial.Feed("\x1b[1");
    partial.Finish();
    EXPECT_FALSE(partial.HasKey());
    EXPECT_EQ(partial.TimeoutMs(), -1);
}

}  // namespace
}  // namespace drawmark
