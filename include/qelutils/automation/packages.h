// Applications delivered as packages, and applications that a data-management system manages.
//
// A package is one archive per application, named with the extension of the customer default
// "QEL_kf_ApplicationPackageExtension", lying in a directory of the application directory list.
// While the list is built, the program of "QEL_kf_ApplicationPackageExtractor" unpacks each into a
// fresh directory below RIZED_TMP_DIR, and that directory takes the package's place in the list.
// In managed mode the list file of RIZED_MANAGED_APPS_LIST names items whose archives are fetched
// into RIZED_MANAGED_APPS_DIR and unpacked there; its registry file remembers each revision.
//
//   const char* name = nullptr;
//   if (QELOPEN_is_app_package(directory, &name)) use(name);  // the table's text: do not free
//
// What is unpacked lives until QELOPEN_shutdown, which also runs when the process ends normally.
// Everything here belongs to the application's main thread, and the unpacking changes the process's
// working directory for a moment.
#pragma once

#include "qelutils/export.h"

/// Whether `directory` was unpacked from a package; `*app_name` is then the application's name,
/// which the table keeps, else null.
QELUTILS_API bool QELOPEN_is_app_package(const char* directory, const char** app_name);

/// Tests the part of `path` before the first "/`sub_directory`/" with QELOPEN_is_app_package; false
/// when the path holds no such part.
QELUTILS_API bool QELOPEN_is_app_package_path(const char* path, const char* sub_directory,
                                              const char** app_name);

/// The name of the highest unpacked version of the application `name` ("Acme_v2" for "Acme_v1"),
/// as a new text that the caller frees with SM_free. The first answer for a name ends in ".", a
/// remembered one does not.
QELUTILS_API char* QELOPEN_get_versioned_application_name(const char* name);

/// Whether the last build of the list unpacked at least one package.
QELUTILS_API bool QELOPEN_ask_user_apps();

/// Whether only the highest version of each package is unpacked ("QEL_kf_PackagePartLoadOption").
QELUTILS_API bool QELOPEN_using_versions();

/// QELOPEN_ask_user_apps and QELOPEN_using_versions.
QELUTILS_API bool QELOPEN_using_app_versioning();

/// Logs each unpacked application's directory and name under `title`.
QELUTILS_API void QELOPEN_app_dir_dump(const char* title);

/// Deletes every directory unpacked from a package, and forgets them and the versioned names. The
/// application directory list keeps its entries.
QELUTILS_API void QELOPEN_shutdown();

/// The code raised when the extractor could not unpack an archive.
inline constexpr int QELOPEN_PACKAGE_NOT_LOADED = 1020014;
