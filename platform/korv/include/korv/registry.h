// The per-user registry: small settings that outlast the process, by key and value name.
//
//   int width = 0;
//   REG_ask_int(kLayoutKey, "Width", &width, 80, nullptr);  // 80 until one is stored
//   REG_store_int(kLayoutKey, "Width", 132, nullptr);
//
// Keys and names ignore letter case, and a key's closing backslash. In a key pattern "###" stands
// for the product's name and "@@@@" for its release (korv/product.h), so each release keeps values
// of its own; a value that a build stored under the pattern as written, unfilled, is still read
// where the filled key has none. A workspace, if given, has values of its own. The values share
// the file of korv/user_profile.h, or on Windows the user's registry. Any thread may call.
#pragma once

#include "korv/export.h"

/// The routines answer 0 for success, or one of these.
inline constexpr int REG_ERROR_NOT_FOUND = 1;   ///< No value of that name and type.
inline constexpr int REG_ERROR_NOT_STORED = 2;  ///< The store cannot be written; the log says why.

/// Opens the store now and not at its first use.
KORV_API void REG_init_module();

/// After a failure `*value` is the default.
KORV_API int REG_ask_int(const char* key, const char* name, int* value, int default_value,
                         const char* workspace);
KORV_API int REG_store_int(const char* key, const char* name, int value, const char* workspace);

/// `*value` becomes a copy of the text, or of the default, that the caller frees with SM_free. A
/// key below HKEY_LOCAL_MACHINE is read from the machine registry of korv/windows.h.
KORV_API int REG_ask_string(const char* key, const char* name, char** value,
                            const char* default_value, const char* workspace);
KORV_API int REG_store_string(const char* key, const char* name, const char* value,
                              const char* workspace);
