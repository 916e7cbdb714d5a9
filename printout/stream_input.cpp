#include "printout/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "printout/system_error_text.h"

namespace drawmark::printout {

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

std::runtime_error Failure(const std::string& name, int error) {
    return std::runtime_error("cannot read " + name + ": " + SystemErrorText(error));
}

std::runtime_error CopyFailure(const std::string& name, int error) {
    return std::runtime_error("cannot keep a copy of " + name +
                              " to read it twice: " + SystemErrorText(error));
}

// Like read(2), going on after a signal that did not end the program.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

// Hands each piece of the rest of fd to take, in order, up to the end.
template <typename Take>
void ReadToEnd(int fd, const std::string& name, Take take) {
    std::vector<char> buffer(kPieceSize);
    for (;;) {
        const ssize_t got = ReadSome(fd, buffer.data(), buffer.size());
        if (got < 0) {
            throw Failure(name, errno);
        }
        if (got == 0) {
            return;
        }
        take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace

PrinterInput::PrinterInput(const std::string& path) {
    const bool standardInput = path == "-";
    name_ = standardInput ? "standard input" : path;
    fd_ = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw Failure(name_, errno);
    }
    owned_ = !standardInput;
    struct stat info {};
    if (::fstat(fd_, &info) == 0) {
        identity_ = IdentityOf(info);
        if (S_ISDIR(info.st_mode)) {
            CloseOwned();
            throw Failure(name_, EISDIR);
        }
        if (S_ISREG(info.st_mode)) {
            start_ = ::lseek(fd_, 0, SEEK_CUR);
        }
    }
}

PrinterInput::~PrinterInput() {
    CloseOwned();
}

void PrinterInput::CloseOwned() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
    owned_ = false;
}

void PrinterInput::AllowRereading() {
    if (start_ >= 0 || fed_) {
        return;
    }
    std::FILE* copy = std::tmpfile();
    const int copyFd = copy != nullptr ? ::dup(::fileno(copy)) : -1;
    const int error = errno;
    if (copy != nullptr) {
        std::fclose(copy);
    }
    if (copyFd < 0) {
        throw CopyFailure(name_, error);
    }
    try {
        CopyAll(copyFd);
    } catch (...) {
        ::close(copyFd);
        throw;
    }
    CloseOwned();
    fd_ = copyFd;
    owned_ = true;
    start_ = 0;
}

void PrinterInput::CopyAll(int copyFd) {
    ReadToEnd(fd_, name_, [&](std::string_view piece) {
        for (std::size_t done = 0; done < piece.size();) {
            const ssize_t put = ::write(copyFd, piece.data() + done, piece.size() - done);
            if (put < 0 && errno != EINTR) {
                throw CopyFailure(name_, errno);
            }
            done += put > 0 ? static_cast<std::size_t>(put) : 0;
        }
    });
}

void PrinterInput::Feed(EscpInterpreter& interpreter) {
    if (start_ >= 0 ? ::lseek(fd_, start_, SEEK_SET) < 0 : fed_) {
        throw std::runtime_error("cannot read " + name_ + " again");
    }
    fed_ = true;
    ReadToEnd(fd_, name_, [&](std::string_view piece) { interpreter.Feed(piece); });
    interpreter.Finish();
}

}  // namespace drawmark::printout
