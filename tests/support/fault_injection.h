#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/file_system.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"

namespace drawmark::testing {

// The calls of a file system that a test can make fail.
enum class FileCall {
    OpenForReading,
    OpenForUpdate,
    Read,  // InputFile::Read and UpdateFile::ReadAt
    Write,
    Truncate,
    Lock,
    Sync,
    Close,
};
inline constexpr std::size_t kFileCallKinds = 8;

// What a test throws to stand for the program killed at that moment: nothing of the
// program's own undoes what it did (it is no run-time error).
struct ProgramKilled {};

// The machine's own file system under a base directory, with failures a test orders by
// count: "the 3rd write from now raises 61". Every call is counted, failed or not, over all
// the files it opened. A failing write first writes the first half of its bytes, as a disk
// that fills up in the middle of a write does.
class FaultInjectingFileSystem : public FileSystem {
  public:
    explicit FaultInjectingFileSystem(std::string baseDirectory);

    std::unique_ptr<InputFile> OpenForReading(std::string_view name) override;
    std::unique_ptr<UpdateFile> OpenForUpdate(std::string_view name) override;
    bool IsSameFile(std::string_view name, const std::string& hostPath) override;
    std::string HostPath(std::string_view name) override { return real.HostPath(name); }
    // Counted as an open for update; its writes as writes, its commit as a sync.
    std::unique_ptr<ReplacementFile> CreateReplacement(std::string_view name) override;
    // Counted as an open for update; its writes as writes, its link as a sync.
    std::unique_ptr<NewFile> CreateNew(std::string_view name) override;

    // The nth call of that kind from now on (1 for the next) and the times - 1 after it
    // raise error; times -1 fails every call from the nth on.
    void Fail(FileCall call, int nth, ErrorNumber error, int times = 1);
    // After bytes more bytes written (over all writes from now on), the write that would go
    // past them writes up to there and raises error, or, with killed, throws ProgramKilled.
    void FailAfterBytes(std::uint64_t bytes, ErrorNumber error, bool killed = false);
    // Takes back every failure not yet raised.
    void Repair();
    // How many calls of that kind were made so far.
    int Calls(FileCall call) const;

    // Counts the call and raises the failure ordered for it, if any.
    void Enter(FileCall call);
    // Writes data through write, as far as the byte order lets it, then raises that.
    void Write(std::string_view data, const std::function<void(std::string_view)>& write);

    PosixFileSystem real;
    // The bytes read through each open for reading, in the order of the opens.
    std::deque<std::uint64_t> bytesRead;
    // Run once just before the next open for reading, or for update (or of a new file), to change
    // the file under the program.
    std::function<void()> beforeOpenForReading;
    std::function<void()> beforeOpenForUpdate;

  private:
    struct Order {
        int callsBefore = -1;  // the failure starts after this many calls; -1: none ordered
        int times = 0;
        ErrorNumber error = ErrorNumber::DeviceIoError;
    };
    std::array<int, kFileCallKinds> calls_{};
    std::array<Order, kFileCallKinds> orders_{};
    struct ByteOrder {
        std::int64_t left = -1;  // -1: none ordered
        ErrorNumber error = ErrorNumber::DiskFull;
        bool killed = false;
    } byteOrder_;
};

}  // namespace drawmark::testing
