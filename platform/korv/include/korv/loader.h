// Loading shared libraries by name and finding their entries.
//
//   LDR_module_s* module = LDR_load_image("site_rules", 0);
//   if (auto* entry = LDR_find_function<void()>(module, "site_init")) entry();
//   else KORV_printf("%s\n", LDR_AskErrorMessage());
//
// A name may lack "lib" and ".so" (".dll" on Windows). One with a directory is sought only there;
// on Windows "C:name" has one, the current folder of drive C:. A bare one is sought in the folders
// that the host added, those of the `;` list RIZED_LIB_PATH, the folder of this library and the
// system's folders (on Linux those of LD_LIBRARY_PATH among them), a relative one passed over;
// never in the working directory. On Windows a name
// that the file layer refuses there (see korv/file_system.h) loads nothing, and the last error says
// why. Any thread may call, and each has a last error of its own.
#pragma once

#include <vector>

#include "korv/export.h"
#include "korv/ustring.h"

/// A loaded library. The pointer stays harmless for the run: once unloaded, it has no symbols.
struct LDR_module_s;

namespace Zanth::System::Loader {
/// The class layer's name of a loaded library.
using Module = ::LDR_module_s;
}  // namespace Zanth::System::Loader

inline constexpr int LDR_ERROR_FIRST = 3600000;
inline constexpr int LDR_ERROR_LAST = 3600055;
inline constexpr int LDR_ERROR_LOAD_FAILED = 3600001;
inline constexpr int LDR_ERROR_NO_SYMBOL = 3600002;
inline constexpr int LDR_ERROR_NOT_LOADED = 3600003;

/// The one flag of a load that means something here: a failure raises in place of answering null.
inline constexpr int LDR_RAISE_ON_FAILURE = 1;

/// Adds a folder after those added before.
KORV_API void LDR_add_search_folder(const char* folder);

/// Loads a library, looking in `folder` (may be null) first. Each load counts as one use.
KORV_API LDR_module_s* LDR_LoadModule(const char* name, const char* folder, int flags);
KORV_API LDR_module_s* LDR_load_image(const char* name, int flags);

/// Loads a library and answers what its entry `void* init_entry(int version)` answers; null when
/// the library or the entry is missing.
KORV_API void* LDR_load_module(const char* name, const char* init_entry, int version);

/// Ends one use of a module, given itself or by a name that it was loaded under; the last one
/// unloads it. Answers 0 or LDR_ERROR_NOT_LOADED.
KORV_API int LDR_UnloadModule(LDR_module_s* module);
KORV_API int ldr_unload_module(const char* name);

/// The address of a symbol that the module itself defines; null when it has none or is null,
/// whatever the flags. After a failed load, a lookup in the null module keeps the load's error.
KORV_API void* LDR_FindSymbol(LDR_module_s* module, const char* name, int flags);
KORV_API void* LDR_find_symbol_tol(LDR_module_s* module, const char* name);
/// Raises LDR_ERROR_NO_SYMBOL in place of answering null.
KORV_API void* LDR_find_symbol(LDR_module_s* module, const char* name);

/// LDR_find_symbol_tol for a function of a known type.
template <class Function>
Function* LDR_find_function(LDR_module_s* module, const char* name) {
  return reinterpret_cast<Function*>(LDR_find_symbol_tol(module, name));
}

/// The file that a module was loaded from; empty for null.
KORV_API Zanth::UString LDR_ask_module_path(const LDR_module_s* module);

/// How this thread's last load, lookup or unload went: 0 and an empty text after a success.
KORV_API int LDR_AskErrorCode();
KORV_API Zanth::UString LDR_AskErrorMessage();

/// ".so", or ".dll" on Windows.
KORV_API const char* LDR_get_native_library_extension();
/// Replaces `extensions` by those of the files that can be loaded, and answers how many there are.
KORV_API int LDR_get_loadable_module_extensions(std::vector<Zanth::UString>& extensions);

// What is known of a library without loading it. A library's compiler level and signature are
// read from its side file, the library's path followed by ".facts", of "key=value" lines:
//
//   compiler_level=GCC 12
//   signing_release=V1R2306
//   signature=Signed by Example Site

/// 1 for a native shared library, 0 for anything else.
KORV_API int LDR_ask_library_type(const char* path);

/// The compiler level that this release expects of automation programs; the host may set it.
KORV_API Zanth::UString LDR_ask_expected_compiler_level();
KORV_API void LDR_set_expected_compiler_level(const Zanth::UString& level);

/// Answers the library's compiler level ("Unknown" without a side file) and sets `mismatch` when it
/// differs from the expected one, `expected` to that, and `message` to a text that names both.
KORV_API Zanth::UString LDR_CheckCompilerLevel(const char* path, bool* mismatch,
                                               Zanth::UString* expected, Zanth::UString* message);

/// The library's signature: its text, the release that signed it ("Unknown" when the side file
/// does not say) and whether it is signed. A side file that cannot be read leaves the library
/// unsigned and sets the last error.
KORV_API void LDR_CheckFileSignature(const char* path, Zanth::UString* detail,
                                     Zanth::UString* release, bool* is_signed);

/// Runs the entry `void entry()` of an automation program. Answers 0, or a code with `message`
/// saying why: the entry is missing, or it threw.
KORV_API int LDR_init_automation_image(LDR_module_s* module, const char* entry,
                                       Zanth::UString* message);
