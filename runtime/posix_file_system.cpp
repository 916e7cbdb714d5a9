#include "runtime/posix_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/code_page_437.h"
#include "runtime/ending_signals.h"
#include "runtime/os_error_table.h"
#include "runtime/signal_deferral.h"

namespace drawmark {

namespace {

[[noreturn]] void Raise(FileOperation operation, int e) {
    throw RunTimeError(ErrorForFileFailure(operation, e), ReasonForFileFailure(operation, e));
}

// What a name is when it is no regular file, in words.
std::string NotRegularReason(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
}

// The nearest folder of the path that does not exist; empty when every one does. An open
// that fails there failed for the folder, not for the file.
std::string MissingFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string missing;
    std::error_code error;
    // Through links: a link to a missing folder is as missing as a folder.
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        if (error) {
            return "";  // a loop, say: the system's reason says it better
        }
        missing = folder.string();
        folder = folder.parent_path();
    }
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        return "";  // under a file: the same
    }
    return missing;
}

// Runs an open; a failure under a missing folder says so.
template <typename Open>
auto NamingMissingFolder(const std::string& path, Open open) {
    try {
        return open();
    } catch (const RunTimeError& error) {
        const std::string folder = MissingFolder(path);
        if (folder.empty()) {
            throw;
        }
        throw RunTimeError(static_cast<ErrorNumber>(error.Number()),
                           "the folder " + folder + " does not exist");
    }
}

int TryOpen(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Takes regular files only: a directory, FIFO or device as a data file would hang or make
// no sense. (Opened without blocking, so a FIFO does not wait for a writer.)
int KeepRegular(int fd, FileOperation operation) {
    if (fd < 0) {
        Raise(operation, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw RunTimeError(ErrorNumber::PathFileAccessError, NotRegularReason(info));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int OpenRegular(const std::string& path, int flags, FileOperation operation) {
    return KeepRegular(TryOpen(path, flags), operation);
}

// Opens an existing file for reading and writing; -1 when there is none.
int OpenExisting(const std::string& path) {
    const int fd = TryOpen(path, O_RDWR);
    if (fd < 0 && errno == ENOENT) {
        return -1;
    }
    return KeepRegular(fd, FileOperation::OpenForUpdate);
}

// The path with every symbolic link followed, also a final one whose target is missing.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path p = std::filesystem::absolute(path, error);
    for (int links = 0; links < 40; ++links) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, error))) {
            break;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(p, error);
        if (error) {
            break;
        }
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::filesystem::weakly_canonical(p, error).lexically_normal();
}

// Writes all of data, at offset or else at the file's position, or raises; a write that
// takes nothing means the disk is full.
void WriteAll(int fd, std::string_view data, std::optional<std::uint64_t> offset) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = offset ? ::pwrite(fd, data.data() + done, data.size() - done,
                                            static_cast<off_t>(*offset + done))
                                 : ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise(FileOperation::Write, errno);
        }
        if (n == 0) {
            throw RunTimeError(ErrorNumber::DiskFull);
        }
        done += static_cast<std::size_t>(n);
    }
}

void CloseDescriptor(int& fd) {
    if (fd < 0) {
        return;
    }
    const int result = ::close(fd);
    fd = -1;
    if (result != 0 && errno != EINTR) {
        Raise(FileOperation::Close, errno);
    }
}

class PosixInputFile : public InputFile {
  public:
    explicit PosixInputFile(int fd) : fd_(fd) {}
    ~PosixInputFile() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    std::size_t Read(char* buffer, std::size_t size) override {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) {
                return static_cast<std::size_t>(n);
            }
            if (errno != EINTR) {
                Raise(FileOperation::Read, errno);
            }
        }
    }

    void Close() override { CloseDescriptor(fd_); }

    std::optional<FileStamp> Stamp() override {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            return std::nullopt;
        }
        const auto nanoseconds = [](const timespec& t) {
            return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
        };
        return FileStamp{static_cast<std::uint64_t>(info.st_dev),
                         static_cast<std::uint64_t>(info.st_ino),
                         static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim),
                         nanoseconds(info.st_ctim)};
    }

    bool SeekTo(std::uint64_t offset) override {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
            Raise(FileOperation::Read, errno);
        }
        return true;
    }

  private:
    int fd_;
};

class PosixUpdateFile : public UpdateFile {
  public:
    PosixUpdateFile(int fd, std::string path, int lockWaitMs)
        : fd_(fd), path_(std::move(path)), lockWaitMs_(lockWaitMs) {}
    ~PosixUpdateFile() override {
        if (fd_ >= 0) {
            ::close(fd_);  // also drops the lock
        }
    }

