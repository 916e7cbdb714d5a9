/*
 * Turns one errno value into two results that the file layer throws together: an error number and
 * a short reason in words. The number depends on the operation, so a dispatcher picks a helper or
 * an inline rule for it, and each of these ends in its own fallback. The words depend almost
 * wholly on the errno. EACCES, for example, reads "access denied" in every case, but gives
 * PathFileAccessError when opening for reading and PermissionDenied when writing. Nothing here
 * keeps state between calls.
 */
#include "runtime/os_error_table.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace drawmark {

namespace {

// An open fails alike for either use where the name or the drive is at fault.
std::optional<ErrorNumber> ForNameOrDevice(int e) {
    switch (e) {
        case ENAMETOOLONG:
            return ErrorNumber::BadFileName;
        case ENODEV:
            return ErrorNumber::DeviceUnavailable;
        case ENOMEDIUM:
            return ErrorNumber::DiskNotReady;
        case EMEDIUMTYPE:
            return ErrorNumber::DiskMediaError;
        case EIO:
            return ErrorNumber::DeviceIoError;
        default:
            // No value means the errno is not about the name or drive, which leaves the fallback
            // to the caller.
            return std::nullopt;
    }
}

ErrorNumber ForOpenForReading(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return ErrorNumber::FileNotFound;
        case EACCES:
        case EPERM:
            return ErrorNumber::PathFileAccessError;
        // Only the reading side lists ENXIO; an open for update lets it fall through to
        // PathFileAccessError.
        case ENXIO:
            return ErrorNumber::DeviceUnavailable;
        default:
            return ForNameOrDevice(e).value_or(ErrorNumber::FileNotFound);
    }
}

ErrorNumber ForOpenForUpdate(int e) {
    switch (e) {
        case EROFS:
        case EAGAIN:
            return ErrorNumber::PermissionDenied;
        default:
            // ENOENT also ends here, as when a temporary file cannot be made because its folder is
            // missing.
            return ForNameOrDevice(e).value_or(ErrorNumber::PathFileAccessError);
    }
}

// Failed truncations and syncs are raised as writes too, so they share this mapping.
ErrorNumber ForWrite(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorNumber::DiskFull;
        case EROFS:
        case EPERM:
        case EACCES:
            return ErrorNumber::PermissionDenied;
        case ENOMEDIUM:
            return ErrorNumber::DiskNotReady;
        default:
            return ErrorNumber::DeviceIoError;
    }
}

}  // namespace

std::string ReasonForFileFailure(FileOperation operation, int e) {
    switch (e) {
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "a part of the path is a file, not a folder";
        case ELOOP:
            return "a loop of symbolic links";
        case EISDIR:
            return "a folder, not a file";
        case EACCES:
        case EPERM:
            return "access denied";
        case EROFS:
            return "write-protected (a read-only file system)";
        case ENAMETOOLONG:
            return "the name is too long";
        case ENOSPC:
            return "disk full (no space left on device)";
        case EDQUOT:
            return "disk full (the disk quota is used up)";
        case EFBIG:
            return "disk full (the file-size limit is reached)";
        case EIO:
            return "device I/O error";
        default:
            break;
    }
    // Tested outside the switch because the two names may share one value, as on Linux, and
    // duplicate case labels do not compile.
    if (e == EAGAIN || e == EWOULDBLOCK) {
        return operation == FileOperation::Lock || operation == FileOperation::OpenForUpdate
                   ? "in use by another program"
                   : "busy, try again";
    }
    // The system's own words, in lower case as the rest.
    std::string text = std::strerror(e);
    // Only a leading ASCII capital changes: "Invalid argument" becomes "invalid argument".
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

ErrorNumber ErrorForFileFailure(FileOperation operation, int e) {
    switch (operation) {
        case FileOperation::OpenForReading:
            return ForOpenForReading(e);
        case FileOperation::OpenForUpdate:
            return ForOpenForUpdate(e);
        case FileOperation::Read:
            return e == ENOMEDIUM ? ErrorNumber::DiskNotReady : ErrorNumber::DeviceIoError;
        case FileOperation::Write:
            return ForWrite(e);
        case FileOperation::Lock:
            // A lock wait that runs out arrives as EWOULDBLOCK and so gives PermissionDenied.
            return (e == EAGAIN || e == EWOULDBLOCK) ? ErrorNumber::PermissionDenied
                                                     : ErrorNumber::DeviceIoError;
        case FileOperation::Close:
            // Some file systems report a full disk or quota only at close, after the writes seemed
            // to succeed.
            return (e == ENOSPC || e == EDQUOT) ? ErrorNumber::DiskFull
                                                : ErrorNumber::DeviceIoError;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return ErrorNumber::DeviceIoError;
}

}  // namespace drawmark
