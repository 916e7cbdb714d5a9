#include "printout/output_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "printout/system_error_text.h"
#include "printout/temporary_files.h"
#include "runtime/shown_name.h"

namespace drawmark::printout {

namespace {

std::runtime_error Failure(const std::string& path, const std::string& reason) {
    return std::runtime_error("cannot write " + ShownName(path) + ": " + reason);
}

std::runtime_error Failure(const std::string& path, int error) {
    return Failure(path, SystemErrorText(error));
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Where path is written and with which permissions.
struct Destination {
    std::string target;
    mode_t mode = 0;
};

Destination Resolve(const std::string& path, std::optional<FileIdentity> input) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        return {path, CreationMode()};  // a new file; making it tells what is wrong, if anything
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw errno == ENOENT ? Failure(path, "a symbolic link to nothing") : Failure(path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throw Failure(path, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        throw Failure(path, "not a regular file");
    }
    if (input && *input == IdentityOf(info)) {
        throw Failure(path, "it is the input file");
    }
    // Set-user and set-group bits are not carried over to what another user may have made.
    const mode_t mode = info.st_mode & 0777;
    if (!S_ISLNK(link.st_mode)) {
        return {path, mode};
    }
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real) {
        throw Failure(path, errno);
    }
    return {real.get(), mode};
}

}  // namespace

void OutputFile::Check(const std::string& path, std::optional<FileIdentity> input) {
    Resolve(path, input);
}

OutputFile::OutputFile(std::string path, std::optional<FileIdentity> input)
    : path_(std::move(path)) {
    const Destination destination = Resolve(path_, input);
    target_ = destination.target;
    temporary_ = target_ + ".XXXXXX";
    const int fd = MakeTemporaryFile(temporary_.data());
    if (fd < 0) {
        throw Failure(path_, errno);
    }
    ::fchmod(fd, destination.mode);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        ForgetTemporaryFile(temporary_.c_str());
        throw Failure(path_, error);
    }
}

OutputFile::~OutputFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (!renamed_) {
        ::unlink(temporary_.c_str());
        ForgetTemporaryFile(temporary_.c_str());
    }
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (std::fwrite(data, 1, size, stream_) != size) {
        throw Failure(path_, errno != 0 ? errno : EIO);
    }
}

void OutputFile::Close() {
    if (stream_ == nullptr) {
        return;
    }
    errno = 0;
    const bool failed = std::fflush(stream_) != 0 || std::ferror(stream_) != 0;
    const int error = errno;
    const bool closeFailed = std::fclose(stream_) != 0;
    stream_ = nullptr;
    if (failed || closeFailed) {
        throw Failure(path_, error != 0 ? error : EIO);
    }
}

void OutputFile::Rename() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw Failure(path_, errno);
    }
    renamed_ = true;
    ForgetTemporaryFile(temporary_.c_str());
}

}  // namespace drawmark::printout

namespace drawmark::printout {

void OutputFile::RemoveRenamed() {
    if (renamed_) {
        ::unlink(target_.c_str());
    }
}

}  // namespace drawmark::printout
