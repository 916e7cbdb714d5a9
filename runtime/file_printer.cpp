/*
 * Appends printed bytes to a file or device through a non-blocking descriptor. The first write
 * that has bytes opens the path; when the device is full, Write waits with a time limit and tries
 * again. System failures leave as numbered run-time errors.
 */
#include "runtime/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "runtime/run_time_error.h"

namespace drawmark {

namespace {

ErrorNumber WriteError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorNumber::OutOfPaper;
        default:
            return ErrorNumber::DeviceFault;
    }
}

}  // namespace

FilePrinter::FilePrinter(std::string path, int timeoutMs)
    : path_(std::move(path)), timeoutMs_(timeoutMs) {}

FilePrinter::~FilePrinter() {
    Close();
}

void FilePrinter::Open() {
    // Non-blocking, so that a device or FIFO that is not ready is waited for with a limit.
    int fd = -1;
    do {
        fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw RunTimeError(ErrorNumber::DeviceFault);
    }
    fd_ = fd;
}

void FilePrinter::WaitUntilWritable() {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once per wait, so a poll interrupted by a signal does not restart the
    // limit.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    for (;;) {
        // Rounded up, so a remainder under a millisecond still polls for 1 ms.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            throw RunTimeError(ErrorNumber::DeviceTimeout);
        }
        pollfd ready{fd_, POLLOUT, 0};
        const int n = poll(&ready, 1, static_cast<int>(left));
        if (n > 0) {
            return;  // writable, or an error condition that the next write reports
        }
        if (n < 0 && errno != EINTR) {
            throw RunTimeError(ErrorNumber::DeviceFault);
        }
    }
}

void FilePrinter::Write(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    if (fd_ < 0) {
        Open();
    }
    // Counts the bytes already taken. After an error midway these are already out, so repeating
    // the whole Write would send them twice.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            WaitUntilWritable();
        } else {
            // A write returning 0 sets no errno, so EIO stands in and becomes a Device Fault.
            throw RunTimeError(WriteError(n < 0 ? errno : EIO));
        }
    }
}

void FilePrinter::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace drawmark
