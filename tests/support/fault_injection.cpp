/*
 * Wraps the real file system and the files it opens, so that a test can make a chosen call fail.
 * Before most calls go through to the real file, the wrapper passes Enter, which counts the call
 * by kind and throws if a failure is ordered for it. Data to be written goes through the file
 * system's Write instead, which can also cut a write short after a set number of bytes. The counts
 * and orders live in the one file system and are shared by its open files through references, so
 * it must outlive them.
 */
#include "support/fault_injection.h"

#include <utility>

namespace drawmark::testing {

namespace {

std::size_t Index(FileCall call) {
    return static_cast<std::size_t>(call);
}

class FaultInjectingInputFile : public InputFile {
  public:
    FaultInjectingInputFile(std::unique_ptr<InputFile> real, FaultInjectingFileSystem& files,
                            std::uint64_t& bytesRead)
        : real_(std::move(real)), files_(files), bytesRead_(bytesRead) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        files_.Enter(FileCall::Read);
        const std::size_t read = real_->Read(buffer, size);
        // Adds what the real file returned, not the size asked for, so a short read counts only
        // its own bytes.
        bytesRead_ += read;
        return read;
    }
    void Close() override {
        files_.Enter(FileCall::Close);
        real_->Close();
    }
    std::optional<FileStamp> Stamp() override { return real_->Stamp(); }
    bool SeekTo(std::uint64_t offset) override { return real_->SeekTo(offset); }

  private:
    std::unique_ptr<InputFile> real_;
    FaultInjectingFileSystem& files_;
    std::uint64_t& bytesRead_;
};

class FaultInjectingUpdateFile : public UpdateFile {
  public:
    FaultInjectingUpdateFile(std::unique_ptr<UpdateFile> real, FaultInjectingFileSystem& files)
        : real_(std::move(real)), files_(files) {}
    std::uint64_t Size() override { return real_->Size(); }
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        files_.Enter(FileCall::Read);
        return real_->ReadAt(offset, buffer, size);
    }
    void WriteAt(std::uint64_t offset, std::string_view data) override {
        // A cut-short write passes on only the beginning of data, so the same offset is right for
        // the part too.
        files_.Write(data, [&](std::string_view part) { real_->WriteAt(offset, part); });
    }
    void Truncate(std::uint64_t length) override {
        files_.Enter(FileCall::Truncate);
        real_->Truncate(length);
    }
    void Lock() override {
        files_.Enter(FileCall::Lock);
        real_->Lock();
    }
    void Sync() override {
        files_.Enter(FileCall::Sync);
        real_->Sync();
    }
    void Close() override {
        files_.Enter(FileCall::Close);
        real_->Close();
    }

  private:
    std::unique_ptr<UpdateFile> real_;
    FaultInjectingFileSystem& files_;
};

class FaultInjectingReplacementFile : public ReplacementFile {
  public:
    FaultInjectingReplacementFile(std::unique_ptr<ReplacementFile> real,
                                  FaultInjectingFileSystem& files)
        : real_(std::move(real)), files_(files) {}
    void Write(std::string_view data) override {
        files_.Write(data, [&](std::string_view part) { real_->Write(part); });
    }
    void Commit() override {
        // An ordered failure is thrown before the real commit, so the replacement is then left
        // uncommitted.
        files_.Enter(FileCall::Sync);
        real_->Commit();
    }

  private:
    std::unique_ptr<ReplacementFile> real_;
    FaultInjectingFileSystem& files_;
};

class FaultInjectingNewFile : public NewFile {
  public:
    FaultInjectingNewFile(std::unique_ptr<NewFile> real, FaultInjectingFileSystem& files)
        : real_(std::move(real)), files_(files) {}
    void Write(std::string_view data) override {
        files_.Write(data, [&](std::string_view part) { real_->Write(part); });
    }
    bool Link() override {
        files_.Enter(FileCall::Sync);
        return real_->Link();
    }

  private:
    std::unique_ptr<NewFile> real_;
    FaultInjectingFileSystem& files_;
};

// Runs the hook, if any, and takes it away first, so that it may set itself again.
void RunOnce(std::function<void()>& hook) {
    if (hook) {
        const std::function<void()> change = std::move(hook);
        // A moved-from std::function has no specified state, so the hook is emptied by hand. This
        // comes before the call, or it would wipe out a hook that change has just set.
        hook = nullptr;
        change();
    }
}

}  // namespace

FaultInjectingFileSystem::FaultInjectingFileSystem(std::string baseDirectory)
    : real(std::move(baseDirectory)) {}

