#include "printout/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "printout/system_error_text.h"
#include "runtime/shown_name.h"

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

// Hands each piece of the rest of fd to take, in order, up to the end or, when limit is
// given, up to limit bytes; returns how many were read.
template <typename Take>
std::uint64_t ReadPieces(int fd, const std::string& name, std::optional<std::uint64_t> limit,
                         Take take) {
    std::vector<char> buffer(kPieceSize);
    std::uint64_t done = 0;
    while (!limit || done < *limit) {
        const std::size_t wanted =
            limit ? static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), *limit - done))
                  : buffer.size();
        const ssize_t got = ReadSome(fd, buffer.data(), wanted);
        if (got < 0) {
            throw Failure(name, errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::uint64_t>(got);
        take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    return done;
}

}  // namespace

PrinterInput::PrinterInput(const std::string& path) {
    const bool standardInput = path == "-";
    name_ = standardInput ? "standard input" : ShownName(path);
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
            if (start_ >= 0 && info.st_size > start_) {
                length_ = static_cast<std::uint64_t>(info.st_size - start_);
            }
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

std::string_view PrinterInput::Head(std::size_t size) {
    if (start_ >= 0) {
        if (::lseek(fd_, start_, SEEK_SET) < 0) {
            throw Failure(name_, errno);
        }
        std::string head;
        ReadPieces(fd_, name_, std::min<std::uint64_t>(size, length_),
                   [&](std::string_view piece) { head += piece; });
        peeked_ = std::move(head);
        return peeked_;
    }
    while (!ended_ && head_.size() < size) {
        const std::size_t got = ReadPieces(fd_, name_, size - head_.size(),
                                           [&](std::string_view piece) { head_ += piece; });
        ended_ = got == 0;
    }
    return std::string_view(head_).substr(0, size);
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
    const auto put = [&](std::string_view piece) {
        for (std::size_t done = 0; done < piece.size();) {
            const ssize_t wrote = ::write(copyFd, piece.data() + done, piece.size() - done);
            if (wrote < 0 && errno != EINTR) {
                throw CopyFailure(name_, errno);
            }
            done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
        }
    };
    put(head_);
    length_ = head_.size();
    head_.clear();
    if (!ended_) {
        length_ += ReadPieces(fd_, name_, std::nullopt, put);
    }
}

void PrinterInput::Feed(EscpInterpreter& interpreter) {
    const auto take = [&](std::string_view piece) { interpreter.Feed(piece); };
    if (start_ >= 0) {
        if (::lseek(fd_, start_, SEEK_SET) < 0) {
            throw std::runtime_error("cannot read " + name_ + " again");
        }
        if (ReadPieces(fd_, name_, length_, take) < length_) {
            throw std::runtime_error("cannot read " + name_ +
                                     ": it was cut short while it was read");
        }
    } else {
        if (fed_) {
            throw std::runtime_error("cannot read " + name_ + " again");
        }
        take(head_);
        head_.clear();
        if (!ended_) {
            ReadPieces(fd_, name_, std::nullopt, take);
        }
    }
    fed_ = true;
    interpreter.Finish();
}

}  // namespace drawmark::printout
