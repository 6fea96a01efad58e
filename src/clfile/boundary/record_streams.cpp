/*
 * Builds, walks and edits boundary lists in a record file: a list head links to loop heads, and a
 * loop head also links to its own ring of elements. A cursor carries the header of the record it
 * is on, the unit, and the addresses of that record, of its head and of the place for the next
 * record. Several routines pair a move or insert from the ba routines with reading the data behind
 * the link integers. To write a list, mp110 starts it, mp115 opens a loop, m6150 appends elements,
 * mp195 closes the loop and mp190 closes the list.
 */
#include "qelutils/clfile/record_streams.h"
#include <cstring>
#include "qelutils/clfile/shared_blocks.h"

#include <vector>

#include "boundary/record_io.h"

using namespace Zanth::Boundary;

namespace {

constexpr int kEndAddress = -888;
// Link integers at the front of a head's data: a list head keeps the list's end address there, a
// loop head the addresses of its last and then its first element.
constexpr int kListLinks = 2;
constexpr int kLoopLinks = 4;
constexpr int kToolRecord = 16;
constexpr int kStateRecord = 29;

int LinksOf(int kind) {
  return kind == kListHead ? kListLinks : kind == kLoopHead ? kLoopLinks : 0;
}

// Reads the current record's data after `links` link integers, which go to `links_out` if given.
void ReadAfterLinks(int* cursor, int links, int* links_out, int* integers, double* reals) {
  const int unit = Unit(cursor);
  const int n = cursor[kIntegerCount];
  int dropped[kLoopLinks] = {};
  // The stored count includes the links. With 4 links and a count of 7, four integers go to the
  // links and three to `integers`; when the count is no larger than the links, the second read
  // asks for zero or less and ReadIntegers does nothing.
  ReadIntegers(unit, std::min(links, n), links_out ? links_out : dropped);
  ReadIntegers(unit, n - links, integers);
  ReadReals(unit, cursor[kRealCount], reals);
}

void ReadData(int* cursor, int* integers, double* reals) {
  ReadAfterLinks(cursor, LinksOf(cursor[kKind]), nullptr, integers, reals);
}

// On a loop head, its links become the cursor's previous and next addresses.
void ReadThroughLoops(int* cursor, int* integers, double* reals) {
  if (cursor[kKind] == kLoopHead) {
    ReadAfterLinks(cursor, kLoopLinks, cursor + kPrevious, integers, reals);
  } else {
    // No links are split off here, so a list head delivers its end address as the first two
    // integers.
    ba805(cursor, integers, reals);
  }
}

void Append(int* stream, int kind, int n, int m, const int* integers, const double* reals) {
  ba912(stream, &kind, &n, &m, integers, reals);
}

}  // namespace

// Opens the file only while the state is below 2, then positions it. An address whose first word
// is kEndAddress is replaced by the real end of the file, so the caller learns where its next
// record will start.
void mp001(const int* unit, const int* file_id, int* address, int* state) {
  if (*state < 2) {
    int status = 0;
    fm01v(*unit, *file_id, kRecordFileOpen, &status);
    *state = 2;
  }
  if (address[0] == kEndAddress) {
    FM_go_to_record_file_end(unit);
    SetAddress(address, Tell(*unit));
    return;
  }
  Seek(*unit, address);
}

void mp005(const int* unit, int* status) { fm02(unit, status); }

// Starts a cursor on an existing list head. The head's two link integers land in the reserved
// address, so later inserts go to the stored end of the list.
void mp010(const int* unit, const int* address, int* cursor, int* integers, double* reals) {
  Seek(*unit, address);
  cursor[kUnit] = *unit;
  SetAddress(cursor + kCurrent, AddressAt(address));
  SetAddress(cursor + kHead, AddressAt(address));
  ba804(cursor);
  ReadAfterLinks(cursor, kListLinks, cursor + kReserved, integers, reals);
}

// Steps `a` to the next loop and sets `b` up to walk that loop's elements. When `a` comes round to
// the list head, the head's data is returned and `b` is left untouched.
void mp015(int* a, int* b, int* integers, double* reals) {
  int kind = 0;
  ba802(a, &kind);
  if (kind == kListHead) {
    ReadAfterLinks(a, kListLinks, nullptr, integers, reals);
    return;
  }
  std::copy_n(a, kUnit + 1, b);
  SetAddress(b + kHead, AddressAt(a + kCurrent));
  ReadAfterLinks(b, kLoopLinks, b + kPrevious, integers, reals);
}

