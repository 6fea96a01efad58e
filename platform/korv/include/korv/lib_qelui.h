// The icon service of the application's UI library, which registers it with the
// LibraryCallbackRegistrant under the library name "libqelui".
#pragma once

#include "korv/export.h"

namespace Zanth::System {

class KORV_API ILibQelui {
 public:
  static constexpr const char* kLibraryName = "libqelui";
  /// The type in the key of its registration, as its sibling spells it.
  static constexpr const char* kTypeName = "class Zanth::System::ILibQelui";

  /// Sets `bytes` to the icon as a PNG image of `size` by `size` pixels, which the caller frees
  /// with SM_free, and answers their count. Answers 0 or less when there is no such icon.
  virtual int GetIconImageData(const char* name, int size, bool flag, unsigned char** bytes) = 0;

  // The UI library's own operations, which this library never calls; they hold the places that
  // put the image writer eighteenth, where the UI library has it.
  virtual void ReservedOperation1() {}
  virtual void ReservedOperation2() {}
  virtual void ReservedOperation3() {}
  virtual void ReservedOperation4() {}
  virtual void ReservedOperation5() {}
  virtual void ReservedOperation6() {}
  virtual void ReservedOperation7() {}
  virtual void ReservedOperation8() {}
  virtual void ReservedOperation9() {}
  virtual void ReservedOperation10() {}
  virtual void ReservedOperation11() {}
  virtual void ReservedOperation12() {}
  virtual void ReservedOperation13() {}
  virtual void ReservedOperation14() {}
  virtual void ReservedOperation15() {}
  virtual void ReservedOperation16() {}

  /// Writes the icon into the file at `path`, on a background such as "#ffffff". Answers 0 when
  /// no file was written.
  virtual int CreateImageFile(const char* name, const char* path, const char* background) = 0;

  virtual ~ILibQelui();
};

}  // namespace Zanth::System
