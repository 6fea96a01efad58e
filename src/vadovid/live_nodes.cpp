#include "live_nodes.h"

#include <cstdint>

#include "korv/address_table.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

// The serial of each live node, by its address. The coordinator asks after every node that a
// change touches, so this is a table with open addressing rather than a map of linked entries.
using LiveNodeTable = AddressMap<Node, std::uint64_t>;

LiveNodeTable& TheLiveNodes() {
  static auto* table = new LiveNodeTable;
  return *table;
}

std::uint64_t g_removals = 0;

}  // namespace

void LiveNodes::Add(const Node* node) {
  static std::uint64_t g_lastSerial = 0;
  TheLiveNodes().insert_or_assign(node, ++g_lastSerial);
}

void LiveNodes::Remove(const Node* node) {
  ++g_removals;
  TheLiveNodes().erase(node);
}

std::uint64_t LiveNodes::SerialOf(const Node* node) { return TheLiveNodes().get(node); }

std::uint64_t LiveNodes::RemovalCount() { return g_removals; }

}  // namespace Zanth::Vaziver::VADOvid
