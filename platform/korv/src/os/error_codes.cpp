/*
 * Translates errno values into the file layer's codes, several of them sharing one code.
 */
#include <cerrno>

#include "korv/file_errors.h"
#include "os/file_system.h"

namespace Zanth::Os {

int CodeOfErrno(int error, int otherwise) {
  switch (error) {
    case ENOENT:
      return CFI_ERROR_NO_FILE;
    case ENOTDIR:
      return CFI_ERROR_NO_DIRECTORY;
    case EACCES:
    case EPERM:
    case EROFS:
      return CFI_ERROR_ACCESS_DENIED;
    case EEXIST:
      return CFI_ERROR_EXISTS;
    case ENAMETOOLONG:
      return CFI_ERROR_NAME_TOO_LONG;
    case EISDIR:
      return CFI_ERROR_IS_DIRECTORY;
    case ENOTEMPTY:
      return CFI_ERROR_NOT_EMPTY;
    case EMFILE:
    case ENFILE:
      return CFI_ERROR_TOO_MANY_OPEN;
    case ENOSPC:
#if defined(EDQUOT)  // a quota is not among the C library's errors everywhere
    case EDQUOT:
#endif
      return CFI_ERROR_DEVICE_FULL;
    default:
      // EIO, for example, has no case above, so a caller that passes CFI_ERROR_WRITE gets exactly
      // that back, while one that reads can pass CFI_ERROR_READ.
      return otherwise;
  }
}

}  // namespace Zanth::Os
