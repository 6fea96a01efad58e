// Edit files: the text of a cutter-location source file (CLSF), or of a like text, as a doubly
// linked list of numbered lines in a record file (korv/record_files.h). Ten exist side by side,
// one per slot; slot 1 holds the CLSF of the part being machined.
//
//   const int slot = 4, created = kEditCreated;
//   int state = 0, status = 0;
//   EDIT_header_s header;
//   double reals[2];                       // current number, increment
//   ed01(&slot, blank_name, &created, &status);
//   ed04(&slot, &state, &header, reals);   // open, ready to insert after the current line
//   ed28(&slot, &header, reals, &line, &zero);
//   ed05(&slot, &header, reals, &status);  // close the chain, write the header back
//
// The caller keeps the header and the two reals of the open edit file and hands them to every
// call. A slot outside 1 to 10 leaves everything unchanged. Every argument passes by reference.
// Lines are inserted after the current line; `ed04` opens the chain for that, and `ed05` closes it
// (to only walk a file, open it with `ed02`). The files belong to the UI thread.
#pragma once

#include <cstdint>

#include "korv/numbered_files.h"
#include "qelutils/export.h"

inline constexpr int kEditNameChars = 3468;
inline constexpr int kEditLineChars = 132;

/// The states of a slot.
enum EDIT_state_e : int {
  kEditNeverUsed = 0,
  kEditUnavailable = 1,  ///< Creating is refused; opening reports -152.
  kEditCreated = 2,      ///< No text of a known kind; opening reports -153.
  kEditClsf = 3,         ///< File type 49.
  kEditPointText = 4,    ///< File type 55.
  kEditListing = 5,      ///< File type 4.
};

/// The kinds of records.
enum EDIT_kind_e : int { kEditStart = 1, kEditEnd = 2, kEditText = 3 };

/// Statuses of the text-level routines.
inline constexpr int kEditBadName = -4;
inline constexpr int kEditNotAvailable = -152;
inline constexpr int kEditNoText = -153;
inline constexpr int kEditNotWritten = -154;
inline constexpr int kEditBadSequence = -155;

/// The header of an edit file, as its first record holds it. Addresses are two integers.
struct EDIT_header_s {
  std::int32_t start[2];
  std::int32_t end[2];
  std::int32_t current[2];
  std::int32_t free_tail[2];  ///< Receives the next new line.
  std::int32_t mark[2];
  std::int32_t successor[2];  ///< The old successor of the current line while inserting.
  std::int32_t reserved[8];
  char name[kEditNameChars];  ///< Blank-padded.
};

/// A counted line: 0 to 132 characters.
struct EDIT_line_s {
  std::int32_t length;
  char chars[kEditLineChars];
};

// Record level.

/// Creates the edit file with that name (blank-padded) and stores the state (2 to 5); status 2
/// when it could not be written. Slots 1 and 2 in state 1 are left alone.
QELUTILS_API void ed01(const int* slot, const char* name, const int* state, int* status);
/// Opens the edit file when the slot may be opened (slots 1 and 2 from state 3 on, others in any
/// state) and reads its header; `*state` answers the slot's state.
QELUTILS_API void ed02(const int* slot, int* state, EDIT_header_s* header, double* reals);
/// Writes the header back and closes; status 2 when the file could not be written.
QELUTILS_API void ed03(const int* slot, const EDIT_header_s* header, const double* reals,
                       int* status);
/// ed02, then ed11 from state 3 on.
QELUTILS_API void ed04(const int* slot, int* state, EDIT_header_s* header, double* reals);
/// ed12, then ed03.
QELUTILS_API void ed05(const int* slot, EDIT_header_s* header, double* reals, int* status);
/// The current line becomes the start record, or the last line.
QELUTILS_API void ed06(const int* slot, EDIT_header_s* header, double* reals);
QELUTILS_API void ed07(const int* slot, EDIT_header_s* header, double* reals);
/// Ask and set the current line and number.
QELUTILS_API void ed08(const int* slot, const EDIT_header_s* header, const double* reals,
                       int* address, double* number);
QELUTILS_API void ed09(const int* slot, EDIT_header_s* header, double* reals, const int* address,
                       const double* number);
/// Opens the chain after the current line, and closes it again, renumbering what follows.
QELUTILS_API void ed11(const int* slot, EDIT_header_s* header, double* reals);
QELUTILS_API void ed12(const int* slot, EDIT_header_s* header, double* reals);
/// Sets the slot's state to 2.
QELUTILS_API void ed13(const int* slot);
/// Remembers the current line as the mark.
QELUTILS_API void ed14(const int* slot, EDIT_header_s* header, double* reals);
/// The link part of the record at the address.
QELUTILS_API void ed15(const int* slot, const int* address, int* kind, int* next, int* previous,
                       double* number);
