/*
 * Runs a PrinterChannel over an in-memory printer and compares the exact bytes that come out. A
 * table of print calls covers the layout rules: lines of 132 columns, zones of 14, an LF added
 * after a CR, and line ends the channel puts in itself. The other tests read the column counter,
 * check when held bytes are handed over, and make the printer fail. The channel holds an open line
 * back, so a test has to end the line or flush before it can compare all the bytes.
 */
#include "runtime/printer_channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/run_time_error.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace drawmark {
namespace {

using testing::MemoryPrinter;

// The count must not be negative: the cast would turn it into a huge length.
std::string Repeat(int count, char c) {
    return std::string(static_cast<std::size_t>(count), c);
}

struct ChannelCase {
    const char* name;
    std::function<void(PrinterChannel&)> print;
    std::string expected;
};

TEST(PrinterChannel, SendsItemsByTheLineRules) {
    // The literals are split after \x1b because E and F are hex digits and would otherwise be read
    // as part of the escape. The line takes 40 columns: 38 of text, plus the E and the F, which
    // count although they belong to escape sequences.
    const std::string company =
        "\x0e\x1b"
        "E   ZORVEX DATA PROCESSING SYSTEMS INC.\x1b"
        "F\x14";
    const ChannelCase cases[] = {
        {"a line end is CR LF", [](PrinterChannel& p) { p.EndLine(); }, "\r\n"},
        {"an LF right after a CR is dropped",
         [](PrinterChannel& p) {
             // The CR already brings its own LF, so the one that follows is dropped; the LF of the
             // second call is kept.
             p.Text("AB\r\n");
             p.Text("\n");
         },
         "AB\r\n\n"},
        {"an LF after the added LF is kept", [](PrinterChannel& p) { p.Text("\x14\n\r\n\n"); },
         "\x14\n\r\n\n"},
        {"number items",
         [](PrinterChannel& p) {
             // A number has a blank in place of a plus sign and one blank after it: " 5 ", "-2 "
             // and " 2.5 " joined.
             p.Number(5);
             p.Number(-2);
             p.Number(2.5f);
         },
         " 5 -2  2.5 "},
        {"a number before a comma has no trailing blank",
         [](PrinterChannel& p) {
             // Both numbers are padded to 14 columns, 2 + 12 and 3 + 11, so the x lands in column
             // 28.
             p.NumberInZone(5);
             p.NumberInZone(12);
             p.Text("x");
         },
         " 5" + Repeat(12, ' ') + " 12" + Repeat(11, ' ') + "x"},
        {"formatted numbers",
         [](PrinterChannel& p) {
             p.Formatted("##", 7);
             // 3.125 is exact in binary, so this also fixes the rounding of a half: up to 3.13,
             // not to the even 3.12.
             p.Formatted("##.##-", -3.125f);
         },
         " 7 3.13-"},
        {"the zone after the last full zone ends the line",
         [](PrinterChannel& p) {
             // 126 columns are nine zones of 14. A tenth would reach to 140, past the width of
             // 132, so the line ends instead.
             p.Text(Repeat(126, 'a'));
             p.Zone();
             p.Text("b");
         },
         Repeat(126, 'a') + "\r\nb"},
        {"a zone from the last zone's start ends the line too",
         [](PrinterChannel& p) {
             p.Text(Repeat(127, 'a'));
             p.Zone();
         },
         Repeat(127, 'a') + "\r\n"},
        {"a byte past the width gets an automatic line end",
         [](PrinterChannel& p) { p.Text(Repeat(133, 'a')); }, Repeat(132, 'a') + "\r\na"},
        {"control bytes at the width do not end the line",
         [](PrinterChannel& p) {
             p.Text(Repeat(132, 'a'));
             // A full line is not broken until a byte needs a column. None of these do, and the CR
             // then ends the line once.
             p.Text("\n\n\x12\r");
         },
         Repeat(132, 'a') + "\n\n\x12\r\n"},
        {"an item that does not fit starts a new line",
         [](PrinterChannel& p) {
             p.Text(Repeat(130, 'a'));
             // " 123 " needs five columns and 130 + 5 is over 132, so the whole item moves down
             // instead of being split.
             p.Number(123);
         },
         Repeat(130, 'a') + "\r\n 123 "},
        {"an item that just fits stays on the line",
         [](PrinterChannel& p) {
             p.Text(Repeat(127, 'a'));
             // 127 + 5 is exactly 132.
             p.Number(999);
         },
         Repeat(127, 'a') + " 999 "},
        {"a long item at column 0 is not preceded by a line end",
         [](PrinterChannel& p) {
             p.Text("x\r");
             // The CR has put the column back to 0, so a line end before this item would gain
             // nothing. It is split at the width instead: 132 and 8.
             p.Text(Repeat(140, 'b'));
         },
         "x\r\n" + Repeat(132, 'b') + "\r\n" + Repeat(8, 'b')},
        {"control bytes take no room in an item",
         [](PrinterChannel& p) {
             p.Text(Repeat(130, 'a'));
             // Just the b and the c count, which fills the line to 132; the d then has to go on
             // the next.
             p.Text(
                 "\x0f"
                 "bc\x12\x1b");
             p.Text("d");
         },
         Repeat(130, 'a') + "\x0f"
                            "bc\x12\x1b\r\nd"},
        {"the argument of an escape sequence takes a column",
         [](PrinterChannel& p) {
             p.Text(Repeat(130, 'a'));
             // The ESC is free, but E and b take the last two columns.
             p.Text(
                 "\x1b"
                 "Eb");
         },
         Repeat(130, 'a') + "\x1b"
                            "Eb"},
        {"a backspace takes a column back",
         [](PrinterChannel& p) {
             p.Text(Repeat(131, 'a'));
             // 131 goes back to 130, so the two letters still fit. Without the step back they
             // would need column 133.
             p.Text("\b");
             p.Text("xy");
         },
         Repeat(131, 'a') + "\bxy"},
        {"a carriage return inside a text resets the column",
         [](PrinterChannel& p) {
             p.Text(Repeat(131, 'a') + "\r");
             p.Text(Repeat(132, 'c'));
         },
         Repeat(131, 'a') + "\r\n" + Repeat(132, 'c')},
        // Report D leaves its last line open at column 98; the next page header's company
        // line must not be split.
        {"a form feed starts at the left margin",
         [company](PrinterChannel& p) {
             // Seven zones of 14 columns leave the line open at 98.
             for (int k = 1; k <= 7; ++k) {
                 p.NumberInZone(static_cast<float>(k));
             }
             // The form feed sets the column to 0 and the @ makes it 1, so the 40 columns of the
             // company line fit. Counted on from 98 they would pass 132 and a line end would be
             // put before them.
             p.Text("\f\x1b@");
             p.Text(company);
         },
         " 1" + Repeat(12, ' ') + " 2" + Repeat(12, ' ') + " 3" + Repeat(12, ' ') + " 4" +
             Repeat(12, ' ') + " 5" + Repeat(12, ' ') + " 6" + Repeat(12, ' ') + " 7" +
             Repeat(12, ' ') + "\f\x1b@" + company},
    };
    for (const ChannelCase& c : cases) {
        MemoryPrinter sink;
        PrinterChannel channel(sink);
        c.print(channel);
        // Several cases leave their last line open, and its bytes are still held in the channel.
        channel.Flush();
        EXPECT_EQ(sink.bytes, c.expected) << c.name;
    }
}

TEST(PrinterChannel, CountsColumns) {
    MemoryPrinter sink;
    PrinterChannel channel(sink);
    channel.Text("abc\x1b@\x0f");  // the "@" of ESC @ is a byte of 32 and above
    EXPECT_EQ(channel.Column(), 4);
    channel.Text("\b");
    EXPECT_EQ(channel.Column(), 3);
    // A line feed moves the paper but not the print position, so the column stays.
    channel.Text("\n");
    EXPECT_EQ(channel.Column(), 3);
    channel.Text("\f");
    EXPECT_EQ(channel.Column(), 0);
    channel.Text("xy\r");
    EXPECT_EQ(channel.Column(), 0);
}

// Every finished line reaches the printer at once; an open line waits for its end or a
// flush, but a long run without a line end does not pile up unsent, and nothing is lost or
// sent twice whatever the pieces.
TEST(PrinterChannel, HandsBytesOverWholeAndInOrder) {
    MemoryPrinter sink;
    PrinterChannel channel(sink);
    channel.Text("abc");
    EXPECT_EQ(sink.bytes, "");
    channel.EndLine();
    EXPECT_EQ(sink.bytes, "abc\r\n");
    std::string sent = "abc\r\n";
    for (int i = 0; i < 1000; ++i) {
        // Control bytes take no columns, so the line never fills and no automatic line end gets
        // into the stream; what is sent must equal the pieces joined, about 48,000 bytes.
        const std::string piece = Repeat(i % 97, '\x0e') + "\x1b";
        channel.Text(piece);
        sent += piece;
    }
    EXPECT_GT(sink.bytes.size(), sent.size() / 2) << "most of a long open line is already sent";
    // Some bytes may still be held here, so what has arrived is compared with the same length of
    // the start.
    EXPECT_EQ(sink.bytes, sent.substr(0, sink.bytes.size()));
    channel.Text("open");
    channel.Flush();
    EXPECT_EQ(sink.bytes, sent + "open");
}

TEST(PrinterChannel, ThePrintersErrorsPassThrough) {
    MemoryPrinter sink;
    PrinterChannel channel(sink);
    sink.FailFrom(0, ErrorNumber::OutOfPaper);
    // This raises nothing, as the open line is just held; the printer's error comes out of
    // EndLine.
    channel.Text("page");
    EXPECT_TRUE(testing::RaisesRunTimeError(27, [&] { channel.EndLine(); }));
    // The failed bytes are not sent again after the printer is mended.
    sink.Repair();
    channel.Text("next");
    channel.EndLine();
    EXPECT_EQ(sink.bytes, "next\r\n");
}

}  // namespace
}  // namespace drawmark
