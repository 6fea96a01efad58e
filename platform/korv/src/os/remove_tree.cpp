#include <string>
#include <vector>

#include "korv/file_errors.h"
#include "os/file_system.h"

namespace Zanth::Os {

int RemoveTreeBelow(const char* path,
                    const std::function<void(const std::string& path, bool directory)>& removed) {
  FileKind kind = FileKind::Missing;
  if (const int code = EntryKind(path, kind, CFI_ERROR_NO_DIRECTORY)) return code;
  if (kind != FileKind::Directory) return CFI_ERROR_NO_DIRECTORY;
  // Directories still to be emptied, and those emptied that wait to be removed, deepest last:
  // the tree's depth costs memory here, not stack.
  struct Pending {
    std::string path;
    bool listed = false;
  };
  std::vector<Pending> pending{{path}};
  int first = 0;
  const auto fail = [&first](int code) {
    if (first == 0) first = code;
  };
  while (!pending.empty()) {
    if (pending.back().listed) {
      const std::string directory = std::move(pending.back().path);
      pending.pop_back();
      if (pending.empty()) break;  // the top directory stays
      if (const int code = RemoveDirectory(directory.c_str())) {
        fail(code);
      } else if (removed) {
        removed(directory, true);
      }
      continue;
    }
    pending.back().listed = true;
    const std::string directory = pending.back().path;
    std::vector<std::string> names;
    if (const int code = ReadDirectory(directory.c_str(), names)) {
      fail(code);
      continue;
    }
    for (const std::string& name : names) {
      const std::string entry = directory + "/" + name;
      if (const int code = EntryKind(entry.c_str(), kind, CFI_ERROR_SYSTEM)) {
        fail(code);
      } else if (kind == FileKind::Directory) {
        pending.push_back({entry});
      } else if (const int removal = RemoveFile(entry.c_str())) {
        fail(removal);
      } else if (removed) {
        removed(entry, false);
      }
    }
  }
  return first;
}

}  // namespace Zanth::Os
