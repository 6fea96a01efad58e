/*
 * Stores the members of sets and maps as keyed entries, each of them a link in its member's chain
 * of incoming links. Put and Erase record the undo step and call OnEntryAdded and OnEntryRemoved,
 * through which a Set keeps its index by hash in step with the entries. A Set uses rising
 * positions as keys and searches by hash first, then by comparison. The index points at entries
 * and an entry at its own key, so neither may move while stored.
 */
#include "om/collections.h"

#include <algorithm>

#include "korv/error.h"
#include "korv/storage.h"
#include "om/manager.h"
#include "om/object_array.h"
#include "om/undo_log.h"

namespace Zanth::OM {

// The object must not be null. The class is tested first because the static_cast checks nothing.
Collection* Collections::From(Object* object) {
  const bool is_collection = object->IsOfClass(SetClassId) ||
                             object->IsOfClass(OM_int_object_mapClassId) ||
                             object->IsOfClass(OM_string_object_mapClassId);
  return is_collection ? static_cast<Collection*>(object) : nullptr;
}

void Collections::EraseEntry(Object* collection, const Link& link) {
  static_cast<Collection*>(collection)->Erase(*static_cast<const Collection::Entry&>(link).key);
}

std::vector<Object*> Collection::members() const {
  std::vector<Object*> members;
  members.reserve(m_entries.size());
  for (const auto& [key, entry] : m_entries) members.push_back(entry.object());
  return members;
}

// Goes through Erase instead of clearing m_entries at once, so that undo steps are recorded and
// the index stays in step.
void Collection::remove_all() {
  while (!m_entries.empty()) Erase(m_entries.begin()->first);
}

Object* Collection::Get(const Key& key) const {
  const auto found = m_entries.find(key);
  return found != m_entries.end() ? found->second.object() : nullptr;
}

// Never replaces: if the key is taken, the member stored there is returned, and null means that
// the new one was added. With A under key 7, Put(7, B) returns A and leaves it in place.
Object* Collection::Put(const Key& key, Object* member, std::size_t hash) {
  RequireAlive(member);
  const auto [place, added] = m_entries.try_emplace(key);
  Entry& entry = place->second;
  if (!added) return entry.object();
  entry.key = &place->first;
  entry.hash = hash;
  Manager::Attach(entry, this, nullptr, member);
  OnEntryAdded(entry);
  if (Manager::RecordsChangesOf(this)) {
    RecordUndo([self = WeakPointer(this), key] {
      if (Object* collection = self.get()) static_cast<Collection*>(collection)->Erase(key);
    });
  }
  return nullptr;
}

bool Collection::Erase(const Key& key) {
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return false;
  const Entry& entry = found->second;
  if (Manager::RecordsChangesOf(this)) {
    // Recorded before the removal, while the entry can still give its member and hash. Reusing the
    // key returns a set member to its old position.
    RecordUndo(
        [self = WeakPointer(this), key, member = WeakPointer(entry.object()), hash = entry.hash] {
          if (self.get() && member.get())
            static_cast<Collection*>(self.get())->Put(key, member.get(), hash);
        });
  }
  OnEntryRemoved(entry);
  // The caller's key may be the one inside this entry, as in remove_all, so it must not be read
  // after this line.
  m_entries.erase(found);
  return true;
}

void Set::init_object(const Object* owner, int size) {
  constexpr int kLargestHint = 1 << 16;
  OM_init_tagged_object(this, owner);
  // The hint is held between 0 and 65536: -5 reserves nothing and 100000 reserves 65536, though
  // the set can still grow past that.
  m_byHash.reserve(std::clamp(size, 0, kLargestHint));
}

Object* Set::insert(Object* object) {
  RequireAlive(object);
  const std::size_t hash = HashOf(object);
  const Entry* found =
      FindEntry(hash, [&](const Object* member) { return AreEqual(object, member); });
  return found != nullptr ? found->object() : Put({m_nextPosition++}, object, hash);
}

bool Set::remove(Object* object) {
  const Entry* found = FindMember(object);
  return found != nullptr && Erase(*found->key);
}

Object* Set::lookup(const void* key) const {
  const Entry* found =
      FindEntry(std::hash<const void*>()(key), [&](const Object* member) { return member == key; });
  return found != nullptr ? found->object() : nullptr;
}

// Among several matches the lowest key wins, whatever the order of the index: matches at positions
// 5 and 2 give 2. Keys are compared first to spare calls of `matches`.
const Collection::Entry* Set::FindEntry(std::size_t hash,
                                        const std::function<bool(const Object*)>& matches) const {
  const Entry* earliest = nullptr;
  for (auto [at, end] = m_byHash.equal_range(hash); at != end; ++at) {
    const Entry* entry = at->second;
    if ((earliest == nullptr || *entry->key < *earliest->key) && matches(entry->object()))
      earliest = entry;
  }
  return earliest;
}

std::size_t Set::HashOf(const Object* object) const { return std::hash<const void*>()(object); }

const Collection::Entry* Set::FindMember(const Object* object) const {
  if (object == nullptr) return nullptr;
  return FindEntry(HashOf(object), [&](const Object* member) {
    return member == object || AreEqual(object, member);
  });
}

void Set::OnEntryAdded(const Entry& entry) { m_byHash.emplace(entry.hash, &entry); }

// Uses the hash kept in the entry, since the member may hash differently by now, and compares
// addresses because entries can share a hash.
void Set::OnEntryRemoved(const Entry& entry) {
  const auto [first, end] = m_byHash.equal_range(entry.hash);
  m_byHash.erase(
      std::find_if(first, end, [&](const auto& indexed) { return indexed.second == &entry; }));
}

// key_hash must give the key the same value that HashOf gave the member, since the search looks
// under that one hash.
Object* HashSet::lookup(const void* key) const {
  const Entry* found = FindEntry(
      key_hash(key), [&](const Object* member) { return lookup_compare(key, member) == 0; });
  return found != nullptr ? found->object() : nullptr;
}

}  // namespace Zanth::OM

