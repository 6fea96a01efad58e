// What directory listings of the numbered routines need: the facts that the file system keeps of a
// file, the header of a part file, and the sort file, an in-memory table of texts that is sorted
// by one of its keys and read back in that order.
//
//   int handle = 0, status = 0;
//   const int keys = 2, by_second = 2;
//   fm2000("Fmaint", &keys, &handle, &status);
//   const char* record[2] = {"b.prt", "10"};
//   fm2020(&handle, record, &status);
//   fm2040(&handle, &by_second, &status);
//   const char* read[2];
//   const int first = 1;
//   fm2010(&handle, &first, read, &status);  // read[0] is "b.prt"
//   fm2090(&handle);
#pragma once

#include <cstdint>

#include "korv/export.h"

/// The columns that a directory listing may show, as bits of a column word.
enum FM_column_e : int {
  FM_COLUMN_FORMAT = 0,
  FM_COLUMN_OWNER = 1,
  FM_COLUMN_CLASS = 2,
  FM_COLUMN_LENGTH = 3,
  FM_COLUMN_STATUS = 4,
  FM_COLUMN_CREATED_DATE = 5,
  FM_COLUMN_CREATED_TIME = 6,
  FM_COLUMN_MODIFIED_DATE = 7,
  FM_COLUMN_MODIFIED_TIME = 8,
  FM_COLUMN_ACCESSED_DATE = 9,
  FM_COLUMN_ACCESSED_TIME = 10,
  FM_COLUMN_MACHINE = 11,
  FM_COLUMN_DESCRIPTION = 12,
};

/// Opens the directory for reading entry by entry (CFI_open_directory): `*channel`, and `*status`
/// 0 or a folded code.
KORV_API void fm1060(const char* directory, int* channel, int* status);

/// The columns that the file system can fill: the format, owner, length and the three dates and
/// times.
KORV_API void fm1920(int* columns);

/// The header of a part file, which is known by its extension ".prt".
struct PFEDIT_header_s {
  char format[4];       ///< "PART".
  char owner[32];       ///< Terminated.
  std::int64_t length;  ///< In bytes.
  int created[2];       ///< Compact local times (korv/clock.h).
  int modified[2];
  int accessed[2];
  int status;  ///< 0: part files keep none.
};

/// 0 and the header; CFI_ERROR_BAD_NAME for a file that is no part file, or the code of the file
/// system.
KORV_API int PFEDIT_get_part_file_header(const char* path, PFEDIT_header_s* header);

/// Whether the file is write-protected, that is, its permissions let no one write it: `*status` 0
/// when it is, 1 when it is not, or the folded code of why the file cannot be examined.
KORV_API void fm1872(const char* path, int* status);

/// Creates a sort file of `*keys` texts a record (1 to 32). `*status` 0, or -1 for a bad count.
KORV_API void fm2000(const char* name, const int* keys, int* handle, int* status);
/// Adds a record of the file's number of terminated texts.
KORV_API void fm2020(const int* handle, const char* const* keys, int* status);
/// Sorts the records by key `*key` (from 1), then by the first key; equal records keep their order.
KORV_API void fm2040(const int* handle, const int* key, int* status);
/// The texts of record `*n` (from 1) in the present order, valid until the file changes or is
/// deleted. `*status` 0, or -1 past the last record or for an unknown handle.
KORV_API void fm2010(const int* handle, const int* n, const char** keys, int* status);
/// Deletes the sort file.
KORV_API void fm2090(const int* handle);
