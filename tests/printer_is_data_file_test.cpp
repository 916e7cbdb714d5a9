// A printer path that is the data file: the reports would go after its end-of-data byte and
// every later drawing after them. The data-file selection refuses it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "flow/run_program.h"
#include "runtime/file_printer.h"
#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

const std::string kMessage = "File is the printer path -Press  R=Retry  A=Abort";

// The program with its printer appending to a path under the machine's directory.
struct PrinterFileRun {
    PrinterFileRun(const std::string& printerPath, KeyList keys)
        : machine(std::move(keys)),
          printer((machine.dir.Path() / printerPath).string()),
          platform{machine.terminal, printer, machine.files, machine.clock} {
        machine.dir.WriteFile("DRAWDATA", kData);
        machine.dir.WriteFile("OTHER", kData);
        std::filesystem::create_directory(machine.dir.Path() / "sub");
        ::symlink("DRAWDATA", (machine.dir.Path() / "link").c_str());
        ::symlink("NEW", (machine.dir.Path() / "dangling").c_str());
    }
    void Run() {
        EXPECT_EQ(RunDrawmark(platform), 0);
        EXPECT_TRUE(KeysLasted(machine.terminal));
    }

    const std::string kData = DataFileBytes({{{1, 2, 3, 4, 5, 6}, 49}});
    TestMachine machine;
    FilePrinter printer;
    Platform platform;
};

TEST(PrinterIsDataFile, RefusedWhenChosenThenAnotherFileIsUsed) {
    const struct {
        const char* printerPath;
        const char* typed;
        bool newFile;
    } cases[] = {
        {"DRAWDATA", "C:DRAWDATA", false},
        {"link", "C:DRAWDATA", false},  // the same inode
        {"sub/../DRAWDATA", "c:DRAWDATA", false},
        {"DRAWDATA", "C:link", false},
        {"NEW", "C:NEW", true},  // no file yet: the same path
        {"sub/../NEW", "C:NEW", true},
        {"dangling", "C:NEW", true},  // a link to the file to be made
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printerPath);
        KeyList keys = StartUpKeys(c.typed);
        if (c.newFile) {
            keys = keys + "y";
        }
        const std::size_t promptWait = keys.size();
        // Retry asks for a name again; the other file is used.
        keys = keys + "x" + "r" + Typed("C:OTHER") + keys::kEnter + "9";
        PrinterFileRun run(c.printerPath, keys);
        run.Run();

        const ScreenBuffer& prompt = run.machine.terminal.AtWait(promptWait);
        ExpectText(prompt, 22, 3, kMessage.substr(0, 33), 7);
        ExpectText(prompt, 22, 36, "R", 15);
        ExpectText(prompt, 22, 45, "A", 15);
        EXPECT_EQ(CellsAt(run.machine.terminal.AtWait(promptWait + 1), 22, 3, 49), kMessage)
            << "other keys are ignored";
        const ScreenBuffer& again = run.machine.terminal.AtWait(promptWait + 2);
        EXPECT_EQ(CellsAt(again, 6, 4, 35), "Enter DEVICE:FILENAME TO BE USED:  ");
        EXPECT_EQ(CellsAt(again, 22, 3, 77), std::string(77, ' '));

        EXPECT_EQ(CellsAt(run.machine.terminal.AtWait(keys.size() - 1), 7, 39, 4), "MENU");
        EXPECT_EQ(run.machine.dir.ReadFile("DRAWDATA"), run.kData);
        EXPECT_FALSE(run.machine.dir.Exists("NEW"));
    }
}

TEST(PrinterIsDataFile, AbortEndsTheRunAndAnotherPrinterPathIsNoMatter) {
    {
        PrinterFileRun run("DRAWDATA", StartUpKeys("C:DRAWDATA") + "a");
        run.Run();
        EXPECT_EQ(run.machine.dir.ReadFile("DRAWDATA"), run.kData);
    }
    // Any other path: the menu follows at once.
    PrinterFileRun run("LPT1.PRN", StartUpKeys("C:DRAWDATA") + "9");
    run.Run();
    EXPECT_EQ(CellsAt(run.machine.terminal.AtWait(run.machine.terminal.Waits() - 1), 7, 39, 4),
              "MENU");
}

}  // namespace
}  // namespace drawmark::testing
