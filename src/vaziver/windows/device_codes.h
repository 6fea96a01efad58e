// What each code of the listing device does.
#pragma once

#include "qelmath/batch.h"
#include "qelutils/vaziver/listing_device.h"

namespace Zanth::Vaziver::Listing {

/// The file is opened and closed with the device.
constexpr bool OpensFileWithDevice(int code) {
  return code == LISTDEV_APPENDED_FILE || code == LISTDEV_APPENDED_FILE_AND_WINDOW;
}

/// The file is open from setting the code until setting the next.
constexpr bool OpensFileWithCode(int code) {
  return code == LISTDEV_FILE || code == LISTDEV_FILE_AND_WINDOW || code == LISTDEV_BATCH_FILE;
}

constexpr bool HasFile(int code) { return OpensFileWithDevice(code) || OpensFileWithCode(code); }

constexpr bool ShowsWindow(int code) {
  return code == LISTDEV_WINDOW || code == LISTDEV_APPENDED_FILE_AND_WINDOW ||
         code == LISTDEV_FILE_AND_WINDOW;
}

/// Lines go into the information window's document.
constexpr bool KeepsLines(int code) { return ShowsWindow(code) || HasFile(code); }

inline bool WritesFile(int code) {
  return code == LISTDEV_BATCH_FILE ? ZOLP_in_batch() : HasFile(code);
}

}  // namespace Zanth::Vaziver::Listing
