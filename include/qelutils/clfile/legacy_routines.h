// Small numbered routines of the older generation: the "BNDSEL" selection work file, value copies
// between binary files, frame mappings, bit searches and the decoding of listed values. Every
// argument passes by reference. The state is that of qelutils/clfile/shared_blocks.h.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

// The "BNDSEL" work file: an entry count, then entries of an object tag and an integer. Entries
// beyond the count may still lie in the file; they do not count.

/// Creates the work file, or opens the one there is.
QELUTILS_API void be210();
/// Writes the count 0.
QELUTILS_API void be211();
/// Deletes the work file.
QELUTILS_API void be212();
/// Appends (tag, value) unless an entry holds the tag already; `*count` answers the count.
QELUTILS_API void be220(const std::uint32_t* tag, const int* value, int* count);
/// Goes to the start and reads the count.
QELUTILS_API void be222(int* count);
/// Reads the next entry.
QELUTILS_API void be221(std::uint32_t* tag, int* value);
/// Takes the last entry off; tag 0 when there is none.
QELUTILS_API void be230(std::uint32_t* tag, int* value);
/// Steps through the entries whose value is not 3: start with `*tag` 0; after the last, `*tag`
/// is 0 again and the work file is deleted.
QELUTILS_API void ba109(std::uint32_t* tag, int* value);

// Value copies from the unit `cvp1.input_unit` to `cvp1.output_unit`, each value with its bytes
// reversed. The status is that of the read, then of the write.

QELUTILS_API void cvp501(int* status);  ///< A 16-bit integer.
QELUTILS_API void cvp502(int* status);  ///< Two characters, as they are.
/// A 32-bit integer; `*value` answers it reversed.
QELUTILS_API void cvp503(std::int32_t* value, int* status);
QELUTILS_API void cvp504(int* status);  ///< A real.
/// A 16-bit integer; `*value` answers it reversed.
QELUTILS_API void cvp505(std::int16_t* value, int* status);
QELUTILS_API void cvp506(int* status);  ///< A 32-bit integer.
/// A float; `*value` answers it as read.
QELUTILS_API void cvp507(float* value, int* status);

// Frames. Any output may be the same array as an input.

/// `origin` + `rotation` applied to `vector` (as h100 does).
QELUTILS_API void m513(const double* origin, const double* rotation, const double* vector,
                       double* out);
/// (v · M0..2, v · M3..5, v · M6..8).
QELUTILS_API void mapvac(const double* v, const double* matrix, double* out);
/// x · (M0, M1, M2) + y · (M3, M4, M5) + z · (M6, M7, M8).
QELUTILS_API void mapvca(const double* v, const double* matrix, double* out);
/// Into the rows of the lathe frame or of the absolute frame: (v · R0, v · R1, v · R2).
QELUTILS_API void mapvla(const double* v, double* out);
QELUTILS_API void mapvma(const double* v, double* out);
/// Back: x · R0 + y · R1 + z · R2.
QELUTILS_API void mapval(const double* v, double* out);
QELUTILS_API void mapvam(const double* v, double* out);
/// Points: mapvla or mapvma, plus the frame's origin.
QELUTILS_API void mappla(const double* p, double* out);
QELUTILS_API void mappma(const double* p, double* out);
/// Points back: mapval or mapvam of p minus the frame's origin.
QELUTILS_API void mappal(const double* p, double* out);
QELUTILS_API void mappam(const double* p, double* out);
/// Sets the lathe frame: the origin always; the rows as given with "Y" flag 0, turned (R0 = (m1,
/// -m0, m2) and so on) with flag 1, and kept with flag -1.
QELUTILS_API void ml099(const double* origin, const double* rows);

/// Ask and set the three switches of `clsave`.
QELUTILS_API void m153(int* a, int* b, int* c);
QELUTILS_API void m154(const int* a, const int* b, const int* c);

/// The first bit set from `*first` to `*last` (0 to 15) of `*word`: -2 when the range is wrong,
/// -1 when none is set.
QELUTILS_API void m090(const int* word, const int* first, const int* last, int* bit);

/// Kinds of decode_bcl_values; a kind not named here reads three values, as kBclLengths does.
enum BclValueKind : int { kBclOneValue = 1, kBclLengths = 3, kBclLengthsWithAxis = 6 };
/// The values of a BCL record: for kBclOneValue one value, otherwise three, each signed word
/// divided by the scale (0 counts as 1); kBclLengthsWithAxis adds three direction components,
/// words 4 to 6 times 2^-30.
QELUTILS_API void decode_bcl_values(const int* ignored, const int* kind, const int* scale,
                                    const std::int32_t* words, double* values);

/// Statuses of decode_integer_field.
enum DecodedField : int { kFieldRead = 1, kFieldSigned = 2, kFieldInvalid = 3 };
/// A whole number in `*length` characters: blanks anywhere are passed over, and one "+" or "-"
/// may stand anywhere. Reading stops at a second sign or any other character (kFieldInvalid). An
/// empty text is 0.
QELUTILS_API void decode_integer_field(const int* length, const char* text, int* status,
                                       int* value);

// Point-to-point cycles.

/// Resets `pt2ptt` to its defaults (counters 1 and 0, values 0 and 1, codes 37 and 42), with
/// `*setting` as its first setting.
QELUTILS_API void mpg0004(const int* setting);
/// Multiplies every length of `pt2ptp` by `*factor`; its length integers are multiplied and cut
/// to whole numbers.
QELUTILS_API void pe0026(const double* factor);
