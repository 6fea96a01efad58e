// A development aid that keeps the start-up of the application lean. When start-up is over, the
// host calls SYS_check_startup_libraries_loaded, which compares the product libraries that are
// loaded with those that the application's configuration and the expected-library file expect,
// and reports each extra one, in the log and the listing window: apart those that the program
// brought in itself (the static snapshot, taken early) and those loaded afterwards.
//
//   SYS_snapshot_static_libraries_loaded();   // as early as the host can
//   ...                                       // start-up loads what it needs
//   SYS_check_startup_libraries_loaded();
//   for (const auto& name : SYS_get_unexpected_dynamic_libraries_loaded()) ...
//
// A product library is a loaded module whose folder occurs in the library path (RIZED_LIB_PATH,
// else RIZED_BASE_DIR), named by its lower-case file name without the library extension, as in
// "libqelutils". The expected-library file "debug/startuplibrarylist.json", found among the
// configuration files, holds under the member "wnt" the lists "staticliblist", "dynamicliblist",
// "trovinliblist" (managed mode) and "cloudliblist" (cloud mode) of such names. The ".txt" files
// of the kit folder "debug" list, one to a line, file names of further libraries that the name
// snapshots count as the application's.
//
// The check and the snapshots of paths run only at a checking level of 1 or more. Everything here
// belongs to the start-up thread.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"

using SYS_library_set =
    std::unordered_set<std::string, std::hash<std::string>, std::equal_to<std::string>,
                       Zanth::Memory::SMAlloc<std::string>>;
using SYS_library_list = std::vector<std::string, Zanth::Memory::SMAlloc<std::string>>;

/// Records the lower-case paths of the loaded modules as those that the program brought in.
QELUTILS_API void SYS_snapshot_static_libraries_loaded();
/// The same into `paths`.
QELUTILS_API void SYS_snapshot_libraries_loaded(SYS_library_set& paths);

/// Adds the names of the loaded product libraries, those of the debug lists included. At any
/// checking level.
QELUTILS_API void SYS_snapshot_loaded_vyrnlibs(SYS_library_set& names);
/// Adds to `delta` each such name that `before` lacks. At any checking level.
QELUTILS_API void SYS_loaded_vyrnlibs_delta(const SYS_library_set& before, SYS_library_set& delta);

/// Records, as loaded by others during start-up, the product libraries whose paths `knownPaths`
/// lacks. The check lists them apart and does not report them.
QELUTILS_API void SYS_set_other_dynamic_libs(const SYS_library_set& knownPaths);

/// Reads the expected-library file into its four lists, emptied first. False, and the lists as
/// they were, without a file; a syntax error is logged, and the lists hold what was read.
QELUTILS_API bool populate_startup_libraries_name();

/// The check. Without an expected-library file it does nothing. A file whose root lacks "wnt"
/// raises the property tree's std::runtime_error. With RIZED_DISABLE_STARTUP_LIB_CHECK set to 1
/// the results are gathered but not reported.
QELUTILS_API void SYS_check_startup_libraries_loaded();

/// The extra libraries of the last check; sorted when it reported them.
QELUTILS_API const SYS_library_list& SYS_get_unexpected_static_libraries_loaded();
QELUTILS_API const SYS_library_list& SYS_get_unexpected_dynamic_libraries_loaded();

/// The names of the product libraries that were loaded at the end of each check.
QELUTILS_API SYS_library_set* SYS_vaziver_loaded_libs();
