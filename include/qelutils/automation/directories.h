// Application directories: custom directory files, single directories and the joining of a
// directory with a sub-directory.
//
//   char** directories = nullptr;
//   int count = 0;
//   QELOPEN_ask_directories_in_custom_file(&count, &directories);
//   for (int i = 0; i < count; ++i) use(directories[i]);
//
// Texts and arrays handed back are the caller's, freed with SM_free unless said otherwise. Paths
// may be given with `\` or `/` and come back with `/`. Everything here belongs to the application's
// main thread.
#pragma once

#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

/// The directories of the custom directory file that RIZED_CUSTOM_DIRECTORY_FILE names, read
/// alone: `*count` of them in `*directories`, an array in persistent storage that lives for the
/// run. 0 and null when the variable is unset or the file names no existing directory. A file
/// that does not expand or nests too deep raises 1035000, 1035004 or 1035005.
QELUTILS_API void QELOPEN_ask_directories_in_custom_file(int* count, char*** directories);

/// Appends the `;`-separated parts of RIZED_DEFAULT_MENU_DIR and answers the new size.
QELUTILS_API int QELOPEN_ask_default_menu_dirs(std::vector<Zanth::UString>& directories);

/// The file `name` in `directory`, with the extension of `type` added unless the name ends with
/// it already (type 0 adds none). True, with `*path` set to a new text, when that file exists.
QELUTILS_API bool QELOPEN_find_file_in_dir(const char* directory, const char* name, int type,
                                           char** path);

/// The sub-directories of a directory, or of the entries that a specification such as
/// "/apps/acme*" selects, as `*directories`: an array of new texts. Answers their count.
QELUTILS_API int QELOPEN_ask_directories(const char* specification, char*** directories);

/// Calls `callback` with the full path of every entry of `directory` and `data`; its answer does
/// not stop the walk. Listing failures are only noted.
QELUTILS_API void QELOPEN_walk_directory(const char* directory,
                                         bool (*callback)(const char* path, const char* data),
                                         const char* data);

/// `directory` joined with `sub_directory` as a new text in `*path`, true when that directory
/// exists; `directory` alone, true, without a sub-directory. An invalid directory is reported once
/// per run and answers false. `*path` may be set also when the answer is false.
QELUTILS_API bool QELOPEN_merge_sub_directory(const char* directory, const char* sub_directory,
                                              char** path);

/// `first` followed by `second`, as a new text; null when either is null.
QELUTILS_API char* QELOPEN_make_message(const char* first, const char* second);

/// The extensions of loadable libraries, as the loader gives them.
QELUTILS_API int QELOPEN_get_loadable_module_extensions(std::vector<Zanth::UString>& extensions);
QELUTILS_API const char* QELOPEN_get_native_shared_library_ext();
