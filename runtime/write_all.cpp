/*
 * Repeats write() until the whole buffer is out, since one call may take only part of it.
 */
#include "runtime/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace drawmark {

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = write(fd, next, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // After 3 of 10 bytes, the next call sends the other 7.
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace drawmark