    std::uint64_t Size() override {
        struct stat info {};
        if (::fstat(Descriptor(), &info) != 0) {
            Raise(FileOperation::Read, errno);
        }
        return static_cast<std::uint64_t>(info.st_size);
    }

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pread(Descriptor(), buffer + done, size - done,
                                      static_cast<off_t>(offset + done));
            if (n == 0) {
                break;
            }
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                Raise(FileOperation::Read, errno);
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    void WriteAt(std::uint64_t offset, std::string_view data) override {
        WriteAll(Descriptor(), data, offset);
    }

    void Truncate(std::uint64_t length) override {
        while (::ftruncate(Descriptor(), static_cast<off_t>(length)) != 0) {
            if (errno != EINTR) {
                Raise(FileOperation::Write, errno);
            }
        }
    }

    // Another program holds the lock for one append: try again after a pause (growing from
    // 1 ms to 16 ms) until the wait is over.
    void Lock() override {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(lockWaitMs_);
        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            if (::flock(Descriptor(), LOCK_EX | LOCK_NB) == 0) {
                if (!Unlinked()) {
                    return;
                }
                // Taken away while this one waited: the file under the name now is the one.
                ::close(fd_);
                fd_ = -1;
                fd_ = OpenExisting(path_);
                if (fd_ < 0) {
                    throw RunTimeError(ErrorNumber::FileNotFound);
                }
                continue;
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return;  // a file system without locks: go on unlocked
            }
            const auto now = Clock::now();
            if (now >= deadline) {
                Raise(FileOperation::Lock, EWOULDBLOCK);
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(16));
        }
    }

    void Sync() override {
        if (::fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS) {
            Raise(FileOperation::Write, errno);
        }
    }

    void Close() override { CloseDescriptor(fd_); }

  private:
    int Descriptor() const {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        return fd_;
    }

    bool Unlinked() const {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 && info.st_nlink == 0;
    }

    int fd_;
    std::string path_;
    int lockWaitMs_;
};

// The temporary files being written, for a signal that ends the program: it removes them
// before the program ends as the signal would have ended it. Kept where a handler may read
// them; a file not in a slot (more than this many at once) is only removed in order.
std::array<std::atomic<const char*>, 4> temporarySlots{};

extern "C" void RemoveTemporariesAndEnd(int signal) {
    const int saved = errno;
    for (std::atomic<const char*>& slot : temporarySlots) {
        if (const char* path = slot.load()) {
            ::unlink(path);
        }
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);  // delivered when the handler returns, with the signal's own ending
    errno = saved;
}

// Every signal that ends a program and can be caught, a program fault too (it is never
// deferred, but a kill can send it); one the program ignores or handles itself is left so.
void RemoveTemporariesOnSignals() {
    static const bool installed = [] {
        std::vector<int> signals(EndingSignals().begin(), EndingSignals().end());
        signals.insert(signals.end(), FaultSignals().begin(), FaultSignals().end());
        for (int signal : signals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL &&
                (old.sa_flags & SA_SIGINFO) == 0) {
                struct sigaction action {};
                action.sa_handler = RemoveTemporariesAndEnd;
                ::sigemptyset(&action.sa_mask);
                ::sigaction(signal, &action, nullptr);
            }
        }
        return true;
    }();
    (void)installed;
}

// Written under a name of its own in the target's directory, so the rename is one step.
int MakeLockedTemporary(std::string& pattern);

class PosixReplacementFile : public ReplacementFile {
  public:
    // Makes the file from the pattern (ending in XXXXXX) with the given mode. Its name is in
    // a slot before the file is made, so that no signal that ends the program (a fault signal
    // sent by kill among them, which is never deferred) can leave it behind.
    PosixReplacementFile(std::string temporaryPattern, std::string path, mode_t mode)
        : temporaryPath_(std::move(temporaryPattern)), path_(std::move(path)) {
        for (std::atomic<const char*>& slot : temporarySlots) {
            const char* empty = nullptr;
            if (slot.compare_exchange_strong(empty, temporaryPath_.c_str())) {
                slot_ = &slot;
                break;
            }
        }
        try {
            fd_ = MakeLockedTemporary(temporaryPath_);
        } catch (...) {
            Release();
            throw;
        }
        ::fchmod(fd_, mode);
    }
    ~PosixReplacementFile() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!committed_) {
            ::unlink(temporaryPath_.c_str());
        }
        Release();
    }

    void Write(std::string_view data) override {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        WriteAll(fd_, data, std::nullopt);
    }

    void Commit() override {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
            Raise(FileOperation::Write, errno);
        }
        CloseDescriptor(fd_);
        if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
            Raise(FileOperation::OpenForUpdate, errno);
        }
        // Out of the slot at once: a signal now must not remove a name that is the file.
        committed_ = true;
        Release();
    }

  private:
    void Release() {
        if (slot_ != nullptr) {
            slot_->store(nullptr);
            slot_ = nullptr;
        }
    }

    int fd_ = -1;
    std::string temporaryPath_;  // filled in place, never moved: a signal handler reads it
    std::string path_;
    bool committed_ = false;
    std::atomic<const char*>* slot_ = nullptr;
};

