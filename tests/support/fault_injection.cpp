#include "support/fault_injection.h"

#include <utility>

namespace drawmark::testing {

namespace {

std::size_t Index(FileCall call) {
    return static_cast<std::size_t>(call);
}

class FaultInjectingInputFile : public InputFile {
  public:
    FaultInjectingInputFile(std::unique_ptr<InputFile> real, FaultInjectingFileSystem& files)
        : real_(std::move(real)), files_(files) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        files_.Enter(FileCall::Read);
        return real_->Read(buffer, size);
    }
    void Close() override {
        files_.Enter(FileCall::Close);
        real_->Close();
    }

  private:
    std::unique_ptr<InputFile> real_;
    FaultInjectingFileSystem& files_;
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
        try {
            files_.Enter(FileCall::Write);
        } catch (const RunTimeError&) {
            real_->WriteAt(offset, data.substr(0, data.size() / 2));
            throw;
        }
        real_->WriteAt(offset, data);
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
        try {
            files_.Enter(FileCall::Write);
        } catch (const RunTimeError&) {
            real_->Write(data.substr(0, data.size() / 2));
            throw;
        }
        real_->Write(data);
    }
    void Commit() override {
        files_.Enter(FileCall::Sync);
        real_->Commit();
    }

  private:
    std::unique_ptr<ReplacementFile> real_;
    FaultInjectingFileSystem& files_;
};

}  // namespace

FaultInjectingFileSystem::FaultInjectingFileSystem(std::string baseDirectory)
    : real(std::move(baseDirectory)) {}

std::unique_ptr<InputFile> FaultInjectingFileSystem::OpenForReading(std::string_view name) {
    Enter(FileCall::OpenForReading);
    return std::make_unique<FaultInjectingInputFile>(real.OpenForReading(name), *this);
}

std::unique_ptr<UpdateFile> FaultInjectingFileSystem::OpenForUpdate(std::string_view name) {
    Enter(FileCall::OpenForUpdate);
    return std::make_unique<FaultInjectingUpdateFile>(real.OpenForUpdate(name), *this);
}

std::unique_ptr<ReplacementFile> FaultInjectingFileSystem::CreateReplacement(
    std::string_view name) {
    Enter(FileCall::OpenForUpdate);
    return std::make_unique<FaultInjectingReplacementFile>(real.CreateReplacement(name), *this);
}

void FaultInjectingFileSystem::Fail(FileCall call, int nth, ErrorNumber error, int times) {
    orders_[Index(call)] = Order{calls_[Index(call)] + nth - 1, times, error};
}

void FaultInjectingFileSystem::Repair() {
    orders_.fill(Order{});
}

int FaultInjectingFileSystem::Calls(FileCall call) const {
    return calls_[Index(call)];
}

void FaultInjectingFileSystem::Enter(FileCall call) {
    const int before = calls_[Index(call)]++;
    Order& order = orders_[Index(call)];
    if (order.callsBefore < 0 || before < order.callsBefore || order.times == 0) {
        return;
    }
    if (order.times > 0) {
        --order.times;
    }
    throw RunTimeError(order.error);
}

}  // namespace drawmark::testing