std::unique_ptr<InputFile> FaultInjectingFileSystem::OpenForReading(std::string_view name) {
    // The hook runs before the call is counted, so it takes effect even when an ordered failure
    // then stops the open.
    RunOnce(beforeOpenForReading);
    Enter(FileCall::OpenForReading);
    auto file = real.OpenForReading(name);
    // The file keeps a reference to this counter. Adding at the end of a deque leaves references
    // to the earlier elements valid; a vector could move them while files are still open.
    bytesRead.push_back(0);
    return std::make_unique<FaultInjectingInputFile>(std::move(file), *this, bytesRead.back());
}

std::unique_ptr<UpdateFile> FaultInjectingFileSystem::OpenForUpdate(std::string_view name) {
    RunOnce(beforeOpenForUpdate);
    Enter(FileCall::OpenForUpdate);
    std::unique_ptr<UpdateFile> file = real.OpenForUpdate(name);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FaultInjectingUpdateFile>(std::move(file), *this);
}

std::unique_ptr<NewFile> FaultInjectingFileSystem::CreateNew(std::string_view name) {
    // Shares its hook, count and failures with OpenForUpdate, so whichever of the two comes next
    // uses up the hook. CreateReplacement shares only the count and the failures.
    RunOnce(beforeOpenForUpdate);
    Enter(FileCall::OpenForUpdate);
    return std::make_unique<FaultInjectingNewFile>(real.CreateNew(name), *this);
}

bool FaultInjectingFileSystem::IsSameFile(std::string_view name, const std::string& hostPath) {
    return real.IsSameFile(name, hostPath);
}

std::unique_ptr<ReplacementFile> FaultInjectingFileSystem::CreateReplacement(
    std::string_view name) {
    Enter(FileCall::OpenForUpdate);
    return std::make_unique<FaultInjectingReplacementFile>(real.CreateReplacement(name), *this);
}

void FaultInjectingFileSystem::Fail(FileCall call, int nth, ErrorNumber error, int times) {
    // Turns a count from now into a count from the start. With 5 writes made, nth 3 gives 5 + 3 -
    // 1 = 7, so two more writes pass and the 8th fails. There is one order for each kind of call:
    // a new one replaces the old.
    orders_[Index(call)] = Order{calls_[Index(call)] + nth - 1, times, error};
}

void FaultInjectingFileSystem::FailAfterBytes(std::uint64_t bytes, ErrorNumber error, bool killed) {
    byteOrder_ = ByteOrder{static_cast<std::int64_t>(bytes), error, killed};
}

void FaultInjectingFileSystem::Repair() {
    // The call counts and the hooks stay as they are; only the orders go.
    orders_.fill(Order{});
    byteOrder_ = ByteOrder{};
}

void FaultInjectingFileSystem::Write(std::string_view data,
                                     const std::function<void(std::string_view)>& write) {
    try {
        Enter(FileCall::Write);
    } catch (const RunTimeError&) {
        // Half is rounded down: of 5 bytes 2 are written, of 1 byte none. These bytes are not
        // taken off the byte order.
        write(data.substr(0, data.size() / 2));
        throw;
    }
    // A write that just fits still passes: with 10 bytes left, 10 bytes go through and leave 0,
    // and the next write that isn't empty fails. The test for a negative left comes first, since
    // the cast would turn -1 into a huge number.
    if (byteOrder_.left < 0 || static_cast<std::uint64_t>(byteOrder_.left) >= data.size()) {
        if (byteOrder_.left >= 0) {
            byteOrder_.left -= static_cast<std::int64_t>(data.size());
        }
        write(data);
        return;
    }
    const ByteOrder order = byteOrder_;
    // Cleared before anything is written or thrown, so the byte order strikes once and later
    // writes pass.
    byteOrder_ = ByteOrder{};
    if (order.left > 0) {
        write(data.substr(0, static_cast<std::size_t>(order.left)));
    }
    if (order.killed) {
        throw ProgramKilled{};
    }
    throw RunTimeError(order.error);
}

int FaultInjectingFileSystem::Calls(FileCall call) const {
    return calls_[Index(call)];
}

void FaultInjectingFileSystem::Enter(FileCall call) {
    // Counted before the decision, so failed calls move the count on too. The old value is the
    // number of calls before this one, which is what callsBefore is compared with.
    const int before = calls_[Index(call)]++;
    Order& order = orders_[Index(call)];
    if (order.callsBefore < 0 || before < order.callsBefore || order.times == 0) {
        return;
    }
    // A negative times is never counted down, so that order goes on failing until it is replaced
    // or repaired.
    if (order.times > 0) {
        --order.times;
    }
    throw RunTimeError(order.error);
}

}  // namespace drawmark::testing
