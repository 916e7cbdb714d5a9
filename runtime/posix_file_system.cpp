#include "runtime/posix_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "runtime/os_error_table.h"

namespace drawmark {

namespace {

[[noreturn]] void Raise(FileOperation operation, int e) {
    throw RunTimeError(ErrorForFileFailure(operation, e));
}

// Opens without blocking (a FIFO must not wait for a writer), then takes regular files only:
// a directory, FIFO or device as a data file would hang or make no sense.
int OpenRegular(const std::string& path, int flags, FileOperation operation) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Raise(operation, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw RunTimeError(ErrorNumber::PathFileAccessError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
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

  private:
    int fd_;
};

class PosixUpdateFile : public UpdateFile {
  public:
    explicit PosixUpdateFile(int fd) : fd_(fd) {}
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
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::pwrite(Descriptor(), data.data() + done, data.size() - done,
                                       static_cast<off_t>(offset + done));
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

    void Truncate(std::uint64_t length) override {
        while (::ftruncate(Descriptor(), static_cast<off_t>(length)) != 0) {
            if (errno != EINTR) {
                Raise(FileOperation::Write, errno);
            }
        }
    }

    void Lock() override {
        while (::flock(Descriptor(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EWOULDBLOCK) {
                Raise(FileOperation::Lock, errno);
            }
            return;  // a file system without locks: go on unlocked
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

    int fd_;
};

// Written under a name of its own in the target's directory, so the rename is one step.
class PosixReplacementFile : public ReplacementFile {
  public:
    PosixReplacementFile(int fd, std::string temporaryPath, std::string path)
        : fd_(fd), temporaryPath_(std::move(temporaryPath)), path_(std::move(path)) {}
    ~PosixReplacementFile() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!committed_) {
            ::unlink(temporaryPath_.c_str());
        }
    }

    void Write(std::string_view data) override {
        if (fd_ < 0) {
            throw RunTimeError(ErrorNumber::BadFileNumber);
        }
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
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
        committed_ = true;
    }

  private:
    int fd_;
    std::string temporaryPath_;
    std::string path_;
    bool committed_ = false;
};

}  // namespace

PosixFileSystem::PosixFileSystem(std::string baseDirectory) : base_(std::move(baseDirectory)) {}

std::string PosixFileSystem::MapName(std::string_view name) const {
    std::string_view path = name;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        path.remove_prefix(2);
    }
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        throw RunTimeError(ErrorNumber::BadFileName);
    }
    if (base_.empty() || path.front() == '/') {
        return std::string(path);
    }
    return base_ + "/" + std::string(path);
}

std::unique_ptr<InputFile> PosixFileSystem::OpenForReading(std::string_view name) {
    const int fd = OpenRegular(MapName(name), O_RDONLY, FileOperation::OpenForReading);
    return std::make_unique<PosixInputFile>(fd);
}

std::unique_ptr<UpdateFile> PosixFileSystem::OpenForUpdate(std::string_view name) {
    const int fd = OpenRegular(MapName(name), O_RDWR | O_CREAT, FileOperation::OpenForUpdate);
    return std::make_unique<PosixUpdateFile>(fd);
}

std::unique_ptr<ReplacementFile> PosixFileSystem::CreateReplacement(std::string_view name) {
    const std::string path = MapName(name);
    // Only a regular file is replaced: renaming over a device or a directory is never meant.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw RunTimeError(ErrorNumber::PathFileAccessError);
    }
    std::string temporaryPath = path + ".XXXXXX";
    const int fd = ::mkstemp(temporaryPath.data());
    if (fd < 0) {
        Raise(FileOperation::OpenForUpdate, errno);
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The new file gets the usual mode of a new file, not mkstemp's private one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return std::make_unique<PosixReplacementFile>(fd, std::move(temporaryPath), path);
}

}  // namespace drawmark
