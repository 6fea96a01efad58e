#pragma once

#include "windows/device_codes.h"

namespace Zanth::Vaziver::Listing {

inline constexpr int kNoChannel = -1;

struct DeviceState {
  bool HasOpenFile() const { return channel >= 0; }
  /// Whether output reaches the listing file now.
  bool CanWriteFile() const { return HasOpenFile() && state != LISTDEV_CLOSED && WritesFile(code); }

  int code = LISTDEV_WINDOW;
  int channel = kNoChannel;
  LISTDEV_state_e state = LISTDEV_CLOSED;
  FSPEC file;
};

/// The state of the process's one listing device.
const DeviceState& Device();

}  // namespace Zanth::Vaziver::Listing
