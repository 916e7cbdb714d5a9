#pragma once

#include <string>

#include "runtime/run_time_error.h"

namespace drawmark {

enum class FileOperation { OpenForReading, OpenForUpdate, Read, Write, Lock, Close };

// The run-time error number for an operating-system failure (an errno value) of one file
// operation:
//
//   open for reading   ENOENT ENOTDIR ELOOP (missing file, missing directory)    53
//                      EACCES EPERM (access denied), or not a regular file       75
//                      ENAMETOOLONG, or an empty name (no name to open)          64
//                      ENODEV ENXIO (no such drive unit)                         68
//                      ENOMEDIUM (no disk in the drive)                          71
//                      EMEDIUMTYPE                                               72
//                      EIO                                                       57
//                      anything else                                             53
//   open for update    EROFS (write-protected), EAGAIN (locked)                  70
//                      ENAMETOOLONG                                              64
//                      ENODEV 68, ENOMEDIUM 71, EMEDIUMTYPE 72, EIO 57
//                      anything else (missing directory, full directory,
//                      read-only file, a directory or device)                    75
//   read               ENOMEDIUM 71; anything else                               57
//   write, cut, sync   ENOSPC EDQUOT EFBIG (disk full)                           61
//                      EROFS EPERM EACCES                                        70
//                      ENOMEDIUM 71; anything else                               57
//   lock               EAGAIN EWOULDBLOCK (held by another program)              70
//   close              ENOSPC EDQUOT 61; anything else                           57
ErrorNumber ErrorForFileFailure(FileOperation operation, int errnoValue);

// The same failure in words for a command line ("no such file", "a loop of symbolic links"),
// where the number would say too little: 53 is also a symbolic-link loop, 75 a missing folder.
std::string ReasonForFileFailure(FileOperation operation, int errnoValue);

}  // namespace drawmark
