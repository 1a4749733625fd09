// Host errno values as DOS error numbers.
#pragma once

#include <cerrno>

#include "platform/dos/dos.h"

namespace platform::dos {

// `lastComponent` tells whether ENOENT concerns the file itself (2) or a directory on its way
// (3).
inline UINT DosErrorFromErrno(int err, bool lastComponent = true) {
  switch (err) {
    case 0: return DOSERR_NONE;
    case ENOENT: return lastComponent ? DOSERR_FILE_NOT_FOUND : DOSERR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DOSERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return DOSERR_TOO_MANY_OPEN_FILES;
    case EBADF: return DOSERR_INVALID_HANDLE;
    case EXDEV: return DOSERR_NOT_SAME_DEVICE;
    case EEXIST: return DOSERR_FILE_EXISTS;
    case EIO: return DOSERR_GENERAL_FAILURE;
    case EINVAL: return DOSERR_INVALID_PARAMETER;
    default: return DOSERR_ACCESS_DENIED;  // EACCES, EPERM, EROFS, ENOTEMPTY, EBUSY, ENOSPC...
  }
}

}  // namespace platform::dos
