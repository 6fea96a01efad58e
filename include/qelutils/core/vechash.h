// A hash table of points in space that merges those lying within a tolerance of each other.
//
//   Zanth::VECHASH_elem* vertex = VECHASH_create_elem();
//   std::copy_n(xyz, 3, vertex->Coord);
//   if (Zanth::VECHASH_elem* twin = VECHASH_locate_element(vertex, table)) {
//     OM_delete_object(std::exchange(vertex, twin));
//   } else {
//     VECHASH_insert(vertex, table);
//   }
//
// Positions fall into cubic cells, and one near a border is also looked for across it. A lookup
// leaves a find state in the table: a miss prepares an insertion and a hit a removal.
//
// Tables and vertices are transient objects of the object manager and belong to its thread. All
// changes but those of the find state are undone.
#pragma once

#include "korv/om/attributes.h"
#include "qelutils/export.h"

namespace Zanth {

QELUTILS_API extern int VECHASH_elemClassId;
QELUTILS_API extern int VECHASH_hashheadClassId;
QELUTILS_API extern int VECHASH_tableClassId;

/// A vertex. Its members are the caller's: write `next` with OM::SetReferencedObject, and call
/// OM::OM__log before changing the others in a vertex older than the latest undo mark. A vertex
/// must be neither moved nor deleted while it is in a table.
class QELUTILS_API VECHASH_elem : public OM::Object {
  KORV_OM_CLASS(VECHASH_elem, OM::Object);

 public:
  static inline OM::AttributeId CoordAttId, nextAttId, ndxAttId;

  /// Raises for an index other than 0, 1 and 2.
  double GetCoord(int index) const;

  double Coord[3];
  OM::Ref<VECHASH_elem> next;  ///< Further vertices, which only a search by number looks at.
  int ndx;                     ///< The number by which it can be searched for.
};

/// A block of slots. A table adds one when the newest is 80 % full, so vertices never move.
class QELUTILS_API VECHASH_hashhead : public OM::Object {
  KORV_OM_CLASS(VECHASH_hashhead, OM::Object);

 public:
  static constexpr int kSlots = 50107;
  static constexpr int kEmpty = -1;
  static inline OM::AttributeId nextAttId, table_entityAttId, entriesAttId, table_hashcountAttId,
      table_hashvalAttId;

  OM::Ref<VECHASH_hashhead> next;  ///< The next older block.
  void* table_entity[kSlots];      ///< By slot: its vertex, or null.
  int entries;
  int table_hashcount[kSlots];  ///< By hash value: how many slots have it.
  int table_hashval[kSlots];    ///< By slot: the hash value of its vertex, or kEmpty.
};

/// Its members are there to be read; only the functions below change them.
class QELUTILS_API VECHASH_table : public OM::Object {
  KORV_OM_CLASS(VECHASH_table, OM::Object);

 public:
  static constexpr double kDefaultTolerance = 5e-5;
  static inline OM::AttributeId vertex_toleranceAttId, translateAttId, tablesAttId, findheadAttId,
      findprobeAttId, findhashAttId, vfactorAttId, cvalueAttId, cmaskAttId, cmlowAttId, cmhighAttId;

  double vertex_tolerance;
  double translate[3];               ///< Added to a position before it is quantised.
  OM::Ref<VECHASH_hashhead> tables;  ///< The newest block.

  OM::Ref<VECHASH_hashhead> findhead;  ///< The block of the vertex found; null after a miss.
  int findprobe;                       ///< Its slot, or the slot at which an insertion starts.
  int findhash;

  int vfactor;  ///< Integer units to one unit of length; the rest are in integer units.
  int cvalue;   ///< The width of a cell, a power of two.
  int cmask;
  int cmlow;   ///< Below this place in a cell, a position is near the lower border.
  int cmhigh;  ///< Above this one, near the upper.
};

}  // namespace Zanth

/// A new table with a tolerance of 5e-5.
QELUTILS_API Zanth::VECHASH_table* VECHASH_init();
/// A new table with cells of 1/64. It looks 16/65536 across their borders, so under a larger
/// tolerance it misses merges; VECHASH_init_with_parameters does not.
QELUTILS_API Zanth::VECHASH_table* VECHASH_init_with_tolerance(double tolerance);
/// A new table with cells fitted to the tolerance and to a box: minimum x, y, z, then maximum.
QELUTILS_API Zanth::VECHASH_table* VECHASH_init_with_parameters(double tolerance, double* box);

/// Empties the table and deletes its vertices, but not those chained behind them.
QELUTILS_API void VECHASH_reinit(Zanth::VECHASH_table* table);
/// The same, and deletes the table.
QELUTILS_API void VECHASH_term(Zanth::VECHASH_table* table);

/// A new vertex at the origin. It is the caller's until it is inserted.
QELUTILS_API Zanth::VECHASH_elem* VECHASH_create_elem();

/// A stored vertex that is less than the tolerance from `probe` in each coordinate, or null.
QELUTILS_API Zanth::VECHASH_elem* VECHASH_locate_element(Zanth::VECHASH_elem* probe,
                                                         Zanth::VECHASH_table* table);
/// The first vertex, stored or chained behind a stored one, with that number, or null. It looks
/// at every slot.
QELUTILS_API Zanth::VECHASH_elem* VECHASH_locate_by_number(int number, Zanth::VECHASH_table* table);

/// Stores a vertex at the position for which the last lookup missed.
QELUTILS_API void VECHASH_insert(void* elem, Zanth::VECHASH_table* table);
/// Empties the slot that the last lookup found, if it found one. Its vertex is the caller's again.
QELUTILS_API void VECHASH_delete_element(Zanth::VECHASH_table* table);
