/*
 * Keeps references between objects in both directions: a link points at its target, and the target
 * heads a chain of the links that point at it. Relink is the path for attributes, parents
 * included, and records an undo step before Attach moves the link. Attach, Detach and TakePlaceOf
 * alter the chains under one lock and record no undo themselves. Deletion uses the two Clear
 * methods to cut an object loose.
 */
#include <algorithm>
#include <mutex>

#include "korv/threading.h"

#include "om/collections.h"
#include "om/manager.h"
#include "om/slots.h"
#include "om/undo_log.h"

namespace Zanth::OM {
namespace {

// The links to one object form a chain through the links themselves, and the links of separate
// parts may lie in one chain: that of an object that they share, such as a unit of the system.
// So every change of a chain takes this lock.
constinit System::Threading::SpinLock g_chains;

}  // namespace

Link& Link::operator=(Link&& other) noexcept {
  if (this != &other) {
    Detach();
    TakePlaceOf(other);
  }
  return *this;
}

// m_place is the address of the pointer that leads to this link, either the target's m_incoming or
// the m_next of the link before, so unlinking needs no search. A null m_target marks a link that
// is in no chain.
void Link::Detach() noexcept {
  if (m_target == nullptr) return;
  Manager::NoteChange();
  const std::lock_guard lock(g_chains);
  *m_place = m_next;
  if (m_next != nullptr) m_next->m_place = m_place;
  m_target = nullptr;
}

// Takes over the other link's position, so the order of the chain is kept. This link must be
// detached beforehand, because its own target is overwritten.
void Link::TakePlaceOf(Link& other) noexcept {
  m_target = std::exchange(other.m_target, nullptr);
  if (m_target == nullptr) return;
  m_holder = other.m_holder;
  m_attribute = other.m_attribute;
  const std::lock_guard lock(g_chains);
  m_next = other.m_next;
  m_place = other.m_place;
  *m_place = this;
  if (m_next != nullptr) m_next->m_place = &m_next;
}

// Allocated and never freed, so it stays valid during shutdown. ChildrenOf recognises parent links
// by its address, so there must be just one.
const AttributeInfo& Manager::ParentAttribute() {
  static const AttributeInfo& attribute = *new AttributeInfo{
      .name = "m_parent",
      .type = AttributeType::Reference,
      .place = [](Object* object) -> void* { return &object->m_parent; },
  };
  return attribute;
}

void Manager::SetParent(Object* object, Object* parent) {
  Relink(object, ParentAttribute(), 0, parent);
}

void Manager::Attach(Link& link, Object* holder, const AttributeInfo* attribute, Object* target) {
  NoteChange();
  link.Detach();
  if (target == nullptr) return;
  link.m_target = target;
  link.m_holder = holder;
  link.m_attribute = attribute;
  const std::lock_guard lock(g_chains);
  link.m_place = &target->m_incoming;
  link.m_next = std::exchange(target->m_incoming, &link);
  if (link.m_next != nullptr) link.m_next->m_place = &link.m_next;
}

// Setting the same target again records nothing. The undo step keeps a reference to `attribute`,
// which must outlive it, and checks the index because an array may have shrunk since.
void Manager::Relink(Object* holder, const AttributeInfo& attribute, int index, Object* target) {
  Link& link = Slots(holder, attribute).LinkAt(index);
  if (link.object() == target) return;
  if (RecordsChangesOf(holder)) {
    RecordUndo(
        [holder = WeakPointer(holder), &attribute, index, before = WeakPointer(link.object())] {
          Object* object = holder.get();
          if (object != nullptr && index < Slots(object, attribute).size())
            Relink(object, attribute, index, before.get());
        });
  }
  Attach(link, holder, &attribute, target);
}

// Starts again from the head of the chain each time, since erasing an entry destroys its link. A
// null attribute marks a link that belongs to a set or map.
void Manager::ClearLinksTo(Object* object) {
  while (const Link* link = object->m_incoming) {
    if (link->m_attribute == nullptr) {
      Collections::EraseEntry(link->m_holder, *link);
    } else {
      const int index = Slots(link->m_holder, *link->m_attribute).IndexOf(*link);
      Relink(link->m_holder, *link->m_attribute, index, nullptr);
    }
  }
}

void Manager::ClearLinksFrom(Object* object) {
  ForEachReference(object, [&](const AttributeInfo& attribute, int index, Object*) {
    Relink(object, attribute, index, nullptr);
  });
  if (Collection* collection = Collections::From(object)) Collections::Clear(collection);
  SetParent(object, nullptr);
}

std::vector<Object*> Manager::ChildrenOf(const Object* object) {
  std::vector<Object*> children;
  const AttributeInfo* parent = &ParentAttribute();
  ForEachLinkTo(object, [&](Object* holder, const AttributeInfo* attribute) {
    if (attribute == parent) children.push_back(holder);
  });
  SortByAge(children);
  return children;
}

void Manager::SortByAge(std::vector<Object*>& objects) {
  // A chain of links is newest first unless an undo has rebuilt it, so this seldom has to sort.
  std::ranges::reverse(objects);
  if (!std::ranges::is_sorted(objects, {}, SerialOf)) std::ranges::sort(objects, {}, SerialOf);
  // unique drops only neighbouring repeats, hence the order by serial: a chain of 9, 7, 7, 3
  // becomes 3, 7, 7, 9 and then 3, 7, 9.
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

}  // namespace Zanth::OM
