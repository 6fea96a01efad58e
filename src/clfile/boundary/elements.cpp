/*
 * Walks the elements of boundary loops and gives each one its end point, which has to come from a
 * neighbouring record. One walk reads one element ahead: ba866 primes it through ba861 and then
 * continues through ba862, while ba864 enters it at a given address. Callers must hand back the
 * integers and reals of the element read ahead unchanged, since the next call treats them as its
 * current element. The other walk is opened by ba850 and driven by ba855, whose state tells
 * whether a loop begins, continues or was the last.
 */
#include <cstring>

#include "boundary/record_io.h"
#include "qelmath/planar.h"

using namespace Zanth::Boundary;

namespace {

// The count is tested first because a record with fewer than two integers does not fill
// integers[1], which could still hold the value of an earlier record.
bool IsSkippedElement(const int* cursor, const int* integers) {
  return cursor[kIntegerCount] >= 2 && (integers[1] & kSkippedElementBit) != 0;
}

// The end point of the element that follows goes into reals 3 and 4 of the element record.
void TakeEnd(const double* next_reals, double* element) { std::copy_n(next_reals, 2, element + 3); }

}  // namespace

// Moves the cursor to the next element that is not to be skipped and reads its data. *passed_loop
// is only ever set to 1, so the caller must clear it beforehand. When the walk gives up, *kind is
// kLoopHead and the data does not describe a usable element.
void ba863(int* cursor, int* kind, int* integers, double* reals, int* passed_loop) {
  // Without an element in the loop the walk would circle for ever; it ends on the first loop head
  // that it meets a second time.
  Address first_loop_head{};
  // A separate flag tells whether a head has been noted, so no address has to stand for none.
  bool met_loop_head = false;
  for (;;) {
    ba812(cursor, kind);
    if (*kind == kSkippedRecord) continue;
    if (*kind == kLoopHead) {
      *passed_loop = 1;
      const Address here = AddressAt(cursor + kCurrent);
      if (met_loop_head && here == first_loop_head) return;
      if (!met_loop_head) first_loop_head = here;
      met_loop_head = true;
      continue;
    }
    ba805(cursor, integers, reals);
    if (!IsSkippedElement(cursor, integers)) return;
  }
}

// Classifies the element under the cursor and moves its extra reals to places 7 to 10. It must run
// before the cursor steps on, because it reads cursor[kKind], and before TakeEnd, which overwrites
// reals 3 and 4.
void ba865(const int* cursor, double* element, int* element_class) {
  const auto arc_class = [&] {
    return element[2] > 0 ? kCounterClockwiseArcClass : kClockwiseArcClass;
  };
  switch (cursor[kKind]) {
    case kLineElement:
      *element_class = kLineClass;
      return;
    case kArcElement:
      *element_class = arc_class();
      return;
    case kOtherElement:
      *element_class = kOtherClass;
      return;
    case kShiftedArcElement:
      // Source 5 to 8 and target 7 to 10 overlap, so this has to be memmove. The radius in real 2,
      // whose sign gives the arc's sense, is not touched.
      std::memmove(element + 7, element + 5, 4 * sizeof *element);
      *element_class = arc_class();
      return;
    default:
      // A kind without its own case counts as a line. Real 4 is moved as well, and would be lost
      // if TakeEnd ran first.
      std::memmove(element + 7, element + 4, 4 * sizeof *element);
      *element_class = kLineClass;
  }
}

void ba864(int* cursor, const int* address, int* integers, double* reals, int* element_integers,
           double* element, int* element_class, int* passed_loop) {
  ba809(cursor, address);
  Address first_loop_head{};
  bool met_loop_head = false;
  while (cursor[kKind] == kLoopHead || cursor[kKind] == kSkippedRecord) {
    if (cursor[kKind] == kLoopHead) {
      *passed_loop = 1;
      const Address here = AddressAt(cursor + kCurrent);
      // The start address led round to the same head without an element, so the element outputs
      // stay unwritten.
      if (met_loop_head && here == first_loop_head) return;
      if (!met_loop_head) first_loop_head = here;
      met_loop_head = true;
    }
    int kind = 0;
    ba812(cursor, &kind);
  }
  ba805(cursor, element_integers, element);
  ba865(cursor, element, element_class);
  int kind = 0;
  ba863(cursor, &kind, integers, reals, passed_loop);
  TakeEnd(reals, element);
}

