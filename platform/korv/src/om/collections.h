#pragma once

#include "korv/om/collections.h"

namespace Zanth::OM {

/// The manager's access to the entries of sets and maps.
struct Collections {
  using Key = Collection::Key;

  /// `object` as a set or map; else null.
  static Collection* From(Object* object);
  static const auto& EntriesOf(const Collection* collection) { return collection->m_entries; }
  static void Put(Collection* collection, const Key& key, Object* member) {
    collection->Put(key, member);
  }
  /// Removes the entry that `link` is part of.
  static void EraseEntry(Object* collection, const Link& link);
  /// Empties it without going through what a derived class overrides.
  static void Clear(Collection* collection) { collection->Collection::remove_all(); }
};

}  // namespace Zanth::OM
