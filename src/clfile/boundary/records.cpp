/*
 * Implements the linked records that the boundary routines share. A record is a header with kind,
 * previous address, next address and two counts, followed by its integers and then its reals.
 * Moves seek to a link and read the header there, which leaves the file at the data, so a data
 * read must come straight after a move. Inserts write at the cursor's reserved address and advance
 * it; closing a loop or list then stores the last links and the end address in its head.
 */
#include <cstring>

#include "boundary/record_io.h"

using namespace Zanth::Boundary;

namespace {

// Moves along the link in header words `link` and reads the header there.
void Follow(int* cursor, int link, int* kind) {
  const Address target = AddressAt(cursor + link);
  Seek(Unit(cursor), target);
  SetAddress(cursor + kCurrent, target);
  ba804(cursor);
  *kind = cursor[kKind];
}

// On a loop head, the link that the walk takes comes from the cursor's head: its data integers
// `first_word` and after.
void TakeLoopLink(int* cursor, int data_words, int first_word, int link) {
  // A loop head's stored header links to its neighbours in the list, while the way into the loop
  // is in its data integers. Away from a loop head the header's own link is already right.
  if (cursor[kKind] != kLoopHead) return;
  const int unit = Unit(cursor);
  Seek(unit, cursor + kHead);
  ba804(cursor);
  int data[4] = {};
  ReadIntegers(unit, data_words, data);
  SetAddress(cursor + link, AddressAt(data + first_word));
}

// Links a new record after the current one at the reserved address, makes it current and reserves
// the address after it. `keep_current_header` leaves the current record's stored header alone.
void Insert(int* cursor, int kind, int n, int m, const int* integers, const double* reals,
            bool keep_current_header) {
  const int unit = Unit(cursor);
  const Address current = AddressAt(cursor + kCurrent);
  const Address reserved = AddressAt(cursor + kReserved);
  // The current record gets its next link rewritten first. Inserting at C behind B, in a ring
  // whose head is A, turns B's next from A into C and gives C the previous B and the next A. The
  // head's previous link is left for ba901.
  if (!keep_current_header) {
    Header linked;
    std::copy_n(cursor, kHeaderWords, linked.begin());
    SetAddress(linked.data() + kNext, reserved);
    Seek(unit, current);
    WriteIntegers(unit, kHeaderWords, linked.data());
  }
  // The next link must be taken from the cursor before its header words are replaced below.
  const Header inserted = {kind, current[0], current[1], cursor[kNext], cursor[kNext + 1], n, m};
  Seek(unit, reserved);
  WriteIntegers(unit, kHeaderWords, inserted.data());
  std::copy(inserted.begin(), inserted.end(), cursor);
  WriteIntegers(unit, n, integers);
  WriteReals(unit, m, reals);
  SetAddress(cursor + kCurrent, reserved);
  // Must follow the last write directly, as the file position is what gives the next free address.
  SetAddress(cursor + kReserved, Tell(unit));
}

}  // namespace

// Reads at the file position, so the unit must be set and the file must stand on a record's start.
void ba804(int* cursor) { ReadIntegers(Unit(cursor), kHeaderWords, cursor); }

void ba805(int* cursor, int* integers, double* reals) {
  ReadIntegers(Unit(cursor), cursor[kIntegerCount], integers);
  ReadReals(Unit(cursor), cursor[kRealCount], reals);
}

void ba815(int* cursor, int* integers) {
  ReadIntegers(Unit(cursor), cursor[kIntegerCount], integers);
}

void ba802(int* cursor, int* kind) { Follow(cursor, kNext, kind); }
void ba807(int* cursor, int* kind) { Follow(cursor, kPrevious, kind); }

void ba809(int* cursor, const int* address) {
  const Address target = AddressAt(address);
  Seek(Unit(cursor), target);
  SetAddress(cursor + kCurrent, target);
  ba804(cursor);
}

// Steps forward inside a loop. From the loop head it takes data integers 2 and 3, the first
// element; after the last element it lands on the loop head again, which a caller sees from
// `kind`.
void ba812(int* cursor, int* kind) {
  TakeLoopLink(cursor, 4, 2, kNext);
  ba802(cursor, kind);
}

// The backward counterpart: from the loop head, data integers 0 and 1 give the last element.
void ba817(int* cursor, int* kind) {
  TakeLoopLink(cursor, 2, 0, kPrevious);
  ba807(cursor, kind);
}

// Starts a cursor on the list head at the file position. Exactly two integers are read before the
// reals, so the head must have been written with two, as ba900 does.
void ba800(const int* unit, int* cursor, double* reals) {
  const Address here = Tell(*unit);
  cursor[kUnit] = *unit;
  SetAddress(cursor + kCurrent, here);
  SetAddress(cursor + kHead, here);
  ba804(cursor);
  ReadIntegers(*unit, 2, cursor + kReserved);
  ReadReals(*unit, cursor[kRealCount], reals);
}

