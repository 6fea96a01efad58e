// Files and directories by their native names. An int result is 0 or a code of korv/file_errors.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/platform.h"

namespace Zanth::Os {

/// The file layer's code for an errno value; `otherwise` when it has none of its own.
int CodeOfErrno(int error, int otherwise);

enum class FileKind { Missing, Regular, Directory, Other };

/// Whether `path` names something relative to the current folder of a drive, as "C:name" and "C:"
/// do on Windows. Never elsewhere, where such a name is a plain relative one.
inline bool IsDriveRelative(std::string_view path) {
  if (!kWindows || path.size() < 2 || path[1] != ':') return false;
  const char drive = static_cast<char>(path[0] | 0x20);
  return drive >= 'a' && drive <= 'z' && (path.size() == 2 || (path[2] != '/' && path[2] != '\\'));
}

/// Whether a folder is named from the root of a file system, and so means the same wherever the
/// working directory is: "/bin"; on Windows "C:\bin" or "\\server\share\bin", but neither "\bin",
/// which is on the working directory's drive, nor "C:bin", below the drive's current folder.
inline bool IsFullPath(std::string_view folder) {
  const auto delimiter = [](char c) { return c == '/' || (kWindows && c == '\\'); };
  if (!kWindows) return folder.starts_with('/');
  // A share names its server next; "\\\lib" is "\lib" on the working directory's drive.
  if (folder.size() >= 3 && delimiter(folder[0]) && delimiter(folder[1]))
    return !delimiter(folder[2]);
  const char drive = static_cast<char>(folder.empty() ? 0 : folder[0] | 0x20);
  return folder.size() >= 3 && drive >= 'a' && drive <= 'z' && folder[1] == ':' &&
         delimiter(folder[2]);
}

/// Why the system must not be given `path` as the name of a file, folder or library; empty when
/// it may. Only Windows refuses names, those that it would take for another: a name that is not
/// valid UTF-8, which would reach it with its invalid bytes replaced; a component that it takes for
/// a device (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, in any case, with any
/// extension); a component that ends in a dot or a blank, which it drops, other than "." and "..";
/// a colon after the drive, which names a stream of a file; and a name in its namespace of devices
/// ("\\.\", "\??\", and "\\?\" other than before a drive, a share or a volume and a
/// delimiter; the pipes and mail slots of a computer, "\\server\pipe\" and "\\server\mailslot\").
/// Every name of the layer reaches the system through a check of this; the file routines answer
/// CFI_ERROR_BAD_NAME for a name refused.
std::string_view RefusalOf(std::string_view path);

/// A drive-relative name with the current folder of its drive written out, as the system has it
/// ("C:/work/name" for "C:name"); any other name as it stands.
std::string WithDriveFolder(std::string_view path);

/// Follows symbolic links. What cannot be reached is missing.
FileKind KindOf(const char* path);

/// What separates the folders of the list in PATH.
inline constexpr char kFolderListSeparator = kWindows ? ';' : ':';

/// The file that the system runs for `path`: the path itself when it is a regular file that this
/// process may run; on Windows, for a name without an extension, also the name with the first
/// extension of PATHEXT that makes one. Empty when there is none.
std::string RunnableFile(const char* path);

/// 0 when this process may read (`read`) and write (`write`) the path, or just reach it.
int CheckAccess(const char* path, bool read, bool write);

/// The path with every symbolic link, "." and ".." resolved.
int RealPath(const char* path, std::string& real);

/// Removes a file, or a symbolic link without what it points to.
int RemoveFile(const char* path);
/// Removes an empty directory; not a link to one.
int RemoveDirectory(const char* path);
/// What `path` itself is, a symbolic link not followed: a link is Other. Answers 0, or the code of
/// the failure with `otherwise` for a failure that has none of its own.
int EntryKind(const char* path, FileKind& kind, int otherwise);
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

/// What the file system keeps of a file: its owner's name, its length in bytes and its times in
/// seconds since 1970 (created is the file's creation on Windows; elsewhere the last change of its
/// status, which is all that POSIX keeps).
struct FileFacts {
  std::string owner;
  long long length = 0;
  long long created = 0, modified = 0, accessed = 0;
  bool write_protected = false;  ///< Its permissions let no one write it.
};
int FactsOf(const char* path, FileFacts& facts);

/// Where temporary files go when TMPDIR names no folder: /tmp, or on Windows the folder that the
/// system names for this user.
std::string DefaultTemporaryFolder();
/// The folder that TMPDIR names, or else the default one.
std::string TemporaryFolder();

/// A directory in `parent` that belongs to this user and is closed to all others.
int PrivateDirectoryIn(const std::string& parent, std::string& path);

}  // namespace Zanth::Os
