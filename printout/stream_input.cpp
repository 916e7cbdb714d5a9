#include "printout/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace drawmark::printout {

namespace {

std::runtime_error Failure(const std::string& path, int error) {
    return std::runtime_error("cannot read " + path + ": " + std::strerror(error));
}

}  // namespace

std::optional<FileIdentity> ReadPrinterStream(const std::string& path,
                                              EscpInterpreter& interpreter) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw Failure(name, errno);
    }
    struct stat info {};
    std::optional<FileIdentity> identity;
    if (::fstat(fd, &info) == 0) {
        identity = IdentityOf(info);
    }
    if (identity && S_ISDIR(info.st_mode)) {
        if (!standardInput) {
            ::close(fd);
        }
        throw Failure(name, EISDIR);
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            if (!standardInput) {
                ::close(fd);
            }
            throw Failure(name, error);
        }
        if (got == 0) {
            break;
        }
        interpreter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    if (!standardInput) {
        ::close(fd);
    }
    interpreter.Finish();
    return identity;
}

}  // namespace drawmark::printout