/// The line record at the address; kinds 1 and 2 carry no text.
QELUTILS_API void ed17(const int* slot, const int* address, int* kind, EDIT_line_s* text,
                       double* number);
/// The line after the current one, which becomes current unless it is the end record.
QELUTILS_API void ed18(const int* slot, EDIT_header_s* header, double* reals, int* kind,
                       EDIT_line_s* text, double* number);
/// Rewrites the links and number of a record.
QELUTILS_API void ed25(const int* slot, const int* address, const int* next, const int* previous,
                       const double* number);
/// Appends a line after the current one; a number of 0 or less takes the current number plus the
/// increment.
QELUTILS_API void ed28(const int* slot, EDIT_header_s* header, double* reals,
                       const EDIT_line_s* text, const double* number);
/// Finds the lines of |`*count`| numbers: `flags` 1 for an exact match, 2 for a neighbour.
QELUTILS_API void ed31(const int* slot, EDIT_header_s* header, double* reals, const int* count,
                       const double* numbers, int* addresses, int* flags);
/// The number five lines on from the line for `*number` (backward for direction -1); 0 when the
/// walk meets the start or the end first.
QELUTILS_API void ed19(const int* slot, EDIT_header_s* header, double* reals, const double* number,
                       const int* direction, double* result);
/// Renumbers: mode 1 all lines from `*start` on, mode 2 from the line after the current one.
QELUTILS_API void ed33(const int* slot, EDIT_header_s* header, double* reals, const int* mode,
                       const double* start, const double* increment);

// Text level, on the selected slot.

/// Selects the slot that the routines below work on.
QELUTILS_API void ed2090(const int* slot);
/// Creates an edit file of kind 1, 2 or 3 (CLSF, point text, listing) named after the file.
QELUTILS_API void ed2020(const FSPEC* specification, const int* kind, int* status);
/// The options of ed2000, bits to combine: one kind of text, and the ways of reading.
enum EDIT_import_option_e : int {
  kEditImportPlainText = 0,        ///< File type 1 when none is given; a new edit file of state 2.
  kEditImportClsf = 1 << 1,        ///< File type 49; state 3.
  kEditImportPointText = 2 << 1,   ///< File type 55; state 4.
  kEditImportListing = 3 << 1,     ///< File type 4; state 5.
  kEditImportKinds = 3 << 1,       ///< The bits that hold the kind.
  kEditImportIntoOpen = 1 << 3,    ///< Into the edit file there is, not a new one named after it.
  kEditImportInsert = 1 << 4,      ///< After the current line, not after the last.
  kEditImportSequenced = 1 << 5,   ///< Each line begins with an eight-column number, its number.
  kEditImportCountLines = 1 << 6,  ///< The lines are numbered 1, 2, 3, ...
};

/// The options of ed2010, bits to combine. Without kEditExportReplace or kEditExportAppend the
/// file must be new.
enum EDIT_export_option_e : int {
  kEditExportStoredName = 1 << 3,   ///< To the file named in the header, not the one given.
  kEditExportReplace = 1 << 4,      ///< Replace an existing file.
  kEditExportWithNumbers = 1 << 5,  ///< Each line begins with its number in eight columns.
  kEditExportAppend = 1 << 6,       ///< Append to an existing file.
};

/// Reads a text file into the edit file by the options (EDIT_import_option_e).
QELUTILS_API void ed2000(const FSPEC* specification, const int* file_type, const int* options,
                         int* status);
/// Writes the text lines to a text file by the options (EDIT_export_option_e).
QELUTILS_API void ed2010(const FSPEC* specification, const int* options, int* status);
/// Checks the file name and stores it as the edit file's name.
QELUTILS_API void ed2030(const FSPEC* specification, int* status);
/// The stored name (3468 characters); status the state minus 2.
QELUTILS_API void ed2040(char* name, int* status);

/// Whether slot 1 holds a CLSF; the first selects slot 1 too.
QELUTILS_API bool QELUTILS_clsf_active_check();
QELUTILS_API bool QELUTILS_clsf_exists();
/// Selects slot 1; the file name of its CLSF without its path, or empty.
QELUTILS_API void QELUTILS_clsf_get_name(char* buffer);
