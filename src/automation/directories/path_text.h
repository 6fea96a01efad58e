// Pieces of path text that the directory searches share. The paths come from the file layer, or
// are spelt as the system spells them (CFI_system_path), so either delimiter may separate them.
#pragma once

#include <string>
#include <string_view>

#include "korv/file_names.h"
#include "korv/ustring.h"

namespace Zanth::Automation {

/// What follows the last delimiter; the whole path when it has none.
inline std::string_view LastComponent(std::string_view path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

/// `name` below `directory` as the file layer merges them; empty when the layer refuses.
inline UString Merged(const char* directory, const char* name, int type) {
  UString path;
  if (CFI_merge_filespec(directory, name, type, &path) != 0) return {};
  return path;
}

inline UString Merged(const UString& directory, std::string_view name, int type) {
  return Merged(directory.c_str(), std::string(name).c_str(), type);
}

}  // namespace Zanth::Automation