void mp020(int* cursor, int* integers, double* reals) {
  int kind = 0;
  ba802(cursor, &kind);
  ReadData(cursor, integers, reals);
}

void mp025(int* cursor, int* integers, double* reals) {
  int kind = 0;
  ba807(cursor, &kind);
  ReadData(cursor, integers, reals);
}

void mp030(int* cursor, const int* address, int* integers, double* reals) {
  // Overwriting the next link in memory makes the ordinary forward step land on the given address;
  // the stored header is not changed.
  SetAddress(cursor + kNext, AddressAt(address));
  mp020(cursor, integers, reals);
}

void mp035(int* cursor, int* integers, double* reals) {
  int kind = 0;
  ba812(cursor, &kind);
  ReadThroughLoops(cursor, integers, reals);
}

void mp040(int* cursor, int* integers, double* reals) {
  int kind = 0;
  ba817(cursor, &kind);
  ReadThroughLoops(cursor, integers, reals);
}

void mp045(int* cursor, const int* address, int* integers, double* reals) {
  ba809(cursor, address);
  ReadThroughLoops(cursor, integers, reals);
}

void mp050(int* a, int* b, const int* address2, const int* address1, int* integers, double* reals) {
  // `a` takes over the reserved address first because mp070 then copies it back into `b`, which
  // would otherwise lose the place for the next record.
  ba811(a, b);
  ba809(a, address1);
  mp070(a, b);
  mp045(b, address2, integers, reals);
}

void mp070(int* a, int* b) {
  const int unit = Unit(a);
  Seek(unit, a + kCurrent);
  ba804(a);
  // The header must be copied before the links are read: the four link integers then replace the
  // previous and next addresses in `b`, which so point at the loop's last and first elements
  // instead of its neighbours in the list.
  std::copy_n(a, kHeaderWords, b);
  ReadIntegers(unit, kLoopLinks, b + kPrevious);
  b[kUnit] = unit;
  SetAddress(b + kCurrent, AddressAt(a + kCurrent));
  SetAddress(b + kReserved, AddressAt(a + kReserved));
  SetAddress(b + kHead, AddressAt(a + kCurrent));
}

void mp090(int* cursor) { ba801(cursor); }
void mp095(int* a, const int* b) { ba811(a, b); }
void mp190(int* cursor) { ba901(cursor); }
void mp195(int* cursor, const int* loop) { ba911(cursor, loop); }

void mp100(const int* cursor, int* address) { SetAddress(address, AddressAt(cursor + kCurrent)); }

void mp105(int* cursor, const int* address) {
  ba809(cursor, address);
  // ba809 leaves the file behind the header; this puts it back at the start of the record.
  Seek(Unit(cursor), address);
}

void mp110(const int* unit, const int* address, const int* n, const int* m, const int* integers,
           const double* reals, int* cursor) {
  const Address head = AddressAt(address);
  // An empty list is a head linked to itself both ways. The count covers the links too, so 3
  // caller integers are stored as 5. The end address stays zero until the list is closed or mp145
  // updates it.
  const Header header = {kListHead, head[0], head[1], head[0], head[1], *n + kListLinks, *m};
  const int end_address[kListLinks] = {};
  Seek(*unit, head);
  WriteIntegers(*unit, kHeaderWords, header.data());
  WriteIntegers(*unit, kListLinks, end_address);
  WriteIntegers(*unit, *n, integers);
  WriteReals(*unit, *m, reals);
  SetOnNewHead(cursor, *unit, header, head);
}

void mp115(int* cursor, const int* n, const int* m, const int* integers, const double* reals,
           int* loop) {
  // The four leading words are room for the links, which ba910 fills in: 3 caller integers make a
  // record of 7.
  std::vector<int> data(kLoopLinks + std::max(*n, 0));
  std::copy_n(integers, std::max(*n, 0), data.begin() + kLoopLinks);
  const int count = static_cast<int>(data.size());
  ba910(cursor, &count, m, data.data(), reals, loop);
}