void ba801(int* cursor) {
  const int unit = Unit(cursor);
  const Address head = AddressAt(cursor + kHead);
  Seek(unit, head);
  ba804(cursor);
  // Reading the header has left the file on the head's two link integers, so this write replaces
  // the stored end address.
  WriteIntegers(unit, 2, cursor + kReserved);
  SetAddress(cursor + kCurrent, head);
}

// Makes `b` a cursor for the loop whose head `a` is on. ba812 or ba817 can start from it at once,
// since on a loop head they go by the head address.
void ba810(const int* a, int* b) {
  std::copy_n(a, kUnit + 1, b);
  SetAddress(b + kHead, AddressAt(a + kCurrent));
}

void ba811(int* a, const int* b) { SetAddress(a + kReserved, AddressAt(b + kReserved)); }

void ba814(const int* cursor, int* header, int* integers) {
  const int unit = Unit(cursor);
  const Address noted = Tell(unit);
  Seek(unit, cursor + kHead);
  ReadIntegers(unit, kHeaderWords, header);
  ReadIntegers(unit, 4, integers);
  Seek(unit, noted);
}

void ba351(const int* unit, int* integers, double* reals) {
  ReadIntegers(*unit, 3, integers);
  ReadReals(*unit, 2, reals);
}

void ba601(const int* cursor, int* integers, double* reals) {
  const int unit = Unit(cursor);
  Seek(unit, cursor + kHead);
  const Header head = ReadHeader(unit);
  ReadIntegers(unit, head[kIntegerCount], integers);
  ReadReals(unit, head[kRealCount], reals);
  // The file goes back to the start of the current record, not to its data, so its header comes
  // first in the next read.
  Seek(unit, cursor + kCurrent);
}

// Follows the address in words 1 and 2 of the record and replaces the second integer of the pair
// found there, keeping the first. After ba002 that is the pair it added last. The file position is
// restored.
void ba008(const int* unit, const int* address, const int* value) {
  const Address noted = Tell(*unit);
  Seek(*unit, address);
  int record[3] = {};
  ReadIntegers(*unit, 3, record);
  const Address linked = AddressAt(record + 1);
  Seek(*unit, linked);
  int pair[2] = {};
  ReadIntegers(*unit, 2, pair);
  pair[1] = *value;
  Seek(*unit, linked);
  WriteIntegers(*unit, 2, pair);
  Seek(*unit, noted);
}

// Swaps words 5 and 6 of the stored record for the present file position and returns the old ones.
// On an anchor from ba001 this moves the place where ba002 writes its next pair.
void ba015(const int* unit, const int* address, int* old) {
  const Address noted = Tell(*unit);
  Seek(*unit, address);
  Header record = ReadHeader(*unit);
  std::copy_n(record.data() + 5, 2, old);
  SetAddress(record.data() + 5, noted);
  Seek(*unit, address);
  WriteIntegers(*unit, kHeaderWords, record.data());
  Seek(*unit, noted);
}

void ba001(const int* unit, const int* address) {
  const Address anchor = AddressAt(address);
  Seek(*unit, anchor);
  // Skipping over the header's space tells where it will end, which has to be known before it can
  // be written into the header.
  SkipIntegers(*unit, kHeaderWords);
  const Address end = Tell(*unit);
  const Header written = {0, anchor[0], anchor[1], anchor[0], anchor[1], end[0], end[1]};
  Seek(*unit, anchor);
  WriteIntegers(*unit, kHeaderWords, written.data());
}

void ba002(const int* unit, const int* address) {
  Seek(*unit, address);
  const Header anchor = ReadHeader(*unit);
  const int zeros[2] = {};
  Seek(*unit, anchor.data() + 5);
  WriteIntegers(*unit, 2, zeros);
  const Address end = Tell(*unit);
  // Counts the pair, moves the latest address to words 3 and 4 and puts the new one in words 1 and
  // 2. An anchor {0, A, A, E} becomes {1, E, A, F}, with F the address behind the zeros just
  // written at E.
  const Header advanced = {anchor[0] + 1, anchor[5], anchor[6], anchor[1],
                           anchor[2],     end[0],    end[1]};
  Seek(*unit, address);
  WriteIntegers(*unit, kHeaderWords, advanced.data());
  Seek(*unit, end);
}

void ba900(const int* unit, const int* m, const double* reals, int* cursor) {
  const Address head = Tell(*unit);
  const Header header = {kListHead, head[0], head[1], head[0], head[1], 2, *m};
  // These two words occupy the end address's place until ba801 or ba901 overwrites them.
  const int marks[2] = {0, 9};
  WriteIntegers(*unit, kHeaderWords, header.data());
  WriteIntegers(*unit, 2, marks);
  WriteReals(*unit, *m, reals);
  SetOnNewHead(cursor, *unit, header, head);
}

void ba905(const int* cursor, const int* integers) {
  WriteIntegers(Unit(cursor), cursor[kIntegerCount], integers);
}

