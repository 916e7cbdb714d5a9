/*
 * Writes printer bytes straight to the standard output descriptor, turning failures into run-time
 * errors.
 */
#include "runtime/standard_output_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/run_time_error.h"

namespace drawmark {

bool StandardOutputPrinter::IsOpen() {
    // Reading the flags fails on a closed descriptor and writes nothing.
    return fcntl(STDOUT_FILENO, F_GETFL) != -1;
}

void StandardOutputPrinter::Write(std::string_view bytes) {
    std::size_t done = 0;
    // A write may take only part of the bytes: after 300 of 1000, the next starts at offset 300.
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A return of 0 sets no errno, so EIO stands in and gives DeviceFault.
            const int error = n < 0 ? errno : EIO;
            throw RunTimeError(error == ENOSPC || error == EDQUOT || error == EFBIG
                                   ? ErrorNumber::OutOfPaper
                                   : ErrorNumber::DeviceFault);
        }
    }
}

}  // namespace drawmark
