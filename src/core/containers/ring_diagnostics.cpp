// The current ring, and the validation of a ring's records.
#include "containers/ring_common.h"

using namespace Zanth::Containers::Ring;

namespace {

RING_header_s* g_current_ring = nullptr;
constinit Zanth::Checking::KeptPosition g_current_ring_set_at;

/// One walk over one ring. It never follows a link out of a record that is not valid.
class Validation {
 public:
  Validation(int level, char* file, int line) : m_level(level), m_file(file), m_line(line) {}

  void Run(const RING_header_s* ring) {
    if (!IsValid(ring, "RING_validate(ring)")) return;
    CheckHeader(*ring);
    const RING_node_s* node = ring->first;
    for (int number = 1; number <= ring->count && node != nullptr; ++number) {
      if (!IsValid(node, "ring-node")) break;
      CheckNode(*ring, *node, number);
      node = node->next;
    }
    kTrace("-> End validation of ring %p\n", ring);
  }

 private:
  bool IsValid(const void* pointer, const char* label) const {
    return CMEM_validate_pointer(pointer, label, m_file, m_line) == 0;
  }

  void CheckList(const application* record, const char* label) const {
    while (record != nullptr && IsValid(record, label)) record = record->next;
  }

  void CheckHeader(const RING_header_s& ring) const {
    kTrace("-> Validating ring %p (level %d) (pool: %s (%d)\n", &ring, m_level, PoolNameOf(ring),
           AreaOf(ring));
    kTrace("   from (%s:%d)\n", m_file, m_line);
    kTrace("   Ring was created at (%s:%d)\n", ring.file, ring.line);
    if (const int area = SM_ask_area(&ring); area != AreaOf(ring)) {
      kTrace("(Level %d)Ring header (allocated in %d) is not in Ring's pool (%d)\n", m_level, area,
             AreaOf(ring));
    }
    IsValid(ring.main_data, "ring-main_data");
    CheckList(ring.app_data, "ring-header_app_data");
  }

  void CheckNode(const RING_header_s& ring, const RING_node_s& node, int number) {
    if (const int area = SM_ask_area(&node); area != AreaOf(ring)) {
      kTrace("(Level %d)Node %d (allocated in %d) is not in Ring's pool (%d)\n", m_level, number,
             area, AreaOf(ring));
    }
    IsValid(node.data, "ring-main_data");
    CheckList(node.app_data, "ring-node_app_data");
    if (!OwnsSubRings(ring)) return;
    ++m_level;
    kTrace("-> Validating subring %p (level %d) of %dth node %p\n", node.sub_ring, m_level, number,
           &node);
    RING_validate(node.sub_ring, m_level, m_file, m_line);
  }

  int m_level;  ///< Rises with each node that may have a sub-ring, and never falls.
  char* m_file;
  int m_line;
};

}  // namespace

void RING_private_set_current_ring(RING_header_s* ring, char* file, int line) {
  g_current_ring = ring;
  if (!IsDebugging()) return;
  g_current_ring_set_at.Keep(file, line);
  CMEM_validate_pointer(ring, "current ring", file, line);
  kTrace("Current ring is set to %p at %s:%d\n", ring, file, line);
}

RING_header_s* RING_ask_current_ring() {
  RING_check_statics();
  return g_current_ring;
}

RING_node_s* RING_add_node_to_current(void* data) {
  if (g_current_ring == nullptr) {
    Refuse(RING_ERROR_BAD_ARGUMENT, "Current active ring does not exist");
    return nullptr;
  }
  return RING_insert_after(g_current_ring, g_current_ring->last, data);
}

int RING_check_statics() {
  const int code =
      CMEM_validate_pointer(g_current_ring, "ring_current_ring", kSourceName, __LINE__);
  if (code != 0 && IsDebugging()) {
    kTrace("RING_set_current_ring last called at %s:%d\n", g_current_ring_set_at.file,
           g_current_ring_set_at.line);
  }
  return code;
}

void RING_validate(RING_header_s* ring, int level, char* file, int line) {
  if (ring == nullptr || !IsDebugging() || !Zanth::Error::IsChecking()) return;
  try {
    Validation(level, file, line).Run(ring);
  } catch (const std::exception& caught) {
    kTrace("-> Ring %p failed validation, error code %d\n", ring,
           Zanth::Error::Capture(caught, kSourceName, __LINE__).GetCode());
  }
}
