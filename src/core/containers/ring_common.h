// What the sources of the ring share.
#pragma once

#include <source_location>

#include "checking.h"
#include "korv/storage.h"
#include "qelutils/core/cerr.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/ring.h"

namespace Zanth::Containers::Ring {

/// The name by which the ring is known in its reports and traces.
inline constexpr const char* kSourceName = "ring";
inline constexpr Checking::Tracer kTrace{kSourceName};

// The operations differ in how they spell these, and callers may compare them.
inline constexpr char kNullRing[] = "NULL ring pointer entered";
inline constexpr char kNullRingOrNode[] = "NULL ring or ring node pointer entered";
inline constexpr char kNullRingOrNodeCapitalised[] = "NULL Ring or ring node pointer entered";
inline constexpr char kCannotDisconnect[] = "Fail to disconnect node for recycling";
inline constexpr char kDifferentTypes[] = "Rings are of different types";

/// Raises in a checking run; otherwise records the last error and answers 0.
inline int Refuse(int code, const char* text,
                  std::source_location where = std::source_location::current()) {
  const int line = static_cast<int>(where.line());
  if (Error::IsChecking()) ERROR_raise(kSourceName, line, code, "%s", text);
  CERR__set_error_code(code, text, line, kSourceName);
  return 0;
}

inline bool IsDebugging() { return RDEBUG_is_on("cam_ring"); }

inline bool IsClosed(const RING_header_s& ring) {
  return ring.first != nullptr && ring.last != nullptr && ring.last->next == ring.first;
}

inline bool OwnsSubRings(const RING_header_s& ring) { return ring.type == RING_WITH_SUBRINGS; }

inline int AreaOf(const RING_header_s& ring) {
  return ring.pool != nullptr ? ring.pool->area : SM_PERSISTENT_AREA;
}

inline const char* PoolNameOf(const RING_header_s& ring) {
  return ring.pool != nullptr ? ring.pool->name : "";
}

inline void ForgetNodes(RING_header_s& ring) {
  ring.first = ring.last = nullptr;
  ring.count = 0;
}

/// Visits the nodes that the ring has now. The count bounds the walk, whatever the links say.
template <class Visit>
void ForEachNode(const RING_header_s& ring, Visit visit) {
  RING_node_s* node = ring.first;
  for (int left = ring.count; left > 0 && node != nullptr; --left) {
    RING_node_s* next = node->next;
    visit(*node);
    node = next;
  }
}

}  // namespace Zanth::Containers::Ring
