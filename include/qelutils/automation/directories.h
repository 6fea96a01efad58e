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

#include <functional>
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

/// The file `name` in `directory`, sought with the name's own extension of `type` taken off, in
/// any case and with a version after it, and that extension then added ("plug.SO" and "plug.so.1"
/// find "plug.so"; type 0 takes off and adds none). True, with `*path` set to a new text, when
/// that file exists.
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

// The application directory list. It is built on first use from the custom directory files
// (RIZED_QEL_CUSTOM_DIRECTORY_FILE, then RIZED_CUSTOM_DIRECTORY_FILE), the product manifests, the
// menu directories of RIZED_DEFAULT_MENU_DIR and the package, RIZED_PACKAGE_DIR, and the
// development copies below KIT_DEV_PATHS. The first build must run on the logical main thread.

/// Calls `fn` with root + `sub_directory` for every root that has that sub-directory, in list order
/// or in reverse, until one call answers true; answers whether one did. Builds the list if need be.
QELUTILS_API bool QELOPEN_process_sub_directory(const char* sub_directory,
                                                const std::function<bool(char* path)>& fn);
QELUTILS_API bool QELOPEN_process_sub_directory(const char* sub_directory,
                                                const std::function<bool(char* path)>& fn,
                                                bool reverse);

/// Empties the list, so that the next use builds it again.
QELUTILS_API void QELOPEN_reset_directories();

/// Appends the entries of the list as it is, without building it.
QELUTILS_API void QELOPEN_get_all_directories(std::vector<Zanth::UString>& directories);

/// Whether a development copy below KIT_DEV_PATHS went into the list.
QELUTILS_API bool QELOPEN_ask_loaded_directories_from_kits_dev();

/// Reads the manifests again and appends each application directory that they name, each after
/// its development copies.
QELUTILS_API void QELOPEN_get_manifest_directories(std::vector<Zanth::UString>& directories);

/// The directory that the manifests give the application `name`, as a new text; null for none.
QELUTILS_API char* QELOPEN_get_application_kit_directory(const char* name);

/// Seeks `name` with the extension of `type` in root + `sub_directory` (+ `second`, when given)
/// over the list, and copies the first path found into `buffer`, which holds
/// CFI_MAX_PATH_BYTES bytes; a longer path counts as not found. Type -200 takes the name as it is
/// and does not accept a directory.
QELUTILS_API bool QELOPEN_find_file(const char* sub_directory, const char* second, const char* name,
                                    int type, char* buffer);
inline constexpr int QELOPEN_ANY_FILE = -200;

/// A library by its simple name, as it is and then with the native library extension.
QELUTILS_API bool QELOPEN_find_shared_library(const char* sub_directory, const char* second,
                                              const char* name, char* buffer);

// Walking directory specifications. A specification is a `;` list; each item is a directory, one
// of "$QELOPEN_STARTUP_DIR", "$QELOPEN_APPLICATION_DIR", "$QELOPEN_UDO_DIR" and
// "$QELOPEN_BASE_MENU_DIR" (that sub-directory of every root of the list), "$WYX_ROOTS" followed by
// a relative part (that part below each root of WYX_ROOTS), or a text with environment references
// that expands to a specification.

/// May refuse a directory, which is then not walked. `data` is the caller's.
using DIR_filter_fn_t = bool (*)(const char* directory, void* data);
/// Sees each file of the wanted type; true stops the walk.
using DIR_file_fn_t = bool (*)(const char* path, int type, void* data);

/// Walks each specification until a callback answers true, and answers whether one did. A
/// recursive walk goes into sub-directories, never into one that it is already inside; a wanted
/// type of -1 takes every file, and a walk that is not recursive then also sees directories.
QELUTILS_API bool DIR_walk_directory(const char* specification, int type, bool recursive,
                                     DIR_filter_fn_t filter, DIR_file_fn_t callback, void* data);
QELUTILS_API bool DIR_walk_directory(const char* specification, int type, bool recursive,
                                     DIR_filter_fn_t filter, DIR_file_fn_t callback, void* data,
                                     bool reverse);
QELUTILS_API bool DIR_walk_directories(int count, const char* const* specifications, int type,
                                       bool recursive, DIR_filter_fn_t filter,
                                       DIR_file_fn_t callback, void* data);

/// The first file whose name is `leaf` below the specifications, as a new text; null when none.
QELUTILS_API char* DIR_locate_file(int count, const char* const* specifications, bool recursive,
                                   const char* leaf);
