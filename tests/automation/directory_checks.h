// What the tests of the directory searches read back: texts that storage owns, files on disk and
// the list of directories.
#pragma once

#include <string>
#include <vector>

#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/storage.h"
#include "korv/ustring.h"
#include "qelutils/automation/directories.h"

namespace test {

/// The text of a block that storage owns, which it frees; "(null)" for none.
inline std::string Take(char* text) {
  std::string taken = text != nullptr ? text : "(null)";
  SM_free(text);
  return taken;
}

/// The leaf of the native library `stem` on this system, by the file layer's own extension.
inline std::string NativeLibrary(const std::string& stem) {
  return stem + CFI_ask_extension(CFI_TYPE_NATIVE_LIBRARY);
}

inline bool Exists(const std::string& path) { return CFI_ask_file_exist(path.c_str()) == 0; }

/// Every directory of the list, in its order.
inline std::vector<std::string> Entries() {
  std::vector<Zanth::UString> entries;
  QELOPEN_get_all_directories(entries);
  return {entries.begin(), entries.end()};
}

}  // namespace test
