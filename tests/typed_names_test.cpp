// Names typed with letters beyond ASCII: held as code page 437 bytes, as the screen shows
// them, and opened under their UTF-8 names.
#include <gtest/gtest.h>

#include "runtime/terminal/key_decoder.h"
#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

const std::vector<std::string> kDrawingKeys = {"3\r",  "10\r", "22\r", "30\r",
                                               "41\r", "49\r", "17\r"};

KeyList DrawingKeys() {
    KeyList keys{"1"};
    for (const std::string& answer : kDrawingKeys) {
        keys = keys + Typed(answer);
    }
    return keys + "y";
}

// é is 0x82 and ü 0x81 in code page 437.
TEST(TypedNames, ANewFileIsMadeUnderItsUtf8NameAndFoundAgain) {
    const std::string typed = "C:caf\x82-\x81.dat";
    const std::string drawing = DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}});
    {
        TestMachine machine(StartUpKeys(typed) + "y" + DrawingKeys() + "9");
        machine.Run();
        EXPECT_EQ(machine.dir.ReadFile("café-ü.dat"), drawing);
        EXPECT_EQ(machine.dir.ReadFile("caf\x82-\x81.dat"), "") << "no file under the raw bytes";
    }
    // Found again: no new-file question, the menu follows at once.
    TestMachine machine(StartUpKeys(typed) + "9");
    machine.dir.WriteFile("café-ü.dat", drawing);
    machine.Run();
    const ScreenBuffer& menu = machine.terminal.AtWait(machine.terminal.Waits() - 1);
    EXPECT_EQ(CellsAt(menu, 7, 39, 4), "MENU");
    EXPECT_EQ(CellsAt(menu, 22, 24, 56), std::string(56, ' '));
    EXPECT_EQ(machine.dir.ReadFile("café-ü.dat"), drawing);
}

TEST(TypedNames, AnExistingFileNamedInUtf8IsReported) {
    // A missing file would stop the report at the error prompt, where 9 is no answer.
    TestMachine machine(StartUpKeys("C:lotto-\x81.dat") + "2" + Typed("1\r") + "9");
    machine.dir.WriteFile("lotto-ü.dat", DataFileBytes({{{1, 2, 3, 4, 5, 49}, 6}}));
    machine.Run();
    EXPECT_NE(machine.printer.bytes.find("REPORT"), std::string::npos) << "a report was printed";
}

// A terminal set to UTF-8 and one set to Latin-1 give the same keys for the same letters.
TEST(TypedNames, LettersFromUtf8AndLatin1TerminalsAreTheSameKeys) {
    const std::vector<std::string> expected = {"c", "a", "f", "\x82", "\x81", "\r"};
    for (const std::string bytes : {"caf\xc3\xa9\xc3\xbc\r", "caf\xe9\xfc\r"}) {
        KeyDecoder decoder;
        decoder.Feed(bytes);
        decoder.Finish();
        std::vector<std::string> keys;
        while (decoder.HasKey()) {
            keys.push_back(decoder.TakeKey());
        }
        EXPECT_EQ(keys, expected);
    }
}

}  // namespace
}  // namespace drawmark::testing
