#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

namespace drawmark::printout {

// Which file a name or descriptor stands for, whatever links led to it: an output must not
// replace the file the run reads.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

}  // namespace drawmark::printout
