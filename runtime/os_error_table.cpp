#include "runtime/os_error_table.h"

#include <cerrno>

namespace drawmark {

namespace {

ErrorNumber ForOpenForReading(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return ErrorNumber::FileNotFound;
        case EACCES:
        case EPERM:
            return ErrorNumber::PathFileAccessError;
        case ENAMETOOLONG:
            return ErrorNumber::BadFileName;
        case ENODEV:
        case ENXIO:
            return ErrorNumber::DeviceUnavailable;
        case ENOMEDIUM:
            return ErrorNumber::DiskNotReady;
        case EMEDIUMTYPE:
            return ErrorNumber::DiskMediaError;
        case EIO:
            return ErrorNumber::DeviceIoError;
        default:
            return ErrorNumber::FileNotFound;
    }
}

ErrorNumber ForOpenForUpdate(int e) {
    switch (e) {
        case EROFS:
        case EAGAIN:
            return ErrorNumber::PermissionDenied;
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
            return ErrorNumber::PathFileAccessError;
    }
}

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
            return (e == EAGAIN || e == EWOULDBLOCK) ? ErrorNumber::PermissionDenied
                                                     : ErrorNumber::DeviceIoError;
        case FileOperation::Close:
            return (e == ENOSPC || e == EDQUOT) ? ErrorNumber::DiskFull
                                                : ErrorNumber::DeviceIoError;
    }
    return ErrorNumber::DeviceIoError;
}

}  // namespace drawmark
