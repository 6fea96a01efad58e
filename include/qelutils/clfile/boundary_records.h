// Boundaries as linked records in a record file (korv/record_files.h): a list head, then loop
// heads, each followed by the line and arc elements of one closed loop.
//
//   int unit = 11, none = 0, four = 4, line = 11, two = 2, three = 3;
//   int list[16], loop[16], heads[4];
//   ba900(&unit, &none, nullptr, list);                 // the list head, at the file position
//   ba910(list, &four, &none, heads, nullptr, loop);     // a loop head after it
//   const int data[2] = {7, 0};
//   const double corner[3] = {2, 0, 0};
//   ba912(loop, &line, &two, &three, data, corner);      // one element of the loop, and so on
//   ba911(list, loop);                                   // the loop is closed into the list
//   ba901(list);                                         // and the list is closed
//
// A cursor is 16 integers that the caller owns (see BoundaryCursor). Records are appended at the
// end of the file: insertion links the new record after the current one and leaves the previous
// link of its successor as it was. Every argument passes by reference; counts of integers and
// reals come from the record headers, so the caller's arrays must hold as many as the records do.
// The routines report nothing; failures are the record file's. The record file is the caller's:
// open it on a unit and file id that none of the ten edit slots (edit_files.h) uses, since
// creating a slot's file empties that edit file.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

namespace Zanth::Boundary {

/// The words of a record header, counted from 0.
enum HeaderWord : int {
  kKind = 0,
  kPrevious = 1,  ///< Two words.
  kNext = 3,      ///< Two words.
  kIntegerCount = 5,
  kRealCount = 6,
  kHeaderWords = 7,
};

/// The words of a cursor, counted from 0.
enum CursorWord : int {
  kCurrent = 7,   ///< Address of the current record; words 0 to 6 hold its header.
  kReserved = 9,  ///< Where the next record will be written.
  kUnit = 11,
  kHead = 14,  ///< The list head or loop head that the cursor belongs to.
  kCursorWords = 16,
};

enum RecordKind : int {
  kListHead = 0,
  kLoopHead = 1,  ///< Data integers 0-1: the loop's last record; 2-3: its first.
  kSkippedRecord = 2,
  kLineElement = 11,
  kArcElement = 12,
  kShiftedArcElement = 22,
  kOtherElement = 23,
};

/// Set in the second data integer of an element that element reads pass over.
inline constexpr std::int32_t kSkippedElementBit = 0x40;

/// What ba865 answers.
enum ElementClass : int {
  kLineClass = 0,
  kClockwiseArcClass = 1,
  kCounterClockwiseArcClass = 3,
  kOtherClass = 4,
};

/// The states of ba855.
enum WalkState : int { kInsideLoop = 0, kLoopStart = 1, kWalked = 2 };

}  // namespace Zanth::Boundary

// Reading and moving.

/// Reads the header at the file position into cursor words 0 to 6.
QELUTILS_API void ba804(int* cursor);
/// Reads the current record's data: its integers, then its reals.
QELUTILS_API void ba805(int* cursor, int* integers, double* reals);
/// Reads only its integers.
QELUTILS_API void ba815(int* cursor, int* integers);
/// To the next or the previous record, whose header is read and whose kind is answered.
QELUTILS_API void ba802(int* cursor, int* kind);
QELUTILS_API void ba807(int* cursor, int* kind);
/// To the record at the address.
QELUTILS_API void ba809(int* cursor, const int* address);
/// As ba802 and ba807, but on a loop head the cursor's head tells the loop's first or last record.
QELUTILS_API void ba812(int* cursor, int* kind);
QELUTILS_API void ba817(int* cursor, int* kind);
/// Opens a cursor on the list head at the file position; `reals` receives the head's reals.
QELUTILS_API void ba800(const int* unit, int* cursor, double* reals);
/// Back to the head, whose first two data integers receive the reserved address.
QELUTILS_API void ba801(int* cursor);
/// Words 0 to 11 of `a` into `b`, whose head becomes `a`'s current record.
QELUTILS_API void ba810(const int* a, int* b);
/// `b`'s reserved address into `a`.
QELUTILS_API void ba811(int* a, const int* b);
/// The head's header and its first 4 data integers; the file position is kept.
QELUTILS_API void ba814(const int* cursor, int* header, int* integers);
/// 3 integers and 2 reals at the file position.
QELUTILS_API void ba351(const int* unit, int* integers, double* reals);
/// The data of the cursor's head; then back to the current record.
QELUTILS_API void ba601(const int* cursor, int* integers, double* reals);
/// Follows the link in integers 1-2 of the record at the address and replaces the second of the
/// two integers there by `value`; the file position is kept.
QELUTILS_API void ba008(const int* unit, const int* address, const int* value);
/// Words 5-6 of the 7 integers at the address take the file position, which is kept; `old`
/// answers what they held.
QELUTILS_API void ba015(const int* unit, const int* address, int* old);