// A new file's temporary name: the file's own with this and six letters of mkstemp's after it.
constexpr std::string_view kNewFileInfix = ".new-";
// A replacement's (an export or a stats page): the same with this; one of its own, so that a
// file of the user's such as out.csv.backup is never taken for one.
constexpr std::string_view kReplacementInfix = ".tmp-";

// The temporary files under that name and infix whose makers are gone (killed before they
// could remove them): their maker holds a lock on each for as long as it lives.
void RemoveStaleTemporaries(const std::string& path, std::string_view infix) {
    const std::filesystem::path named(path);
    const std::string prefix = named.filename().string() + std::string(infix);
    std::error_code error;
    std::filesystem::directory_iterator entries(
        named.has_parent_path() ? named.parent_path() : std::filesystem::path("."), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string stale = entries->path().string();
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat open {};
        struct stat now {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &open) == 0 &&
            S_ISREG(open.st_mode) && ::lstat(stale.c_str(), &now) == 0 &&
            open.st_dev == now.st_dev && open.st_ino == now.st_ino) {
            ::unlink(stale.c_str());
        }
        ::close(fd);
    }
}

// Makes a temporary file from the pattern (ending in XXXXXX) and holds its lock, which tells
// it from a stale one; the pattern becomes its name. A file system without locks has no
// cleaner either, so there the file is taken unlocked.
int MakeLockedTemporary(std::string& pattern) {
    const std::string wanted = pattern;
    for (;;) {
        // In place, so that the name stays where a signal handler may read it.
        std::copy(wanted.begin(), wanted.end(), pattern.begin());
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            Raise(FileOperation::OpenForUpdate, errno);
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat info {};
        if (locked != 0 || (::fstat(fd, &info) == 0 && info.st_nlink > 0)) {
            return fd;
        }
        // Taken for a stale one and removed before the lock was held: make another.
        ::close(fd);
    }
}

// Makes the bytes durable in the directory too, so the new name survives a crash.
void SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path named(path);
    const std::string directory = named.has_parent_path() ? named.parent_path().string() : ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The errors of link(2) that say the file system has no hard links, rather than no right.
bool NoHardLinks(int e) {
    return e == EPERM || e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS;
}

// Holds the lock on its temporary file from the start, which tells it from a stale one.
class PosixNewFile : public NewFile {
  public:
    explicit PosixNewFile(std::string path) : path_(std::move(path)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        temporaryPath_ = path_ + std::string(kNewFileInfix) + "XXXXXX";
        fd_ = MakeLockedTemporary(temporaryPath_);
        ::fchmod(fd_, 0666 & ~mask);  // the usual mode of a new file, not mkstemp's
    }
    ~PosixNewFile() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!temporaryPath_.empty()) {
            ::unlink(temporaryPath_.c_str());
        }
    }

    void Write(std::string_view data) override { WriteAll(Descriptor(), data, std::nullopt); }

    bool Link() override {
        if (::fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS) {
            Raise(FileOperation::Write, errno);
        }
        // link(2), unlike rename(2), never replaces a file another program made meanwhile.
        if (::link(temporaryPath_.c_str(), path_.c_str()) != 0) {
            if (errno == EEXIST) {
                return false;
            }
            if (!NoHardLinks(errno)) {
                Raise(FileOperation::OpenForUpdate, errno);
            }
            // A disk without hard links (FAT): the name is made empty, by one creator only,
            // and the lines go in by the append every existing file gets, under its lock. A
            // kill meanwhile leaves no file or an empty one, never part of a line.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            int made;
            do {
                made = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                              0666 & ~mask);
            } while (made < 0 && errno == EINTR);
            if (made < 0 && errno != EEXIST) {
                Raise(FileOperation::OpenForUpdate, errno);
            }
            if (made >= 0) {
                ::close(made);
                SyncDirectoryOf(path_);
            }
            return false;
        }
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
        SyncDirectoryOf(path_);
        CloseDescriptor(fd_);
        return true;
    }

  private:
    int Descriptor() const {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        return fd_;
    }

    std::string path_;
    std::string temporaryPath_;
    int fd_ = -1;
};

}  // namespace

