#include "printout/output_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace drawmark::printout {

namespace {

std::runtime_error Failure(const std::string& path, int error) {
    return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw Failure(path_, EISDIR);
    }
    temporary_ = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temporary_.data());
    if (fd < 0) {
        throw Failure(path_, errno);
    }
    ::fchmod(fd, CreationMode());
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        throw Failure(path_, error);
    }
}

OutputFile::~OutputFile() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (!renamed_) {
        ::unlink(temporary_.c_str());
    }
}

void OutputFile::Close() {
    if (stream_ == nullptr) {
        return;
    }
    const bool failed = std::fflush(stream_) != 0 || std::ferror(stream_) != 0;
    const int error = errno;
    const bool closeFailed = std::fclose(stream_) != 0;
    stream_ = nullptr;
    if (failed || closeFailed) {
        throw Failure(path_, error != 0 ? error : EIO);
    }
}

void OutputFile::Rename() {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        throw Failure(path_, errno);
    }
    renamed_ = true;
}

}  // namespace drawmark::printout
