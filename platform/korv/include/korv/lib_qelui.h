// The icon service of the application's UI library, which registers it with the
// LibraryCallbackRegistrant under the library name "libqelui".
#pragma once

#include "korv/export.h"

namespace Zanth::System {

class KORV_API ILibQelui {
 public:
  static constexpr const char* kLibraryName = "libqelui";

  virtual ~ILibQelui() = default;

  /// Sets `bytes` to the icon as a PNG image of `size` by `size` pixels, which the caller frees
  /// with SM_free, and answers their count. Answers 0 or less when there is no such icon.
  virtual int GetIconImageData(const char* name, int size, bool flag, unsigned char** bytes) = 0;

  /// Writes the icon into the file at `path`, on a background such as "#ffffff". Answers 0 when
  /// no file was written.
  virtual int CreateImageFile(const char* name, const char* path, const char* background) = 0;
};

}  // namespace Zanth::System