// Overwrites a record's data in place. The counts come from the stored header, so the arrays must
// hold that many values and the record cannot change size. Integers that are kept must still be
// skipped, because the reals lie behind them.
void mp140(const int* unit, const int* address, const int* mode, const int* values,
           const double* reals) {
  Seek(*unit, address);
  const Header header = ReadHeader(*unit);
  const int links = LinksOf(header[kKind]);
  const bool integers = *mode == 1 || *mode == 3;
  const bool with_reals = *mode == 2 || *mode == 3;
  SkipIntegers(*unit, links);
  if (integers) {
    WriteIntegers(*unit, header[kIntegerCount] - links, values);
  } else {
    SkipIntegers(*unit, header[kIntegerCount] - links);
  }
  if (with_reals) WriteReals(*unit, header[kRealCount], reals);
}

// Writes a new record between the records at `address` and `address2`, then points both at it. `a`
// must already hold the unit and the list head's address, since the end address is rewritten
// there. `b` finishes on the record at `address2`, not on the new one.
void mp145(int* a, int* b, const int* address, const int* address2, const int* kind, const int* n,
           const int* m, const int* integers, const double* reals) {
  mp170(address, a, b);
  mp105(b, address2);
  const int unit = Unit(b);
  // At the end of the file: the list's end address may lie where another list begins.
  FM_go_to_record_file_end(&unit);
  const Address added = Tell(unit);
  const Header header = {*kind, address[0], address[1], address2[0], address2[1], *n, *m};
  WriteIntegers(unit, kHeaderWords, header.data());
  WriteIntegers(unit, *n, integers);
  WriteReals(unit, *m, reals);
  SetAddress(b + kReserved, Tell(unit));
  const int next = 2, previous = 1;
  // Each call reads the stored header afresh, so both links survive even when the two addresses
  // are the same record.
  ba918(b, address, &next, added.data());
  ba918(b, address2, &previous, added.data());
  ba811(a, b);
  // The list head keeps the end of the list, where the next record goes.
  Seek(unit, a + kHead);
  SkipIntegers(unit, kHeaderWords);
  WriteIntegers(unit, kListLinks, a + kReserved);
  Seek(unit, a + kReserved);
}

void mp170(const int* address, int* a, int* b) {
  SetAddress(a + kCurrent, AddressAt(address));
  mp070(a, b);
}

void m6150(int* stream, const int* kind, const int* n, const int* m, const int* integers,
           const double* reals) {
  ba912(stream, kind, n, m, integers, reals);
}

void m6131(int* stream, int* loop, const char* name, const double* reals, const int* tool) {
  constexpr int kToolLoopIntegers = 30, kToolLoopReals = 15;
  int integers[kToolLoopIntegers] = {};
  // Words 0 to 3 stay free for the links that ba910 writes. The name takes 20 bytes as they are,
  // so the caller must supply that many.
  std::copy_n(tool, 18, integers + 4);
  std::memcpy(integers + 22, name, 20);
  integers[27] = tool[18];
  integers[28] = lathcs.y_flag;
  ba910(stream, &kToolLoopIntegers, &kToolLoopReals, integers, reals, loop);
}

void m3347(int* stream, const int* tool, int* last_tool) {
  if (*tool == *last_tool) return;
  Append(stream, kToolRecord, 1, 0, tool, nullptr);
  *last_tool = *tool;
}

// Writes a state record only when the effective state changes. State 2 on a motion kind below 3 or
// equal to 4 counts as 0: with a last state of 0, kind 1 writes nothing, while kind 3 writes a 2.
// A change in the value or the reals alone writes nothing.
void m3348(int* stream, const int* motion_kind, const int* state, int* last_state,
           const double* reals, const int* value) {
  const bool plain_motion = *motion_kind < 3 || *motion_kind == 4;
  const int taken = *state == 2 && plain_motion ? 0 : *state;
  if (taken == *last_state) return;
  const int integers[2] = {taken, *value};
  Append(stream, kStateRecord, 2, 4, integers, reals);
  *last_state = taken;
}

// Replaces the current record's header in the file and in the cursor together, leaving the file at
// the record's data.
void m3314(int* cursor, const int* header) {
  Seek(Unit(cursor), cursor + kCurrent);
  WriteIntegers(Unit(cursor), kHeaderWords, header);
  std::copy_n(header, kHeaderWords, cursor);
}