// Writing and linking.

/// Writes the anchor {0, A, A, N} at A, where N is the address just after it.
QELUTILS_API void ba001(const int* unit, const int* address);
/// Advances the anchor {c, P, Q, L} at the address to {c + 1, L, P, N}: two zeros are written at
/// L, N is the address after them, and the file is left there.
QELUTILS_API void ba002(const int* unit, const int* address);
/// Starts a list at the file position: a head that links to itself, with the data integers 0 and 9
/// and `*m` reals.
QELUTILS_API void ba900(const int* unit, const int* m, const double* reals, int* cursor);
/// Write the current record's integers or reals at the file position.
QELUTILS_API void ba905(const int* cursor, const int* integers);
QELUTILS_API void ba906(const int* cursor, const double* reals);
/// Rewrites the current record's data in place.
QELUTILS_API void ba907(int* cursor, const int* integers, const double* reals);
/// Rewrites the data of the record at the address, and goes back to the current record.
QELUTILS_API void ba919(int* cursor, const int* address, const int* integers, const double* reals);
/// Sets the next link (`*which` 2) or the previous link of the record at the address, which becomes
/// current.
QELUTILS_API void ba918(int* cursor, const int* address, const int* which, const int* link);
/// Inserts a record after the current one, which it makes current. On a loop cursor that stands on
/// its own loop head, the stored head stays and only its data integers 2-3 (the loop's first
/// record) take the new address.
QELUTILS_API void ba912(int* cursor, const int* kind, const int* n, const int* m,
                        const int* integers, const double* reals);
/// Inserts a loop head with `*n` (at least 4) data integers, of which ba910 sets the first 4 to the
/// head's own address twice, and sets `loop` on it as a loop that is still empty.
QELUTILS_API void ba910(int* cursor, const int* n, const int* m, int* integers, const double* reals,
                        int* loop);
/// Closes a list, and leaves the file at its reserved address.
QELUTILS_API void ba901(int* cursor);
/// Closes a loop into its list.
QELUTILS_API void ba911(int* cursor, const int* loop);

// Element reads.

/// On to the next element: skipped records and elements are passed over, and `*passed_loop` is 1
/// when a loop head was. A loop that holds no element ends on its head after one circuit, with kind
/// 1.
QELUTILS_API void ba863(int* cursor, int* kind, int* integers, double* reals, int* passed_loop);
/// Classifies the current element (ElementClass); `element` needs 11 reals.
QELUTILS_API void ba865(const int* cursor, double* element, int* element_class);
/// Reads the element at the address and the one after it; reals 3 and 4 of `element` take the
/// start of the latter, which `integers` and `reals` receive.
QELUTILS_API void ba864(int* cursor, const int* address, int* integers, double* reals,
                        int* element_integers, double* element, int* element_class,
                        int* passed_loop);
/// Takes the element already read into `integers` and `reals` (at least 7) and reads the next one
/// over them.
QELUTILS_API void ba862(int* cursor, int* integers, double* reals, int* previous_integers,
                        double* element, int* element_class, int* passed_loop);
/// Reads the next element and the one after.
QELUTILS_API void ba861(int* cursor, int* integers, double* reals, int* element_integers,
                        double* element, int* element_class);
/// ba861 when `*first` is 1, which it clears, otherwise ba862.
QELUTILS_API void ba866(int* cursor, int* integers, double* reals, int* element_integers,
                        double* element, int* element_class, int* passed_loop, int* first);

// Walking a boundary.

/// Opens the list at the file position for ba855; `reals` receives the list head's.
QELUTILS_API void ba850(const int* unit, int* list, int* element_cursor, double* reals);
/// The next element of the boundary, from `*state` kLoopStart. `element` receives the start (reals
/// 0 and 1) and the end (reals 5 and 6), and for an arc the layout of h525, whose answer `*status`
/// is. `point` carries the last end point from call to call.
QELUTILS_API void ba855(int* list, int* element_cursor, int* integers, double* point,
                        int* previous_integers, double* element, int* status, int* state);
/// The mean of the start points of the elements of the boundary at the file position; (0, 0) for a
/// list without a loop.
QELUTILS_API void ba604(const int* unit, double* point);
/// Moves every element of the boundary at the file position by minus the offset (x, y).
QELUTILS_API void ba605(const int* unit, const double* offset);
