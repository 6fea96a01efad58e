// The listing device: the one sink for the listings of the whole system. Lines gather in the
// information window's document; the device code says whether that is shown, written to a listing
// file as plain text, or both.
//
//   const FSPEC name("tools.lis");
//   const int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
//   int status = 0;
//   g520(&code, &name.length, &kind, &status);
//   if (status >= 0 && BASE_LISTWIN_open_device() == LISTDEV_OPEN) {
//     base_ListWin_AddLine("D8 drill");
//     BASE_LISTWIN_close_device();
//   }
//
// qelutils/vaziver/listing_output.h has labelled values, points and separators. A counted string is
// an int length in bytes, followed by the characters. Everything here belongs to the UI thread.
#pragma once

#include "korv/memory.h"
#include "korv/numbered_files.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver {
class IDocumentContext;
}

/// Device codes. With any other code the device opens and closes, and drops every line.
enum LISTDEV_code_e : int {
  LISTDEV_WINDOW = 0,         ///< The code at start.
  LISTDEV_APPENDED_FILE = 1,  ///< The file is open, for appending, while the device is.
  LISTDEV_FILE = 4,           ///< The file is open until the next code is set.
  LISTDEV_APPENDED_FILE_AND_WINDOW = 5,
  LISTDEV_FILE_AND_WINDOW = 8,
  LISTDEV_NONE = 9,
  LISTDEV_BATCH_FILE = 11,  ///< Appended to until the next code is set, but only in batch mode.
};

/// How g520 opens the file of LISTDEV_FILE and LISTDEV_FILE_AND_WINDOW.
enum LISTDEV_kind_e : int {
  LISTDEV_KIND_NEW = 1,  ///< Fails with FM_EXISTS when there is such a file.
  LISTDEV_KIND_REPLACE = 2,
  LISTDEV_KIND_APPEND = 3,
  LISTDEV_KIND_NEW_OR_APPEND = 4,
};

enum LISTDEV_state_e : int {
  LISTDEV_CLOSED = 0,
  LISTDEV_OPEN = 1,
  LISTDEV_FAILED = 2,  ///< The file could not be opened, or g513 found a failed write.
};

/// Answers LISTDEV_OPEN, or LISTDEV_FAILED after reporting the file error. Unless the device was
/// open already, the first form then writes the header and brings up the window.
QELUTILS_API int BASE_LISTWIN_open_device();
QELUTILS_API int BASE_LISTWIN_open_device_no_header();
/// Writes the document to the file and hands it to the window, as the code says.
QELUTILS_API void BASE_LISTWIN_close_device();
/// Writes the document to the QA log and the listing file, **without** emptying it.
QELUTILS_API void BASE_LISTWIN_flush_to_device();

/// A failed device is not closed.
QELUTILS_API bool BASE_LISTWIN_is_listdev_closed();
QELUTILS_API int BASE_LISTWIN_ask_listdev();
/// Empty when the code has no file. The length of LISTDEV_BATCH_FILE counts the terminator.
QELUTILS_API FSPEC BASE_LISTWIN_ask_filespec();

/// Adds a table of user, date, part and machine to the document, whatever the code and state.
QELUTILS_API void BASE_LISTWIN_write_header();
/// The date and time now, which the caller frees with SM_free.
QELUTILS_API char* BASE_LISTWIN_get_clock_time();

/// Appends `context` to the file that the environment variable QA_info_dialog_log_file names: as
/// plain text for ".txt", as a page for ".html" and ".htm". A problem is logged once, and ends it.
QELUTILS_API void BASE_LISTWIN_qa_log(
    Zanth::Memory::SharedPtr<Zanth::Vaziver::IDocumentContext> context);

/// Fills in the header's row about the part.
using BASE_LISTWIN_part_fn_t = void (*)(Zanth::UString& name, Zanth::UString& value);
/// Null removes the function.
QELUTILS_API void BASE_LISTWIN__register_part_function(BASE_LISTWIN_part_fn_t part_fn);
/// Calls that function; false, with the arguments untouched, when there is none.
QELUTILS_API bool BASE_LISWIN_ask_registered_part_info(Zanth::UString& name, Zanth::UString& value);

/// The host's plain-text list UI. `channel` is that of the listing file, or -1 for the window.
using BASE_LISTWIN_header_fn_t = void (*)(int channel);
using BASE_LISTWIN_text_fn_t = void (*)(const char* text);
QELUTILS_API void BASE_LISTWIN_add_listui_functions(BASE_LISTWIN_header_fn_t header_fn,
                                                    BASE_LISTWIN_text_fn_t text_fn);
/// These bypass the document, and go to the list UI and to a file that g520 opened. They answer
/// whether anything took the output; LISTDEV_NONE takes everything.
QELUTILS_API bool BASE_LISTWIN_write_plain_text_header_to_device();
QELUTILS_API bool BASE_LISTWIN_write_plain_text_to_device(const char* text);

/// Writes a line of any length. Answers 0, or 1 when the device is not open and the line is
/// dropped. Until the UI is up, lines for the window also go to the standard output.
QELUTILS_API int base_ListWin_AddFullLine(const Zanth::UString& line);
/// What follows the first 133 characters becomes a second line, however long.
QELUTILS_API void base_ListWin_AddLine(const Zanth::UString& line);
/// Keeps 798 characters, of which those after the first 132 become a second line.
QELUTILS_API void base_ListWin_AddLine(const char* line);

/// BASE_LISTWIN_open_device.
QELUTILS_API void g510(int* status);
/// BASE_LISTWIN_close_device.
QELUTILS_API void g511();
/// Writes `*length` bytes, or those before a terminator; what follows the first 132 characters
/// becomes a second line. `*status` is that of base_ListWin_AddFullLine.
QELUTILS_API void g512(const int* chars, const int* length, int* status);
/// Flushes the listing file. `*status` is LISTDEV_OPEN; or LISTDEV_FAILED when the device is not
/// open, or when a write has failed, which is reported and leaves the device failed.
QELUTILS_API void g513(int* status);
/// Closes the device and sets its code. `name` is a counted string, read only for a code with a
/// file; `kind` is a LISTDEV_kind_e, read only where that applies. `*status` is 0, or a negative
/// file error: the old code and file then stay, but LISTDEV_BATCH_FILE has become LISTDEV_NONE.
QELUTILS_API void g520(int* code, int* name, int* kind, int* status);
/// BASE_LISTWIN_ask_listdev.
QELUTILS_API void g521(int* code);
