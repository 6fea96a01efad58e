// The automation libraries that multiple displayed parts treat differently. A site lists them in
// the file that RIZED_MDP_AUTOMATION_EXCEPTION_FILE names, one pattern over library file names a
// line, where "$" stands for any text and "$$" for a dollar sign:
//
//   # comments and blank lines are skipped
//   report_tool.dll        the library on every platform: report_tool.so, report_tool.dylib too
//   $_viewer.py            any name ending so
//   acme_$                 any name starting so, of any kind
//
// A pattern that holds "/" or "$$$", or a line of 1148 characters or more, raises 3615097 in an
// audit; met by a query, it switches the list off for the run. Everything here belongs to the
// thread that loads automation libraries.
#pragma once

#include <map>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

using QELOPEN_library_map_t =
    std::map<Zanth::UString, Zanth::UString, Zanth::UString::BytewiseComparator>;
using QELOPEN_duplicates_map_t =
    std::map<Zanth::UString, std::vector<Zanth::UString>, Zanth::UString::BytewiseComparator>;

/// Whether the library at `path` is on the list. False when no file is named, after the list was
/// switched off, and for a file that is no automation library.
QELUTILS_API bool QELOPEN_is_mdp_exception(const char* path);

/// Every automation library of the installation by file name (the first path seen), and the names
/// seen more than once with all their paths. They are sought in the "application", "startup" and
/// "udo" directories of the custom directory file's directories and of RIZED_USER_DIR,
/// RIZED_SITE_DIR and RIZED_VENDOR_DIR.
QELUTILS_API void QELOPEN_audit_automation(QELOPEN_library_map_t& libraries,
                                           QELOPEN_duplicates_map_t& duplicates);

/// The libraries of the installation sorted into those on the list and the others.
QELUTILS_API void QELOPEN_audit_mdp_exceptions(QELOPEN_library_map_t& exceptions,
                                               QELOPEN_library_map_t& others,
                                               QELOPEN_duplicates_map_t& duplicates);

/// Forgets the patterns and every answer, so that the file is read again.
QELUTILS_API void QELOPEN_ResetExceptionsMap();
