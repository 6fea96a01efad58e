// Finding the files that the application was installed or configured with.
//
// Configuration folders are searched in this order: those that the host set, those of the `;` list
// RIZED_CONFIG_PATH, RIZED_BASE_DIR, and "share/qelutils" beside the folder of the libraries.
// Each search answers a path, or an empty text when there is no such file. Any thread may call.
#pragma once

#include <vector>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System::SearchServices {

KORV_API void SetConfigFolders(std::vector<UString> folders);

/// The first configuration folder that has the file under `name` or else under `otherName` (both
/// relative; either may be empty). When none has, `required` raises CFI_ERROR_NO_FILE. With `trace`
/// each path that is tried goes to the log.
KORV_API UString LocateConfigFile(const UString& name, const UString& otherName = {},
                                  bool required = false, bool trace = false);

/// The file `name` in the first of `folders` that has it, trying in each the subfolder of the
/// language that RIZED_LANG names before the folder itself. Empty when none has it.
KORV_API UString LocateLocalizedConfigFile(const UString& name,
                                           const std::vector<UString>& folders);

/// The program that CFI_spawn would run for `name`: a name with a folder as it stands, any other
/// from the absolute folders of PATH, which the system separates with ':' (';' on Windows). On
/// Windows a name without an extension also finds the program with one of those of PATHEXT, and
/// "C:name" has a folder: the current folder of drive C:.
KORV_API UString LocateExecutable(const UString& name);

/// The file that the loader would load for `name` from its own folders. Nothing is loaded.
KORV_API UString LocateLibrary(const UString& name);

/// The folder of the application's programs; empty until the host sets it.
KORV_API UString LocateBinDirectory();
KORV_API void SetBinDirectory(UString folder);

/// The folder `kit` below the kits folder that the host set; with `mustExist`, only when it is a
/// directory. Empty when there is no kits folder.
KORV_API UString LocateKitDirectory(const UString& kit, bool mustExist);
KORV_API void SetKitsDirectory(UString folder);

}  // namespace Zanth::System::SearchServices