PosixFileSystem::PosixFileSystem(std::string baseDirectory, int lockWaitMs, NameBytes names)
    : base_(std::move(baseDirectory)), lockWaitMs_(lockWaitMs), names_(names) {}

std::string PosixFileSystem::MapName(std::string_view name) const {
    std::string_view typed = name;
    if (typed.size() >= 2 && typed[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(typed[0]))) {
        typed.remove_prefix(2);
    }
    if (typed.empty() || typed.find('\0') != std::string_view::npos) {
        throw RunTimeError(ErrorNumber::BadFileName);
    }
    std::string path;
    for (char c : typed) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80 || names_ == NameBytes::Host) {
            path += c;
        } else {
            path += Cp437ToUtf8(byte);
        }
    }
    if (base_.empty() || path.front() == '/') {
        return path;
    }
    return base_ + "/" + path;
}

std::unique_ptr<InputFile> PosixFileSystem::OpenForReading(std::string_view name) {
    const std::string path = MapName(name);
    const int fd = NamingMissingFolder(
        path, [&] { return OpenRegular(path, O_RDONLY, FileOperation::OpenForReading); });
    return std::make_unique<PosixInputFile>(fd);
}

std::unique_ptr<UpdateFile> PosixFileSystem::OpenForUpdate(std::string_view name) {
    std::string path = MapName(name);
    const int fd = NamingMissingFolder(path, [&] { return OpenExisting(path); });
    if (fd < 0) {
        return nullptr;
    }
    RemoveStaleTemporaries(path, kNewFileInfix);
    return std::make_unique<PosixUpdateFile>(fd, std::move(path), lockWaitMs_);
}

std::unique_ptr<NewFile> PosixFileSystem::CreateNew(std::string_view name) {
    std::string path = MapName(name);
    // Through a dangling symbolic link the file is made where the link leads.
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        path = Resolved(path).string();
    }
    RemoveStaleTemporaries(path, kNewFileInfix);
    return NamingMissingFolder(path, [&] { return std::make_unique<PosixNewFile>(path); });
}

std::string PosixFileSystem::HostPath(std::string_view name) {
    try {
        return MapName(name);
    } catch (const RunTimeError&) {
        return "";  // a name that stands for no file
    }
}

bool PosixFileSystem::IsSameFile(std::string_view name, const std::string& hostPath) {
    if (hostPath.empty()) {
        return false;
    }
    std::string path;
    try {
        path = MapName(name);
    } catch (const RunTimeError&) {
        return false;  // a name that stands for no file
    }
    struct stat named {};
    struct stat host {};
    if (::stat(path.c_str(), &named) == 0 && ::stat(hostPath.c_str(), &host) == 0) {
        return named.st_dev == host.st_dev && named.st_ino == host.st_ino;
    }
    return Resolved(path) == Resolved(hostPath);
}

std::unique_ptr<ReplacementFile> PosixFileSystem::CreateReplacement(std::string_view name) {
    std::string path = MapName(name);
    // Only a regular file is replaced: renaming over a device or a directory is never meant.
    struct stat info {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            throw RunTimeError(ErrorNumber::PathFileAccessError, NotRegularReason(info));
        }
        // Through a symbolic link the file it names is replaced, and the link stays; the
        // new file keeps the old one's permissions.
        std::error_code ignored;
        const std::filesystem::path target = std::filesystem::canonical(path, ignored);
        if (!target.empty()) {
            path = target.string();
        }
        mode = info.st_mode & 07777;
    } else {
        if (errno != ENOENT) {
            Raise(FileOperation::OpenForUpdate, errno);  // a loop of links, say
        }
        // A dangling symbolic link: its target is made, and the link stays, as a plain
        // write through it would.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            path = Resolved(path).string();
        }
        // The usual mode of a new file, not mkstemp's private one.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Those of earlier writes of this output that a kill -9 left behind.
    RemoveStaleTemporaries(path, kReplacementInfix);
    RemoveTemporariesOnSignals();
    const SignalDeferral held;  // no signal between the temporary file and its slot
    return NamingMissingFolder(path, [&] {
        return std::make_unique<PosixReplacementFile>(
            path + std::string(kReplacementInfix) + "XXXXXX", path, mode);
    });
}

}  // namespace drawmark
