// File names as text: joining, splitting and checking them. Nothing here looks at a file.
//
//   UString path;
//   CFI_merge_filespec("icons\\small\\", "open", CFI_TYPE_PNG, &path);  // "icons/small/open.png"
//
// The layer accepts `\` and `/` and answers `/`. A routine with an int result answers 0 or a code
// of korv/file_errors.h, and writes its outputs only when it answers 0; an output may be null.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "korv/export.h"
#include "korv/file_errors.h"
#include "korv/file_types.h"
#include "korv/ustring.h"

inline constexpr char CFI_DELIMITER = '/';
inline constexpr char CFI_LIST_SEPARATOR = ';';

inline constexpr int CFI_MAX_PATH_BYTES = 3469;
inline constexpr int CFI_MAX_PATH_CHARS = 1156;
inline constexpr int CFI_MAX_LEAF_BYTES = 3445;
inline constexpr int CFI_MAX_LEAF_CHARS = 1148;

/// Whether `name` has at most so many bytes and so many characters. Null has none.
KORV_API bool CFI_is_name_length_valid(const char* name, int max_bytes = CFI_MAX_PATH_BYTES,
                                       int max_chars = CFI_MAX_PATH_CHARS);

/// The one spelling of a path: `/` as delimiter, none doubled or trailing, and no "." component.
/// A leading pair of delimiters stays, and so does "..", whose meaning depends on links. A drive's
/// root keeps its delimiter ("C:/"): "C:" alone is the working directory on that drive.
KORV_API Zanth::UString CFI_normalize_path(std::string_view path);

/// The form in which a path is compared as text with another, as the system compares names: the
/// normalised path, on Windows also in one letter case. So there "C:\Vyrn\" and "c:/VYRN" are one
/// folder. The form names no file of its own: never open or delete it.
KORV_API Zanth::UString CFI_fold_path(std::string_view path);

/// Whether two paths are one once folded.
KORV_API bool CFI_is_same_path(std::string_view path, std::string_view other);

/// A path spelt as the system spells it for its users: on Windows every `/` becomes `\`, elsewhere
/// it stays as it is. For what is shown, logged or handed on as text; the layer reads both.
KORV_API Zanth::UString CFI_system_path(std::string_view path);

/// Whether a path starts with a delimiter, or with a drive such as "C:".
KORV_API bool CFI_is_absolute_path(std::string_view path);

/// The normalised path with exactly one delimiter at its end; an empty path stays empty.
KORV_API Zanth::UString CFI_append_delimiter(std::string_view path);

/// The entries of a `;` list as they are written, without the empty ones. Null has none.
KORV_API std::vector<Zanth::UString> CFI_ask_tokens_in_path(const char* list);

/// `name` below `directory`, even when `name` starts with a delimiter. Either may be null or empty,
/// but not both. A name without an extension gets that of `type`, if the type has one.
KORV_API int CFI_merge_filespec(const char* directory, const char* name, int type,
                                Zanth::UString* path);

/// The last component of a path, and the directory above it (empty for a bare name). A `type` that
/// has an extension takes that off the name. The root has no last component and fails.
KORV_API int CFI_split_filespec(const char* path, int type, Zanth::UString* directory,
                                Zanth::UString* name);

/// The two halves of a split; the name keeps its extension.
KORV_API int CFI_ask_directory(const char* path, Zanth::UString* directory);
KORV_API int CFI_get_simple_name(const char* path, Zanth::UString* name);
KORV_API int CFI_ask_os_leaf(const char* path, Zanth::UString* name);

/// A relative path made absolute with the working directory; an absolute one normalised. On
/// Windows "C:name" is made absolute with the current folder of drive C:, as the system takes it.
KORV_API int CFI_expand_filename(const char* path, Zanth::UString* full_path);

/// 0 when `path` could name a directory: it is neither empty nor too long, and holds no control
/// character and no wildcard ('*', '?').
KORV_API int CFI_validate_directory_specification(const char* path, int type = CFI_TYPE_DIRECTORY);

/// Likewise for a file, whose path moreover ends in a name.
KORV_API int CFI_validate_file_specification(const char* path);

/// Turns the name that a caller gave into the name of the file to use. `type` is the file type and
/// `mode` the access, 0 where the operation has none. Answers 0 or an error code. `*file` and
/// `*second` (if given) receive texts, or null, which the caller frees with SM_free.
using CFI_set_spec_fn_t = int (*)(const char* spec, unsigned type, unsigned mode, char** file,
                                  char** second);

/// The layer's own set-spec routine: the normalised name. It leaves `second` alone.
KORV_API int CFI_native_udsetspec(const char* spec, unsigned type, unsigned mode, char** file,
                                  char** second);

/// Puts `routine` before every operation that opens, tests, deletes or renames a file; null removes
/// it. File operations that the routine itself makes take their names as they stand.
KORV_API void CFI_install_set_spec_routine(CFI_set_spec_fn_t routine);
KORV_API CFI_set_spec_fn_t CFI_ask_set_spec_routine();