void ba906(const int* cursor, const double* reals) {
  WriteReals(Unit(cursor), cursor[kRealCount], reals);
}

// Overwrites the current record's data in place. Rereading the header brings the file to the data
// and takes the counts from the file, so the arrays must match the stored sizes.
void ba907(int* cursor, const int* integers, const double* reals) {
  Seek(Unit(cursor), cursor + kCurrent);
  ba804(cursor);
  ba905(cursor, integers);
  ba906(cursor, reals);
}

void ba919(int* cursor, const int* address, const int* integers, const double* reals) {
  const int unit = Unit(cursor);
  Seek(unit, address);
  const Header header = ReadHeader(unit);
  WriteIntegers(unit, header[kIntegerCount], integers);
  WriteReals(unit, header[kRealCount], reals);
  // The other record's header was read into a local, and this step puts the file back behind the
  // current record's header.
  ba809(cursor, cursor + kCurrent);
}

void ba918(int* cursor, const int* address, const int* which, const int* link) {
  const int unit = Unit(cursor);
  const Address target = AddressAt(address);
  Seek(unit, target);
  ba804(cursor);
  // ba804 has just replaced the cursor's header words, so `link` must not point into them.
  SetAddress(cursor + (*which == 2 ? kNext : kPrevious), AddressAt(link));
  Seek(unit, target);
  WriteIntegers(unit, kHeaderWords, cursor);
  SetAddress(cursor + kCurrent, target);
}

void ba912(int* cursor, const int* kind, const int* n, const int* m, const int* integers,
           const double* reals) {
  const int unit = Unit(cursor);
  const bool on_loop_head = cursor[kKind] == kLoopHead;
  // A loop cursor on its own head holds a header that links the head to itself; the stored one
  // links the head into the list and must stay.
  const bool own_loop_head =
      on_loop_head && AddressAt(cursor + kCurrent) == AddressAt(cursor + kHead);
  const Address loop_head = AddressAt(cursor + kCurrent);
  int loop_links[4] = {};
  if (on_loop_head) {
    Seek(unit, loop_head);
    SkipIntegers(unit, kHeaderWords);
    ReadIntegers(unit, 4, loop_links);
  }
  Insert(cursor, *kind, *n, *m, integers, reals, own_loop_head);
  if (on_loop_head) {
    // The new record directly follows the loop head, so it becomes the loop's first element; words
    // 0 and 1, the last element, are written back unchanged until ba911 sets them.
    SetAddress(loop_links + 2, AddressAt(cursor + kCurrent));
    Seek(unit, loop_head);
    SkipIntegers(unit, kHeaderWords);
    WriteIntegers(unit, 4, loop_links);
    Seek(unit, cursor + kReserved);
  }
}

// Appends a loop head and starts `loop` on it. The first four words of `integers` are overwritten
// with the head's own address, which marks an empty loop, so the array needs room for four even
// when `n` is less.
void ba910(int* cursor, const int* n, const int* m, int* integers, const double* reals, int* loop) {
  const Address head = AddressAt(cursor + kReserved);
  SetAddress(integers, head);
  SetAddress(integers + 2, head);
  Insert(cursor, kLoopHead, std::max(*n, 4), *m, integers, reals, false);
  std::copy_n(cursor, kCursorWords, loop);
  // Only the copy in memory links to itself, so the first element inserted gets the head as its
  // next; the stored header keeps its place in the list.
  SetAddress(loop + kPrevious, head);
  SetAddress(loop + kNext, head);
  SetAddress(loop + kHead, head);
}

void ba901(int* cursor) {
  const int unit = Unit(cursor);
  const Address head = AddressAt(cursor + kHead);
  // A next link back to the head means the cursor is on the last record, which becomes the head's
  // previous. For an empty list that is the head itself.
  if (AddressAt(cursor + kNext) == head) {
    Seek(unit, head);
    Header header = ReadHeader(unit);
    SetAddress(header.data() + kPrevious, AddressAt(cursor + kCurrent));
    Seek(unit, head);
    WriteIntegers(unit, kHeaderWords, header.data());
  }
  Seek(unit, head);
  SkipIntegers(unit, kHeaderWords);
  WriteIntegers(unit, 2, cursor + kReserved);
  Seek(unit, cursor + kReserved);
}

void ba911(int* cursor, const int* loop) {
  const int unit = Unit(cursor);
  const Address head = AddressAt(loop + kHead);
  Seek(unit, head);
  ReadIntegers(unit, kHeaderWords, cursor);
  // Only a loop cursor on the last element, or on the head of an empty loop, updates the stored
  // last element. The list cursor then takes over the reserved address, so the next loop goes
  // behind these elements.
  if (AddressAt(loop + kNext) == head) {
    Seek(unit, head);
    SkipIntegers(unit, kHeaderWords);
    WriteIntegers(unit, 2, loop + kCurrent);
  }
  ba811(cursor, loop);
  Seek(unit, cursor + kReserved);
}
