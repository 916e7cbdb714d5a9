#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
#include "support/routine_calls.h"

namespace drawmark::testing {

// A list of keys. Typed("C:DRAW\r") gives one key per byte ("\r" is Enter); Extended keys
// come from runtime/terminal_device.h (keys::kUp, keys::Function(1), ...).
using KeyList = std::vector<std::string>;
KeyList Typed(std::string_view text);
KeyList operator+(KeyList a, const KeyList& b);
KeyList operator+(KeyList a, const std::string& key);

// The keys of the start-up up to the menu: a key for the introduction, one for the
// disclaimer, and the data-file name with Enter (for an existing file).
KeyList StartUpKeys(std::string_view fileName = "C:DRAW.DAT");

// Keys given one by one at every key wait; each wait keeps a snapshot of the screen.
// Running out of keys fails the test at once (unless allowed) and ends the run.
class ScriptedTerminal : public TerminalDevice {
  public:
    explicit ScriptedTerminal(KeyList keys = {}) : keys_(std::move(keys)) {}
    // Fails the test when a screen writes below the rows every terminal must have.
    void Show(const ScreenBuffer& screen) override;
    std::string WaitKey() override;

    void AddKeys(const KeyList& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
    void AllowRunningOut() { mayRunOut_ = true; }
    std::size_t KeysLeft() const { return keys_.size() - next_; }

    // The screen as it was shown at key wait k (0 for the first key the program waited for).
    const ScreenBuffer& AtWait(std::size_t k) const;
    std::size_t Waits() const { return snapshots_.size(); }
    const ScreenBuffer& LastShown() const { return shown_; }

  private:
    KeyList keys_;
    std::size_t next_ = 0;
    bool mayRunOut_ = false;
    ScreenBuffer shown_;
    std::vector<ScreenBuffer> snapshots_;
};

// Keeps every byte printed; can be told to fail.
class MemoryPrinter : public PrinterSink {
  public:
    void Write(std::string_view bytes) override;
    void Close() override { ++closes; }

    // From the next write that would take the total past limit bytes on, writes raise
    // error (the bytes up to the limit are kept). FailFrom(0, ...) fails every write. With
    // times, the printer is ready again after that many failures.
    void FailFrom(std::size_t limit, ErrorNumber error, int times = -1);
    void Repair() { failing_ = false; }

    std::string bytes;
    int closes = 0;

  private:
    bool failing_ = false;
    int failuresLeft_ = -1;
    std::size_t limit_ = 0;
    ErrorNumber error_ = ErrorNumber::OutOfPaper;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(CalendarDate date = {2026, 12, 22}) : date_(date) {}
    CalendarDate Today() override { return date_; }

  private:
    CalendarDate date_;
};

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;
    bool Exists(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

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

// A DrawingLine's 102 bytes for the given regular numbers and bonus, as the program writes
// them (no closing 0x1A).
std::string DrawingLineBytes(const std::vector<int>& regular, int bonus);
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
