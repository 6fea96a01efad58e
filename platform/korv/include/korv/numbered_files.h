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
