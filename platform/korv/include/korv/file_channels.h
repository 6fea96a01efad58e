// Open files, named by channel numbers.
//
//   int channel = 0;
//   if (const int code = CFI_open_file(name, CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT,
//   &channel))
//     return code;
//   const ScopeExit close([&] { CFI_close_file(&channel, CFI_CLOSE_KEEP); });
//   for (UString line; CFI_read_line(channel, line) == 0;) Use(line);
//
// Channels are above 0 and never reused. The numbered routines of korv/numbered_files.h share them.
// The routines answer 0 or a code of korv/file_errors.h. After a write has failed, every later
// write, flush and the close answer that failure. Any thread may call, but one channel belongs to
// one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korv/export.h"
#include "korv/file_errors.h"
#include "korv/file_types.h"
#include "korv/ustring.h"

enum CFI_access_e : int {
  CFI_ACCESS_READ = 1,
  CFI_ACCESS_CREATE = 2,   ///< A new file; CFI_ERROR_EXISTS when there is one.
  CFI_ACCESS_REPLACE = 3,  ///< A new file, or an existing one emptied.
  CFI_ACCESS_APPEND = 4,   ///< Writes go to the end; a missing file is created.
  CFI_ACCESS_EXTEND = 6,   ///< Like CFI_ACCESS_APPEND.
};

enum CFI_format_e : int {
  CFI_FORMAT_BINARY = 1,
  CFI_FORMAT_TEXT = 2,  ///< A byte-order mark at the start is no part of the first line.
};

enum CFI_close_e : int {
  CFI_CLOSE_KEEP = 0,
  CFI_CLOSE_ABANDON = 1,  ///< Deletes a file that the open created or emptied, and no other.
};

/// The only encoding of text files.
inline constexpr int CFI_ENCODING_UTF8 = 1;

/// Opens the file of exactly that name. Only when reading a name that has no extension and no file
/// is the extension of `type` tried too. One file may be open several times. On failure `*channel`
/// is 0.
KORV_API int CFI_open_file(const char* name, int access, int type, int format, int* channel);
KORV_API int CFI_open_file(const char* name, int access, int type, int format, int encoding,
                           int* channel);

namespace Zanth::Files {

/// The name that opens the process's terminal with CFI_open_file. Without a terminal the open
/// fails.
KORV_API const char* TerminalName();

}  // namespace Zanth::Files

/// Closes a file or a directory listing, also when it answers a failure, and sets `*channel` to 0.
KORV_API int CFI_close_file(int* channel, int option);

/// The next line, of any length, without its LF or CR LF. After the last one the answer is
/// CFI_ERROR_END_OF_FILE, which no failed read gives. Unless the answer is 0 the line is empty.
KORV_API int CFI_read_line(int channel, Zanth::UString& line);
/// Likewise, into a new text that the caller frees with SM_free; null unless the answer is 0.
KORV_API int CFI_read_line(int channel, char** line);

/// Writes `text`, and a line end if asked. It is in the file when the call returns.
KORV_API int CFI_write_line(int channel, std::string_view text, bool end_line = true);

/// Reads exactly `size` bytes; CFI_ERROR_END_OF_FILE when fewer are left.
KORV_API int CFI_read_bytes(int channel, void* bytes, std::size_t size);

/// Writes through a buffer, so a failure may show only at a later write, flush or close.
KORV_API int CFI_write_bytes(int channel, const void* bytes, std::size_t size);
KORV_API int CFI_flush_file(int channel);

/// Positions count bytes from the start of the file.
KORV_API int CFI_ask_position(int channel, std::int64_t* position);
KORV_API int CFI_set_position(int channel, std::int64_t position);
/// Succeeds also on a file without positions, such as a terminal.
KORV_API int CFI_go_to_end(int channel);

/// The absolute path of the open file or directory.
KORV_API int CFI_ask_channel_name(int channel, Zanth::UString* path);

/// What CFI_read_next_directory_entry answers after the last entry.
inline constexpr int CFI_END_OF_LISTING = 1;

/// Opens a snapshot of what CFI_list_directory gives, to be read path by path.
KORV_API int CFI_open_directory(const char* specification, int* channel);
KORV_API int CFI_read_next_directory_entry(int channel, Zanth::UString* path);
