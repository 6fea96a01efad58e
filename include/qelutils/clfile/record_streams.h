// A cursor layer over the boundary record lists of qelutils/clfile/boundary_records.h, as the
// machining libraries of the older generation use it, and the records of the display stream that a
// tool-path replay writes. Cursors, addresses and the data read are as there; every argument passes
// by reference. Data integers that hold links (the two of a list head, the four of a loop head)
// are no part of the data that these routines read or write.
#pragma once

#include "qelutils/export.h"

/// Opens the record file (`*state` below 2, which becomes 2) and goes to the address; address
/// -888 goes to the end of the file and answers that address. With `*state` 2 it only goes there.
QELUTILS_API void mp001(const int* unit, const int* file_id, int* address, int* state);
/// Closes the record file.
QELUTILS_API void mp005(const int* unit, int* status);

/// Opens the cursor on the list head at the address and reads its data.
QELUTILS_API void mp010(const int* unit, const int* address, int* cursor, int* integers,
                        double* reals);
/// Moves `a` on; on a loop head, `b` becomes a cursor on that loop and reads its data.
QELUTILS_API void mp015(int* a, int* b, int* integers, double* reals);
/// To the next record, the previous one, or the one at the address, and reads its data.
QELUTILS_API void mp020(int* cursor, int* integers, double* reals);
QELUTILS_API void mp025(int* cursor, int* integers, double* reals);
QELUTILS_API void mp030(int* cursor, const int* address, int* integers, double* reals);
/// The same through loops (ba812, ba817), or at the address; a loop head gives its links to the
/// cursor.
QELUTILS_API void mp035(int* cursor, int* integers, double* reals);
QELUTILS_API void mp040(int* cursor, int* integers, double* reals);
QELUTILS_API void mp045(int* cursor, const int* address, int* integers, double* reals);
/// `a` takes `b`'s reserved address and moves to `address1`, which it hands to `b` (mp070); `b`
/// then reads the record at `address2`.
QELUTILS_API void mp050(int* a, int* b, const int* address2, const int* address1, int* integers,
                        double* reals);
/// Reads the header of `a`'s current record into both cursors, and its four link integers into
/// `b`'s previous and next addresses; `b` takes `a`'s unit and addresses, with `a`'s current
/// record as its head.
QELUTILS_API void mp070(int* a, int* b);
/// ba801, ba811, ba901 and ba911.
QELUTILS_API void mp090(int* cursor);
QELUTILS_API void mp095(int* a, const int* b);
QELUTILS_API void mp190(int* cursor);
QELUTILS_API void mp195(int* cursor, const int* loop);
/// The current record's address.
QELUTILS_API void mp100(const int* cursor, int* address);
/// Reads the header at the address into the cursor, whose current record it becomes, and goes
/// back there.
QELUTILS_API void mp105(int* cursor, const int* address);
/// Starts a list at the address, with `*n` integers and `*m` reals, and sets the cursor on it.
QELUTILS_API void mp110(const int* unit, const int* address, const int* n, const int* m,
                        const int* integers, const double* reals, int* cursor);
/// Opens a loop with `*n` integers and `*m` reals.
QELUTILS_API void mp115(int* cursor, const int* n, const int* m, const int* integers,
                        const double* reals, int* loop);
/// Rewrites the integers (mode 1 or 3) or the reals (mode 2 or 3) of the record at the address.
QELUTILS_API void mp140(const int* unit, const int* address, const int* mode, const int* values,
                        const double* reals);
/// Writes a new record at the end of the file and links it between the record at `address` and
/// that at `address2`. `a` then takes the new end of the file, which is also written into its
/// list head as the list's end address.
QELUTILS_API void mp145(int* a, int* b, const int* address, const int* address2, const int* kind,
                        const int* n, const int* m, const int* integers, const double* reals);
/// Makes the address `a`'s current record and reads it into `b` (mp070).
QELUTILS_API void mp170(const int* address, int* a, int* b);

// Display records of a replay.

/// Appends a record after the stream's current one.
QELUTILS_API void m6150(int* stream, const int* kind, const int* n, const int* m,
                        const int* integers, const double* reals);
/// Opens the loop of a tool in the stream (ba910) with 30 integers: the four that ba910 fills, the
/// first 18 tool integers, the tool's name of 20 characters, the 19th tool integer, the "Y" flag of
/// `lathcs`, and 0; and 15 reals, the tool values from P1 on. `loop` answers the loop's cursor.
QELUTILS_API void m6131(int* stream, int* loop, const char* name, const double* reals,
                        const int* tool);
/// A tool record (kind 16) when the tool differs from the last one written.
QELUTILS_API void m3347(int* stream, const int* tool, int* last_tool);
/// A state record (kind 29, the state and value, 4 reals) when the state differs from the last
/// one; a state of 2 counts as 0 for motion kinds below 3 and for kind 4.
QELUTILS_API void m3348(int* stream, const int* motion_kind, const int* state, int* last_state,
                        const double* reals, const int* value);
/// Writes the header over the cursor's current record, and into the cursor.
QELUTILS_API void m3314(int* cursor, const int* header);