using namespace Zanth;

std::vector<int> OM_int_object_map::keys() const {
  std::vector<int> keys;
  for (const auto& [key, entry] : entries()) keys.push_back(static_cast<int>(key.number));
  return keys;
}

std::vector<UString> OM_string_object_map::keys() const {
  std::vector<UString> keys;
  for (const auto& [key, entry] : entries()) keys.push_back(key.text);
  return keys;
}

OM::HashSet* OM_create_hash_set(const OM::Object* owner, int size) {
  auto* set = OM::Create<OM::HashSet>();
  set->init_object(owner, size);
  return set;
}

OM::HashSet* OM_create_2hash_set(const OM::Object* owner, int size,
                                 const OM::TwoHashSet::Functions& functions, int classId) {
  // The static_cast below is unchecked, so a wrong class is refused before an object is made.
  if (!OM::IsSubClass(classId, OM::TwoHashSetClassId)) {
    ERROR_raise(KORV_HERE, OM::kErrorWrongClass, "%s is no set with hash functions",
                OM_ask_class_name(classId));
  }
  auto* set = static_cast<OM::TwoHashSet*>(OM_create_object(classId));
  set->SetFunctions(functions);
  set->init_object(owner, size);
  return set;
}

OM_int_object_map* OM_create_int_object_map(const OM::Object* owner) {
  auto* map = OM::Create<OM_int_object_map>();
  OM_init_tagged_object(map, owner);
  return map;
}

OM_string_object_map* OM_create_string_object_map(const OM::Object* owner) {
  auto* map = OM::Create<OM_string_object_map>();
  OM_init_tagged_object(map, owner);
  return map;
}

// Walks a copy of the member list, so `visit` may insert or remove members.
void OM_for_all_in_set(const OM::Set* set, const std::function<void(OM::Object*)>& visit) {
  OM::ForEachSurvivor(set->members(), visit);
}

OM::Object** OM_flatten_set(const OM::Set* set, int* count) {
  return OM::HandOut(set->members(), count);
}
