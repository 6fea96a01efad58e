// Template parts of the reader's heap.
#pragma once

#include "qelutils/clfile/shared_blocks.h"

namespace Zanth::Clsf {

template <class Match>
std::optional<int> HeapFindLast(HeapKind kind, Match match) {
  std::optional<int> found;
  for (int at = 0; at + 1 < edit.heap_used && edit.heap[at + 1] >= 2; at += edit.heap[at + 1]) {
    if (edit.heap[at] == kind && match(edit.heap + at + 2)) found = at;
  }
  return found;
}

}  // namespace Zanth::Clsf
