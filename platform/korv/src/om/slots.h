#pragma once

#include "om/classes.h"

namespace Zanth::OM {

/// The three forms in which elements are held.
enum class Storage { Bytes, Texts, Links };

Storage StorageOf(AttributeType type);

/// `value` in the form that an element of `type` takes. Raises for a value of another kind.
Value Coerce(AttributeType type, const Value& value);

/// The elements of one member of one object, whatever its type and shape. Nothing here checks an
/// index or records for undo.
class Slots {
 public:
  Slots(const Object* object, const AttributeInfo& attribute)
      : m_attribute(attribute), m_place(attribute.place(const_cast<Object*>(object))) {}

  int size() const;
  Value Get(int index) const;
  /// For every type but references, whose links know their holder.
  void Set(int index, const Value& value) const;
  /// Set, without counting a change: for an object that is not yet enlisted, which nothing can
  /// have seen, and whose enlisting counts one.
  void Initialize(int index, const Value& value) const;
  Link& LinkAt(int index) const { return static_cast<Link*>(data())[index]; }
  int IndexOf(const Link& link) const { return static_cast<int>(&link - &LinkAt(0)); }

  /// For variable arrays. New elements are zero.
  void Insert(int first, int count) const;
  void Erase(int first, int count) const;
  /// Room for `count` elements in all, so that growing to that many moves none. Nothing observable
  /// changes.
  void Reserve(int count) const;

  void* data() const;
  std::size_t size_in_bytes() const { return size() * Stride(); }

 private:
  std::size_t Stride() const;
  template <class Use>
  auto WithVector(Use&& use) const;

  const AttributeInfo& m_attribute;
  void* m_place;
};

/// Calls `visit(attribute, index, target)` for each reference of `object` that is not null.
template <class Visit>
void ForEachReference(const Object* object, Visit&& visit) {
  for (const AttributeInfo* attribute : ClassOf(object).members) {
    if (StorageOf(attribute->type) != Storage::Links) continue;
    const Slots slots(object, *attribute);
    for (int index = 0, size = slots.size(); index < size; ++index) {
      if (Object* target = slots.LinkAt(index).object()) visit(*attribute, index, target);
    }
  }
}

}  // namespace Zanth::OM
