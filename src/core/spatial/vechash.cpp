#include "qelutils/core/vechash.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "korv/error.h"
#include "korv/om/unrecorded.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "vechash";

using namespace Zanth;

// Defined here as well, so that the DLL exports them for programs that take their addresses.
constexpr int Zanth::VECHASH_hashhead::kSlots;
constexpr int Zanth::VECHASH_hashhead::kEmpty;
constexpr double Zanth::VECHASH_table::kDefaultTolerance;

namespace {

using Vertex = VECHASH_elem;
using Head = VECHASH_hashhead;
using Table = VECHASH_table;

constexpr int kAxes = 3;
constexpr int kFullHead = 40086;  // 80 % of the slots.
constexpr int kProbeStep = 1229;  // Prime to the number of slots, so a walk reaches them all.
constexpr int kLargestFactor = 1 << 30;

// The cells around a position, as sets of the axes along which they are shifted, in lookup order.
constexpr unsigned kX = 1, kY = 2, kZ = 4;
constexpr unsigned kNeighbours[] = {kX, kY, kZ, kX | kY, kY | kZ, kX | kZ, kX | kY | kZ};

// Quantised coordinates wrap around, so distant positions may share a cell.
using Cell = std::array<std::uint32_t, kAxes>;

std::uint32_t Quantise(double scaled) {
  const bool fits = scaled >= -0x1p63 && scaled < 0x1p63;
  return fits ? static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled)) : 0;
}

class Neighbourhood {
 public:
  Neighbourhood(const Vertex& vertex, const Table& table) {
    for (int axis = 0; axis < kAxes; ++axis) {
      const std::uint32_t at =
          Quantise((vertex.Coord[axis] + table.translate[axis]) * table.vfactor);
      const auto within = static_cast<int>(at & table.cmask);
      const int shift = within < table.cmlow    ? -table.cvalue
                        : within > table.cmhigh ? table.cvalue
                                                : 0;
      m_own[axis] = at & ~table.cmask;
      m_across[axis] = m_own[axis] + shift;
      if (shift != 0) m_near_borders |= 1u << axis;
    }
  }

  bool IsNearBorders(unsigned axes) const { return (axes & m_near_borders) == axes; }

  Cell CellAcross(unsigned axes) const {
    Cell cell;
    for (int axis = 0; axis < kAxes; ++axis) {
      cell[axis] = (axes >> axis & 1) != 0 ? m_across[axis] : m_own[axis];
    }
    return cell;
  }

 private:
  Cell m_own;
  Cell m_across;
  unsigned m_near_borders = 0;
};

int HashOf(const Cell& cell) {
  const auto [x, y, z] = cell;
  const std::pair<std::uint32_t, std::uint32_t> halves[] = {
      {x & 0xFFFF, z & 0xFFFF}, {x >> 16, z >> 16}, {y & 0xFFFF, 0}, {y >> 16, 0}};
  std::uint32_t hash = 1;
  for (const auto& [a, b] : halves) hash = ((((a ^ b) + hash) * 13) ^ (a + b)) % Head::kSlots;
  return static_cast<int>(hash);
}

int NextSlot(int slot) { return (slot + kProbeStep) % Head::kSlots; }

Vertex* VertexIn(const Head& head, int slot) {
  return static_cast<Vertex*>(head.table_entity[slot]);
}

bool Coincide(const Vertex& a, const Vertex& b, double tolerance) {
  return std::ranges::equal(a.Coord, b.Coord,
                            [&](double p, double q) { return std::fabs(p - q) < tolerance; });
}

struct FindState {
  Head* head;  // Null for a miss.
  int slot;
  int hash;
};

// A walk passes over empty slots and ends when it has met as many vertices of its hash value as
// the head counts, which is why a removal need leave no marker.
FindState Walk(Head& head, int hash, const Vertex& probe, double tolerance) {
  int slot = hash;
  for (int remaining = head.table_hashcount[hash]; remaining > 0; slot = NextSlot(slot)) {
    if (head.table_hashval[slot] != hash) continue;
    const Vertex* vertex = VertexIn(head, slot);
    if (vertex == nullptr) {
      ERROR_internal(kSourceName, __LINE__, "hash_probe: hashval nonzero but vrtx zero: %d", slot);
    }
    if (Coincide(*vertex, probe, tolerance)) return {&head, slot, hash};
    --remaining;
  }
  return {nullptr, slot, hash};
}

// A miss tells where the walk through the newest head stopped.
FindState Probe(const Table& table, const Cell& cell, const Vertex& probe) {
  const FindState in_newest = Walk(*table.tables, HashOf(cell), probe, table.vertex_tolerance);
  if (in_newest.head != nullptr) return in_newest;
  for (Head* head = table.tables->next; head != nullptr; head = head->next) {
    const FindState in_older = Walk(*head, in_newest.hash, probe, table.vertex_tolerance);
    if (in_older.head != nullptr) return in_older;
  }
  return in_newest;
}

// A miss is that of the position's own cell, since an insertion must store it there.
FindState Search(const Table& table, const Vertex& probe) {
  const Neighbourhood around(probe, table);
  const FindState own = Probe(table, around.CellAcross(0), probe);
  if (own.head != nullptr) return own;
  for (const unsigned axes : kNeighbours) {
    if (!around.IsNearBorders(axes)) continue;
    const FindState across = Probe(table, around.CellAcross(axes), probe);
    if (across.head != nullptr) return across;
  }
  return own;
}

