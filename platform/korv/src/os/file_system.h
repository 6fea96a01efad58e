// Files and directories by their native names. An int result is 0 or a code of korv/file_errors.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Zanth::Os {

/// The file layer's code for an errno value; `otherwise` when it has none of its own.
int CodeOfErrno(int error, int otherwise);

enum class FileKind { Missing, Regular, Directory, Other };

/// Follows symbolic links. What cannot be reached is missing.
FileKind KindOf(const char* path);

/// A regular file that this process may run.
bool IsExecutable(const char* path);

/// 0 when this process may read (`read`) and write (`write`) the path, or just reach it.
int CheckAccess(const char* path, bool read, bool write);

/// The path with every symbolic link, "." and ".." resolved.
int RealPath(const char* path, std::string& real);

int RemoveFile(const char* path);
/// Removes an empty directory; not a link to one.
int RemoveDirectory(const char* path);
/// Removes what is below `path` without following links; see CFI_delete_tree.
int RemoveTreeBelow(const char* path,
                    const std::function<void(const std::string& path, bool directory)>& removed);
bool IsSymbolicLink(const char* path);
int ChangeWorkingDirectory(const char* path);
/// Refuses to replace anything.
int RenameFile(const char* from, const char* to);
int MakeDirectories(const char* path);

/// The names of the entries, in no order and without "." and "..".
int ReadDirectory(const char* path, std::vector<std::string>& names);

int WorkingDirectory(std::string& path);

/// A directory in `parent` that belongs to this user and is closed to all others.
int PrivateDirectoryIn(const std::string& parent, std::string& path);

}  // namespace Zanth::Os
