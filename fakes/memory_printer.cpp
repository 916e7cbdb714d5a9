/*
 * Collects printed bytes in memory and, once armed by FailFrom, throws when a write would pass the
 * limit.
 */
#include "fakes/memory_printer.h"

namespace drawmark::testing {

void MemoryPrinter::Write(std::string_view data) {
    if (failing_ && bytes.size() + data.size() > limit_) {
        if (bytes.size() < limit_) {
            bytes.append(data.substr(0, limit_ - bytes.size()));
        }
        // Only a positive count runs down; with -1 the fault stays armed until Repair().
        if (failuresLeft_ > 0 && --failuresLeft_ == 0) {
            failing_ = false;
        }
        throw RunTimeError(error_);
    }
    bytes.append(data);
}

void MemoryPrinter::FailFrom(std::size_t limit, ErrorNumber error, int times) {
    failing_ = true;
    failuresLeft_ = times;
    limit_ = limit;
    error_ = error;
}

}  // namespace drawmark::testing