void SetFindHead(Table& table, Head* head) {
  if (table.findhead.object() != head)
    OM::SetReferenceUnrecorded(&table, Table::findheadAttId, head);
}

void AddHead(Table& table) {
  Head* const head = OM::Create<Head>();
  OM::SetReferencedObject(head, Head::nextAttId, table.tables);
  OM::SetReferencedObject(&table, Table::tablesAttId, head);
}

void DeleteVertices(const Head& head) {
  for (int slot = 0; slot < Head::kSlots; ++slot) {
    if (const Vertex* vertex = VertexIn(head, slot)) OM_delete_object(vertex);
  }
}

void DeleteNewestHead(Table& table) {
  const Head* const head = table.tables;
  OM::SetReferencedObject(&table, Table::tablesAttId, head->next);
  DeleteVertices(*head);
  OM_delete_object(head);
}

// The largest factor that keeps the centred box within 32 bits.
int FactorForBox(const double* box) {
  const auto extent = [&](int axis) { return box[kAxes + axis] - box[axis]; };
  double size = std::trunc(std::max(std::trunc(std::max(extent(0), extent(1))), extent(2)) + 1);
  int factor = kLargestFactor;
  for (; size > 1 && factor > 1; size = std::trunc(size / 2)) factor /= 2;
  return factor;
}

// The largest factor at which the tolerance stays within the band along a border.
int FactorForTolerance(double tolerance, int band) {
  int factor = kLargestFactor;
  while (tolerance * factor > band) factor /= 2;
  return factor;
}

}  // namespace

double VECHASH_elem::GetCoord(int index) const {
  if (index < 0 || index >= kAxes) OM::ThrowIndexOutOfRange(index, 0, kAxes);
  return Coord[index];
}

Table* VECHASH_init() { return VECHASH_init_with_tolerance(Table::kDefaultTolerance); }

Table* VECHASH_init_with_tolerance(double tolerance) {
  Table* const table = OM::Create<Table>();
  table->vertex_tolerance = tolerance;
  AddHead(*table);
  return table;
}

Table* VECHASH_init_with_parameters(double tolerance, double* box) {
  Table* const table = VECHASH_init_with_tolerance(tolerance);
  for (int axis = 0; axis < kAxes; ++axis) {
    table->translate[axis] = (box[axis] + box[kAxes + axis]) * -0.5;
  }
  table->vfactor = std::min(FactorForBox(box), FactorForTolerance(tolerance, table->cmlow));
  Error::Check(table->cmlow < table->cvalue - table->cmhigh,
               "table->cmlow < table->cvalue - table->cmhigh", kSourceName, __LINE__);
  return table;
}

void VECHASH_reinit(Table* table) {
  if (table->tables == nullptr) return;
  while (table->tables->next != nullptr) DeleteNewestHead(*table);
  Head& oldest = *table->tables;
  DeleteVertices(oldest);
  OM::OM__log(&oldest);
  oldest.entries = 0;
  std::ranges::fill(oldest.table_entity, nullptr);
  std::ranges::fill(oldest.table_hashcount, 0);
  std::ranges::fill(oldest.table_hashval, Head::kEmpty);
}

void VECHASH_term(Table* table) {
  while (table->tables != nullptr) DeleteNewestHead(*table);
  OM_delete_object(table);
}

Vertex* VECHASH_create_elem() { return OM::Create<Vertex>(); }

Vertex* VECHASH_locate_element(Vertex* probe, Table* table) {
  if (table->tables == nullptr || table->tables->entries >= kFullHead) AddHead(*table);
  const FindState found = Search(*table, *probe);
  SetFindHead(*table, found.head);
  table->findprobe = found.slot;
  table->findhash = found.hash;
  return found.head != nullptr ? VertexIn(*found.head, found.slot) : nullptr;
}

Vertex* VECHASH_locate_by_number(int number, Table* table) {
  for (Head* head = table->tables; head != nullptr; head = head->next) {
    for (int slot = 0; slot < Head::kSlots; ++slot) {
      for (Vertex* vertex = VertexIn(*head, slot); vertex != nullptr; vertex = vertex->next) {
        if (vertex->ndx != number) continue;
        SetFindHead(*table, head);
        table->findprobe = slot;
        return vertex;
      }
    }
  }
  return nullptr;
}

void VECHASH_insert(void* elem, Table* table) {
  Head* const head = table->tables;
  if (head == nullptr || table->findprobe < 0) return;
  int slot = table->findprobe;
  while (head->table_hashval[slot] != Head::kEmpty) {
    slot = NextSlot(slot);
    if (slot == table->findprobe) ERROR_internal(kSourceName, __LINE__, "insertvrtx: table full");
  }
  OM::OM__log(head);
  ++head->table_hashcount[table->findhash];
  head->table_hashval[slot] = table->findhash;
  head->table_entity[slot] = elem;
  ++head->entries;
}

void VECHASH_delete_element(Table* table) {
  Head* const head = table->findhead;
  SetFindHead(*table, nullptr);
  // An undo, or emptying the table, may have taken the vertex since it was found.
  if (head == nullptr || head->table_hashval[table->findprobe] == Head::kEmpty) return;
  OM::OM__log(head);
  --head->table_hashcount[std::exchange(head->table_hashval[table->findprobe], Head::kEmpty)];
  head->table_entity[table->findprobe] = nullptr;
  --head->entries;
}
