// Record files and work files of the older generation: flat, seekable streams in memory that hold
// characters, 32-bit integers and 64-bit reals side by side, without framing.
//
//   int unit = 3, id = 21, create = 2, status = 0, n = 2;
//   fm01(&unit, &id, &create, &status);
//   int where[2];
//   fm04(&unit, where);                  // the position, as an address of two integers
//   const int pair[2] = {7, 9};
//   fm21(&unit, &n, pair);
//   fm05(&unit, where);                  // back again; reads and writes mix in place
//   int back[2];
//   fm11(&unit, &n, back);               // {7, 9}
//   fm02(&unit, &status);                // the content stays with file id 21
//
// A record file belongs to its file id, not to its unit: closing keeps the content, and opening the
// id again (mode 3) finds it. Units are the caller's numbers and no channels of the file layer.
// A read past the end, at a bad address or on a unit that is not open gives zeros. A write that
// fails (the file would pass its size limit, or the address is bad) writes nothing, and the close
// then answers kRecordFileNotWritten. Every argument passes by reference. The files belong to the
// UI thread.
#pragma once

#include <cstdint>

#include "korv/export.h"

/// Open modes of fm01.
inline constexpr int kRecordFileCreate = 2;  ///< Empties the file id's content.
inline constexpr int kRecordFileOpen = 3;    ///< Keeps it; reads and writes start at its start.

/// Statuses of fm01 and fm02.
inline constexpr int kRecordFileBadArgument = 1;  ///< A unit or file id below 1, or another mode.
inline constexpr int kRecordFileNotWritten = 2;   ///< A write failed since the unit was opened.

/// An address is two integers. 0 and -888 are never the first of them; the end of a file is an
/// address like any other.
inline constexpr int kRecordAddressWords = 2;
/// The address of the start of every record file.
inline constexpr int kRecordFileStart[kRecordAddressWords] = {1, 0};

/// Opens `*unit` on the content of `*file_id`; a unit that was open is closed first.
KORV_API void fm01(const int* unit, const int* file_id, const int* mode, int* status);
/// The same, with the unit, file id and mode passed by value.
KORV_API void fm01v(int unit, int file_id, int mode, int* status);
/// Closes the unit: 0, or kRecordFileNotWritten. A unit that is not open answers 0.
KORV_API void fm02(const int* unit, int* status);

/// The position, where the record being built ends and the next begins.
KORV_API void fm04(const int* unit, int address[kRecordAddressWords]);
/// Goes to an address. At one that no fm04 can answer, reads give zeros and writes fail.
KORV_API void fm05(const int* unit, const int address[kRecordAddressWords]);

/// Goes to the end of the file, where the next record begins.
KORV_API void FM_go_to_record_file_end(const int* unit);

/// Reads `*n` characters, 32-bit integers, 64-bit reals from the position on, and moves past them.
KORV_API void fm10(const int* unit, const int* n, char* data);
KORV_API void fm11(const int* unit, const int* n, std::int32_t* data);
KORV_API void fm12(const int* unit, const int* n, double* data);

/// Writes them, over what is there and beyond the end.
KORV_API void fm20(const int* unit, const int* n, const char* data);
KORV_API void fm21(const int* unit, const int* n, const std::int32_t* data);
KORV_API void fm22(const int* unit, const int* n, const double* data);

/// Moves on by `*n` characters, integers or reals; past the end the file grows by zeros.
KORV_API void fm30(const int* unit, const int* n);
KORV_API void fm31(const int* unit, const int* n);
KORV_API void fm32(const int* unit, const int* n);

/// For the host: the most bytes that one record file or work file may hold; 256 MiB at first.
KORV_API void FM_set_record_file_limit(std::int64_t bytes);

// Work files: named streams of the same kind, reached by a handle above 0. The work file last used
// by any of these routines is the current one, which wf262 to wf266 read.

/// Creates the work file of that name, or opens the existing one without emptying it, at its start.
KORV_API void wf120(const char* name, int* handle);
/// Deletes the work file; its handle is then unknown, and using it does nothing.
KORV_API void wf130(const int* handle);
/// Goes to the start, or the end.
KORV_API void wf243(const int* handle);
KORV_API void wf242(const int* handle);

/// Read `*n` characters, 32-bit integers or object tags.
KORV_API void wf211(const int* handle, const int* n, char* data);
KORV_API void wf212(const int* handle, const int* n, std::int32_t* data);
KORV_API void wf215(const int* handle, const int* n, std::uint32_t* data);
/// Write them.
KORV_API void wf221(const int* handle, const int* n, const char* data);
KORV_API void wf222(const int* handle, const int* n, const std::int32_t* data);
KORV_API void wf225(const int* handle, const int* n, const std::uint32_t* data);
/// Moves on by `*n` characters.
KORV_API void wf231(const int* handle, const int* n);

/// Read from the current work file: one integer, one real, `*n` integers, `*n` reals.
KORV_API void wf262(std::int32_t* data);
KORV_API void wf263(double* data);
KORV_API void wf265(const int* n, std::int32_t* data);
KORV_API void wf266(const int* n, double* data);
