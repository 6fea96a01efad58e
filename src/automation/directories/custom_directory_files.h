// Reading custom directory files: lists of application directories that a site or a developer
// keeps, one directory, or a `;` list of them, per line.
//
//   # Site applications
//   ${SITE_ROOT}/apps;/opt/tools
//   #include ${HOME}/my_dirs.txt
//
// A line may name environment variables. `#include` reads another file into the same list; any
// other line starting with `#` is a comment. A directory is added only when it exists and the list
// does not hold it already in any letter case.
#pragma once

#include <vector>

#include "korv/ustring.h"

namespace Zanth::Automation {

/// Where a directory of the list came from, kept for the report of the list while the debug
/// token "QELOPEN_UTILS" is on.
struct DirectorySource {
  UString source;
  UString entry;
  UString directory;
};

inline constexpr int kExpansionFailed = 1035000;
inline constexpr int kRecursiveInclude = 1035004;
inline constexpr int kIncludeFailed = 1035005;
inline constexpr int kCannotOpen = 1035008;

/// Appends the directories of `file` to `list` and answers 0, or kCannotOpen when the file cannot
/// be opened. A line that does not expand, an include that does not expand or cannot be read, and
/// more than ten nested files raise; what was added before stays. `records` may be null.
int ReadCustomDirectoryFile(const char* file, std::vector<UString>& list,
                            std::vector<DirectorySource>* records);

}  // namespace Zanth::Automation
