// The manager's access to the bookkeeping inside objects and links.
#pragma once

#include <vector>

#include "om/classes.h"

namespace Zanth::OM {

struct Manager {
  // Links (links.cpp).

  /// The attribute that the link from an object to its owner or root object belongs to.
  static const AttributeInfo& ParentAttribute();
  static Object* ParentOf(const Object* object) { return object->m_parent.object(); }
  static void SetParent(Object* object, Object* parent);

  /// Points `link` at `target` without recording that for undo.
  static void Attach(Link& link, Object* holder, const AttributeInfo* attribute, Object* target);
  /// Points one element of a reference attribute at `target`, and records it. Ownership stays.
  static void Relink(Object* holder, const AttributeInfo& attribute, int index, Object* target);
  /// Clears, with recording, every link to or from `object`.
  static void ClearLinksTo(Object* object);
  static void ClearLinksFrom(Object* object);

  /// Calls `visit(holder, attribute)` for each link to `object`; the attribute is null for an entry
  /// of a collection. `visit` must change no link.
  template <class Visit>
  static void ForEachLinkTo(const Object* object, Visit&& visit) {
    for (const Link* link = object->m_incoming; link != nullptr; link = link->m_next) {
      visit(link->m_holder, link->m_attribute);
    }
  }
  static bool HasLinksTo(const Object* object) { return object->m_incoming != nullptr; }
  /// The objects whose parent `object` is, oldest first.
  static std::vector<Object*> ChildrenOf(const Object* object);
  /// Puts objects in the order of their creation, each once.
  static void SortByAge(std::vector<Object*>& objects);

  // Life (objects.cpp, deletion.cpp).

  /// Moves the change count on; everything that changes an object, or may, calls it first.
  static void NoteChange();

  static Object* Create(const ClassInfo& info, int memory_type, void* data);
  /// Gives a new object its attributes' defaults and its arrays their holder.
  static void ApplyDefaults(Object* object, const ClassInfo& info);
  /// Takes an object without links out of the living; an undo brings it back while it is recorded.
  static void Retire(Object* object);
  static bool& BeingDeleted(Object* object) { return object->m_beingDeleted; }
  /// The object whose member a variable array is; null before the object was made whole.
  static Object* HolderOf(const VariableObjectBase& array) { return array.m_holder; }
  static std::uint64_t SerialOf(const Object* object) { return object->m_serial; }

  // Undo (snapshots.cpp).

  /// Whether a change to `object` must enter the undo log.
  static bool RecordsChangesOf(const Object* object);
  static void Snapshot(Object* object);

  // Traversal (objects.cpp).

  static bool TraversalFlag(const Object* object) { return object->m_traversalFlag; }
  static void SetTraversalFlag(Object* object, bool on);
  static std::size_t CountTraversalFlags();
  static void ClearTraversalFlags();

  template <class Stored>
  static std::vector<Stored>& ElementsAt(void* place) {
    return static_cast<VariableObject<Stored>*>(place)->m_elements;
  }

 private:
  class Retired;
  static void Enlist(Object* object);
  static void Delist(Object* object);
  static void Free(Object* object);
};

/// Raises kErrorDeadObject unless a live object is there.
void RequireAlive(const Object* object);

}  // namespace Zanth::OM
