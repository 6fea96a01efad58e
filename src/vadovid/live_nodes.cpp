#include "live_nodes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace Zanth::Vaziver::VADOvid {

namespace {

// The live nodes by address, in one array with open addressing. The coordinator asks after every
// node that a change touches, so among many nodes a lookup should cost one cache miss, where a
// map of linked entries costs two, and an allocation for each node made.
class LiveNodeTable {
 public:
  void Add(const Node* node, std::uint64_t serial) {
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[FindSlot(node)];
    if (slot.node == nullptr) ++m_count;
    slot = {node, serial};
  }

  void Remove(const Node* node) {
    if (m_count == 0) return;
    std::size_t hole = FindSlot(node);
    if (m_slots[hole].node == nullptr) return;
    --m_count;
    // Later entries of the run move back into the hole, unless that would place them before the
    // slot where their search starts; so no search ever meets an empty slot before its node.
    for (std::size_t next = Next(hole); m_slots[next].node != nullptr; next = Next(next)) {
      const std::size_t home = Home(m_slots[next].node);
      if (Distance(home, next) >= Distance(hole, next)) {
        m_slots[hole] = m_slots[next];
        hole = next;
      }
    }
    m_slots[hole] = {};
  }

  std::uint64_t SerialOf(const Node* node) const {
    if (node == nullptr || m_count == 0) return 0;
    return m_slots[FindSlot(node)].serial;
  }

 private:
  struct Slot {
    const Node* node = nullptr;
    std::uint64_t serial = 0;  ///< 0 in an empty slot
  };

  static constexpr std::size_t kFewestSlots = 64;
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

  // The multiplication spreads addresses that differ only in their low bits over the table.
  std::size_t Home(const Node* node) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(node) * kGoldenRatio) >>
                                    m_shift);
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }
  std::size_t Distance(std::size_t from, std::size_t to) const {
    return (to - from) & (m_slots.size() - 1);
  }

  // The node's slot, or the empty one where it would go.
  std::size_t FindSlot(const Node* node) const {
    std::size_t at = Home(node);
    while (m_slots[at].node != nullptr && m_slots[at].node != node) at = Next(at);
    return at;
  }

  void Grow() {
    std::vector<Slot> old(std::max(kFewestSlots, 2 * m_slots.size()));
    old.swap(m_slots);
    m_shift = 64 - std::countr_zero(m_slots.size());
    for (const Slot& slot : old) {
      if (slot.node != nullptr) m_slots[FindSlot(slot.node)] = slot;
    }
  }

  std::vector<Slot> m_slots;  ///< a power of two of them, at most half full
  std::size_t m_count = 0;
  int m_shift = 64;
};

LiveNodeTable& TheLiveNodes() {
  static auto* table = new LiveNodeTable;
  return *table;
}

std::uint64_t g_removals = 0;

}  // namespace

void LiveNodes::Add(const Node* node) {
  static std::uint64_t g_lastSerial = 0;
  TheLiveNodes().Add(node, ++g_lastSerial);
}

void LiveNodes::Remove(const Node* node) {
  ++g_removals;
  TheLiveNodes().Remove(node);
}

std::uint64_t LiveNodes::SerialOf(const Node* node) { return TheLiveNodes().SerialOf(node); }

std::uint64_t LiveNodes::RemovalCount() { return g_removals; }

}  // namespace Zanth::Vaziver::VADOvid
