// The file routines of the older generation, on the channels of korv/file_channels.h: a file that
// one family opened may be used and closed by the other. A status is 0 or a folded, negative code
// (CFI_fold_code).
#pragma once

#include <cstdint>
#include <string_view>

#include "korv/export.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"

/// A counted file name.
struct KORV_API FSPEC {
  FSPEC() = default;
  explicit FSPEC(std::string_view name) { Assign(name); }

  /// A name that does not fit is never cut: it leaves the text empty and answers false.
  bool Assign(std::string_view name);
  /// The counted characters, up to a terminator if there is one among them.
  std::string_view View() const;

  std::int32_t length = 0;
  char text[CFI_MAX_PATH_BYTES + 1] = {};
};

/// Opens a text file as CFI_open_file does; `*result` is the channel or a negative code.
KORV_API void fm1010(const FSPEC* specification, int access, int type, int* result);

/// Writes `length` characters and a line end, through the channel's buffer.
KORV_API void fm1210(const int* channel, int length, const char* text, int* status);

/// Flushes, and gives the first failure of any write. A negative channel has no file, and gives 0.
KORV_API void fm1211(const int* channel, int* status);

/// Goes back to the start of the file.
KORV_API void fm1320(const int* channel, int* status);

/// Closes the file; `option` is a CFI_close_e.
KORV_API void fm1400(const int* channel, int option, int* status);

/// Goes to the end of the file.
KORV_API void fm1420(const int* channel, int* status);

/// 0 when a file (no directory) of that name exists, else the folded CFI_ERROR_NO_FILE.
KORV_API void fm1500(const FSPEC* specification, int* status);

/// The default directory of a file type: empty, the working directory, until the host sets one.
KORV_API void fm1840(const int* type, FSPEC* directory);
KORV_API void FM_set_default_directory(int type, const char* directory);

// Binary files, opened with CFI_FORMAT_BINARY, hold plain little-endian values. A read answers 0,
// or a negative code when fewer values are left or the read failed.

/// Read `*n` bytes, characters, 32-bit integers, 32-bit words, reals, floats, 16-bit integers.
KORV_API void fm1100(const int* channel, const int* n, void* bytes, int* status);
KORV_API void fm1100a(const int* channel, const int* n, char* chars, int* status);
KORV_API void fm1101(const int* channel, const int* n, std::int32_t* values, int* status);
KORV_API void fm1104u(const int* channel, const int* n, std::uint32_t* values, int* status);
KORV_API void fm1102(const int* channel, const int* n, double* values, int* status);
KORV_API void fm1106(const int* channel, const int* n, float* values, int* status);
KORV_API void fm1107(const int* channel, const int* n, std::int16_t* values, int* status);

/// Write them.
KORV_API void fm1200(const int* channel, const int* n, const void* bytes, int* status);
KORV_API void fm1200a(const int* channel, const int* n, const char* chars, int* status);
KORV_API void fm1201(const int* channel, const int* n, const std::int32_t* values, int* status);
KORV_API void fm1204u(const int* channel, const int* n, const std::uint32_t* values, int* status);
KORV_API void fm1202(const int* channel, const int* n, const double* values, int* status);
KORV_API void fm1206(const int* channel, const int* n, const float* values, int* status);
KORV_API void fm1207(const int* channel, const int* n, const std::int16_t* values, int* status);

/// The position in bytes from the start, and a move there.
KORV_API void fm1310(const int* channel, std::int64_t* position, int* status);
KORV_API void fm1311(const int* channel, const std::int64_t* position, int* status);

/// Checks that a file specification could name a file (CFI_validate_file_specification): 0, or the
/// folded code of the fault.
KORV_API void fm1800(const FSPEC* specification, int* status);

/// The directory and the name of a specification (CFI_split_filespec with no file type, so that
/// the name keeps its extension); `*status` 0 or a folded code.
KORV_API void fm1861(const FSPEC* specification, FSPEC* directory, FSPEC* name, int* status);
/// The name below the directory (CFI_merge_filespec), with the extension of the type when it has
/// none; `*status` 0 or a folded code.
KORV_API void fm1820(const FSPEC* directory, const FSPEC* name, const int* type, FSPEC* result,
                     int* status);

/// The file name with the extension of the file type, unless it has an extension already.
KORV_API void fm1830(const FSPEC* specification, const int* type, FSPEC* result, int* status);
/// The path of the file open on the channel.
KORV_API void fm1440(const int* channel, FSPEC* name, int* status);