void ba862(int* cursor, int* integers, double* reals, int* previous_integers, double* element,
           int* element_class, int* passed_loop) {
  // The element read ahead by the previous call becomes the current one and must be copied out
  // before ba863 reads the following element into the same arrays.
  std::copy_n(reals, 7, element);
  std::copy_n(integers, 2, previous_integers);
  ba865(cursor, element, element_class);
  int kind = 0;
  ba863(cursor, &kind, integers, reals, passed_loop);
  TakeEnd(reals, element);
}

// Starts the walk with two reads, the first element and the one after it. Loop heads passed here
// are noted only in a local, so on its first call ba866 leaves the caller's *passed_loop as it
// was.
void ba861(int* cursor, int* integers, double* reals, int* element_integers, double* element,
           int* element_class) {
  int kind = 0, passed_loop = 0;
  ba863(cursor, &kind, element_integers, element, &passed_loop);
  ba865(cursor, element, element_class);
  ba863(cursor, &kind, integers, reals, &passed_loop);
  TakeEnd(reals, element);
}

void ba866(int* cursor, int* integers, double* reals, int* element_integers, double* element,
           int* element_class, int* passed_loop, int* first) {
  if (*first == 1) {
    ba861(cursor, integers, reals, element_integers, element, element_class);
    *first = 0;
  } else {
    ba862(cursor, integers, reals, element_integers, element, element_class, passed_loop);
  }
}

void ba850(const int* unit, int* list, int* element_cursor, double* reals) {
  ba800(unit, list, reals);
  int kind = 0;
  ba802(list, &kind);
  SkipIntegers(*unit, list[kIntegerCount]);
  SkipReals(*unit, list[kRealCount]);
  ba810(list, element_cursor);
}

namespace {

// Reads the data of the element cursor's record and answers its kind; a line has no radius.
int ReadElement(int* element_cursor, int* integers, double* point) {
  ba805(element_cursor, integers, point);
  if (element_cursor[kKind] == kLineElement && element_cursor[kRealCount] >= 3) point[2] = 0;
  return element_cursor[kKind];
}

}  // namespace

// Each call yields one element, running from the point of the record before to the point of the
// record just read, whose kind and radius apply. A loop of records P1 to P4 gives P1-P2, P2-P3,
// P3-P4 and, on meeting the loop head, P4-P1. The caller must stop once *state is kWalked; that
// call still delivers the last element.
void ba855(int* list, int* element_cursor, int* integers, double* point, int* previous_integers,
           double* element, int* status, int* state) {
  int kind = 0, passed_kind = 0;
  if (*state == kLoopStart) {
    *state = kInsideLoop;
    ba812(element_cursor, &kind);
    ReadElement(element_cursor, previous_integers, point);
    std::copy_n(point, 2, element);
    ba812(element_cursor, &kind);
    passed_kind = ReadElement(element_cursor, integers, point);
  } else {
    std::copy_n(integers, 2, previous_integers);
    std::copy_n(point, 2, element);
    ba812(element_cursor, &kind);
    if (kind == kLoopHead) {
      // The loop closes on its first element; then the walk goes on with the next loop, if any.
      ba812(element_cursor, &kind);
      passed_kind = ReadElement(element_cursor, integers, point);
      *state = kLoopStart;
      // The closing record has been read by now, so the element cursor is free to move to the next
      // loop.
      ba811(list, element_cursor);
      ba802(list, &kind);
      if (kind != kLoopHead) {
        ba801(list);
        *state = kWalked;
      } else {
        ba810(list, element_cursor);
      }
    } else {
      passed_kind = ReadElement(element_cursor, integers, point);
    }
  }
  // `point` holds the end of the element passed, and is the start of the next.
  *status = Zanth::Math::kArcBuilt;
  if (passed_kind == kArcElement) {
    // The start is copied because h525 writes its result into the same array.
    const double start[2] = {element[0], element[1]};
    *status = h525(start, point, element);
  } else {
    std::copy_n(point, 2, element + 5);
  }
}
