// What the file layer answers. A CFI_ routine answers 0 or one of these codes; a numbered (fm)
// routine answers 0 or the code's folded, negative form.
#pragma once

#include "korv/export.h"

inline constexpr int CFI_ERROR_BASE = 1020000;
inline constexpr int CFI_ERROR_LAST = 1020188;

enum CFI_error_e : int {
  CFI_ERROR_NO_FILE = CFI_ERROR_BASE + 1,
  CFI_ERROR_ACCESS_DENIED = CFI_ERROR_BASE + 2,
  CFI_ERROR_BAD_NAME = CFI_ERROR_BASE + 3,
  CFI_ERROR_EXISTS = CFI_ERROR_BASE + 4,
  CFI_ERROR_NAME_TOO_LONG = CFI_ERROR_BASE + 5,
  CFI_ERROR_IS_DIRECTORY = CFI_ERROR_BASE + 6,
  CFI_ERROR_BAD_CHANNEL = CFI_ERROR_BASE + 7,
  CFI_ERROR_BAD_ACCESS = CFI_ERROR_BASE + 8,
  CFI_ERROR_NO_DIRECTORY = CFI_ERROR_BASE + 9,
  CFI_ERROR_NOT_EMPTY = CFI_ERROR_BASE + 10,
  CFI_ERROR_TOO_MANY_OPEN = CFI_ERROR_BASE + 11,
  CFI_ERROR_DEVICE_FULL = CFI_ERROR_BASE + 12,
  CFI_ERROR_READ = CFI_ERROR_BASE + 13,
  // 14 belongs to the automation interface: an application package that was not loaded.
  CFI_ERROR_POSITION = CFI_ERROR_BASE + 15,
  CFI_ERROR_PROGRAM_FAILED = CFI_ERROR_BASE + 16,
  CFI_ERROR_SYSTEM = CFI_ERROR_BASE + 17,
  CFI_ERROR_WRITE = CFI_ERROR_BASE + 18,
  CFI_ERROR_END_OF_FILE = CFI_ERROR_BASE + 23,
};

/// The negative form of a code of the file layer; any other number is answered as it is.
constexpr int CFI_fold_code(int code) {
  return code > CFI_ERROR_BASE && code <= CFI_ERROR_LAST ? CFI_ERROR_BASE - code : code;
}

inline constexpr int FM_EXISTS = CFI_fold_code(CFI_ERROR_EXISTS);
inline constexpr int FM_END_OF_FILE = CFI_fold_code(CFI_ERROR_END_OF_FILE);

/// The text of a code in either form, which the caller frees with SM_free; null when it has none.
/// ERROR_decode knows the positive codes too.
KORV_API char* CFI_get_error_text(int code);
