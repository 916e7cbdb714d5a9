#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/drawing_file.h"
#include "fakes/fixed_clock.h"
#include "fakes/memory_printer.h"
#include "fakes/routine_calls.h"
#include "fakes/scripted_terminal.h"
#include "fakes/temp_dir.h"
#include "flow/program.h"
#include "reports/report_preparation.h"
#include "runtime/clock.h"
#include "runtime/platform.h"
#include "runtime/posix_file_system.h"
#include "runtime/printer_channel.h"
#include "runtime/run_time_error.h"
#include "runtime/screen_buffer.h"
#include "runtime/terminal_device.h"
#include "support/fault_injection.h"

namespace drawmark::testing {

// The keys of the start-up up to the menu: a key for the introduction, one for the
// disclaimer, and the data-file name with Enter (for an existing file).
KeyList StartUpKeys(std::string_view fileName = "C:DRAW.DAT");

// Passes while the terminal's keys lasted, or running out was allowed; otherwise fails
// with the wait and the screen where they ran out. Fails too when a screen wrote below the
// rows a 24-row terminal has.
::testing::AssertionResult KeysLasted(const ScriptedTerminal& terminal);

// Everything outside the program, in memory or in a temporary directory, for a whole run
// (Run) or for calling one routine of the program directly (NewProgram).
class TestMachine {
  public:
    explicit TestMachine(KeyList keys = {});

    // Runs the whole program; fails the test when the keys run out before it ends.
    int Run();

    // A program state over this machine, for calling one routine directly.
    Program& NewProgram();

    TempDir dir;
    ScriptedTerminal terminal;
    MemoryPrinter printer;
    FixedClock clock;
    FaultInjectingFileSystem files;
    Platform platform;

  private:
    std::unique_ptr<Program> program_;
};

// The lines of a text, without their line ends.
std::vector<std::string> TextLines(const std::string& text);

// A DrawingLine's 102 bytes for the given regular numbers and bonus, as the program writes
// them (no closing 0x1A).
std::string DrawingLineBytes(const std::vector<int>& regular, int bonus);
// The cells of a drawing of the given regular numbers and bonus.
PatternCells CellsOf(const std::vector<int>& regular, int bonus);
// A whole data file: the lines of the drawings and one 0x1A.
struct Drawing {
    std::vector<int> regular;
    int bonus;
};
std::string DataFileBytes(const std::vector<Drawing>& drawings);
// Drawings that differ from one to the next: drawing i (from 0) holds i+1, i+8, ..., i+36
// taken round 49, and the bonus i+43.
std::vector<Drawing> SteppedDrawings(int count);

// A drawing's text as the load keeps it: the stored line less its first blank and its four
// line-end bytes.
std::string DrawingText(const std::vector<int>& regular, int bonus);

// Puts texts into LoadedDrawings as a load leaves them: the texts, the end marker "E", then
// what an earlier load left behind it; sets DrawingsLoaded. A report then reads no file.
void PutLoadedDrawings(Program& program, const std::vector<std::string>& texts,
                       const std::vector<std::string>& behindMarker = {});

// Everything printed so far, the program's printer channel flushed.
std::string PrintedBytes(TestMachine& machine, Program& program);

}  // namespace drawmark::testing
