// One round of undo on the calling thread, for tests of undo as threads end.
#pragma once

#include "korv/om/undo.h"

namespace test {

/// Sets a mark, records a change under it and undoes to the mark, then leaves a mark open with a
/// record whose release calls `release`. Whether the undo undid the change once and left the marks
/// as they were before.
inline bool UndoOnceAndLeaveAMark(void (*release)(void*)) {
  const int before = UNDO_ask_latest_markpoint();
  int undone = 0;
  const int mark = UNDO_set_mark();
  UNDO_set_handler(
      &undone, [](void* counter) { ++*static_cast<int*>(counter); }, nullptr);
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  const bool right = undone == 1 && UNDO_ask_latest_markpoint() == before;
  UNDO_set_mark();
  UNDO_set_handler(nullptr, nullptr, release);
  return right;
}

}  // namespace test
