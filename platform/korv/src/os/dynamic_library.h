// The system's loader of shared libraries.
#pragma once

#include <string>
#include <string_view>

#include "os/platform.h"

namespace Zanth::Os {

/// The extension of the system's own libraries, which the loader adds to a bare name.
inline constexpr const char* kNativeLibraryExtension = kWindows ? ".dll" : ".so";

/// The bytes that open every file of the system's own library format: ELF, or the DOS header of a
/// Windows image.
inline constexpr std::string_view kNativeLibraryMagic = kWindows ? "MZ" : "\177ELF";

/// Whether a library's version follows its extension, as in "libm.so.6". Windows puts it inside
/// the name instead.
inline constexpr bool kVersionAfterExtension = !kWindows;

/// The file of the system's own Tcl 8.6, which is installed under its version.
inline constexpr const char* kSystemTclLibrary = kWindows ? "tcl86.dll" : "libtcl8.6.so";

/// Loads a library, or counts one more use of it. A name without a directory is sought in the
/// system's absolute folders, never in the working directory. On failure the answer is null and
/// `error` says why.
void* OpenLibrary(const char* file, std::string& error);
void CloseLibrary(void* library);

/// A symbol that the library itself defines, not one of the libraries that it needs; or null.
void* FindOwnSymbol(void* library, const char* name);

/// The file from which the library was loaded.
std::string LibraryPath(void* library);

/// The folder that holds this library.
const std::string& OwnLibraryFolder();

}  // namespace Zanth::Os
