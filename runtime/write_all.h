#pragma once

#include <cstddef>

namespace drawmark {

// Writes all the bytes to fd, going on after a signal; false when a write fails or writes
// nothing. Async-signal-safe, so signal handlers and a forked child may use it too.
bool WriteAll(int fd, const void* bytes, std::size_t size);

}  // namespace drawmark
