// Sets and maps of objects. They are objects themselves, take part in undo and can be derived from.
//
// A collection neither owns its members nor counts as their referencer; a deleted object leaves
// every collection. A map is stored when a stored attribute refers to it, a set never. A collection
// made with an `owner` lies in that object's group and goes with it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "korv/om/object.h"

namespace Zanth::OM {

/// What sets and maps share: members in the order of their keys.
class KORV_API Collection : public MethodicObject {
 public:
  int size() const { return static_cast<int>(m_entries.size()); }
  bool empty() const { return m_entries.empty(); }
  /// A copy, so the collection may change while it is walked.
  std::vector<Object*> members() const;
  virtual void remove_all();

 protected:
  struct Key {
    long long number = 0;
    UString text;
    friend auto operator<=>(const Key&, const Key&) = default;
  };

  struct Entry : Link {
    const Key* key = nullptr;
    std::size_t hash = 0;
  };

  using MethodicObject::MethodicObject;

  const std::map<Key, Entry>& entries() const { return m_entries; }
  Object* Get(const Key& key) const;
  /// Adds an entry unless the key is taken; then answers the member that has it.
  Object* Put(const Key& key, Object* member, std::size_t hash = 0);
  bool Erase(const Key& key);

  /// Tell a derived class of each entry that comes or goes, also through undo.
  virtual void OnEntryAdded(const Entry& /*entry*/) {}
  virtual void OnEntryRemoved(const Entry& /*entry*/) {}

 private:
  friend struct Collections;
  std::map<Key, Entry> m_entries;
};

KORV_API extern int SetClassId;
KORV_API extern int HashSetClassId;
KORV_API extern int TwoHashSetClassId;
KORV_API extern int UnrecordedTwoHashSetClassId;

/// A set of objects by identity, in insertion order.
class KORV_API Set : public Collection {
  KORV_OM_CLASS(Set, Collection);

 public:
  /// `size` is a hint.
  void init_object(const Object* owner, int size);

  /// Answers the equal member that is already there; else adds `object` and answers null.
  virtual Object* insert(Object* object);
  /// Removes the member equal to `object`; false when there is none.
  virtual bool remove(Object* object);
  /// The member that `key` names, or null. In a set by identity the key is the Object*.
  virtual Object* lookup(const void* key) const;
  /// Whether a member equal to `object` is there.
  bool contains(const Object* object) const { return FindMember(object) != nullptr; }

 protected:
  /// The earliest entry with that stored hash whose member passes `matches`.
  const Entry* FindEntry(std::size_t hash, const std::function<bool(const Object*)>& matches) const;
  virtual std::size_t HashOf(const Object* object) const;
  virtual bool AreEqual(const Object* a, const Object* b) const { return a == b; }

 private:
  const Entry* FindMember(const Object* object) const;
  void OnEntryAdded(const Entry& entry) override;
  void OnEntryRemoved(const Entry& entry) override;

  std::unordered_multimap<std::size_t, const Entry*> m_byHash;
  long long m_nextPosition = 0;
};

/// A set whose membership four hooks decide; by default they go by identity. A member's hash is
/// stored when it is inserted, and a comparison runs only between equal hashes.
class KORV_API HashSet : public Set {
  KORV_OM_CLASS(HashSet, Set);

 public:
  Object* lookup(const void* key) const override;

  /// The comparisons answer 0 for equal.
  virtual int lookup_compare(const void* key, const Object* member) const { return key != member; }
  virtual int object_compare(const Object* a, const Object* b) const { return a != b; }
  virtual std::size_t object_hash(const Object* object) const { return Set::HashOf(object); }
  virtual std::size_t key_hash(const void* key) const { return std::hash<const void*>()(key); }

 private:
  std::size_t HashOf(const Object* object) const final { return object_hash(object); }
  bool AreEqual(const Object* a, const Object* b) const final { return object_compare(a, b) == 0; }
};

/// A hash set whose hooks are plain functions.
class KORV_API TwoHashSet : public HashSet {
  KORV_OM_CLASS(TwoHashSet, HashSet);

 public:
  struct Functions {
    int (*lookup_compare)(const void* key, const Object* member);
    int (*object_compare)(const Object* a, const Object* b);
    std::size_t (*key_hash)(const void* key);
    std::size_t (*object_hash)(const Object* object);
  };

  /// Call it once, before the first insertion.
  void SetFunctions(const Functions& functions) { m_functions = functions; }

  int lookup_compare(const void* key, const Object* member) const override {
    return m_functions.lookup_compare(key, member);
  }
  int object_compare(const Object* a, const Object* b) const override {
    return m_functions.object_compare(a, b);
  }
  std::size_t object_hash(const Object* object) const override {
    return m_functions.object_hash(object);
  }
  std::size_t key_hash(const void* key) const override { return m_functions.key_hash(key); }

 private:
  Functions m_functions = {};
};

/// A TwoHashSet that undo leaves alone: its creation, changes and deletion are never recorded, so
/// that an undo cannot free it, or its members, under an owner that lives outside the object
/// manager. Make one with OM_create_2hash_set and UnrecordedTwoHashSetClassId.
class KORV_API UnrecordedTwoHashSet : public TwoHashSet {
  KORV_OM_CLASS(UnrecordedTwoHashSet, TwoHashSet);
};

}  // namespace Zanth::OM

namespace Zanth {

KORV_API extern int OM_int_object_mapClassId;
KORV_API extern int OM_string_object_mapClassId;

/// Objects by integer, in ascending order of the keys.
class KORV_API OM_int_object_map : public OM::Collection {
  KORV_OM_CLASS(OM_int_object_map, OM::Collection);

 public:
  OM::Object* find(int key) const { return Get({key}); }
  /// The first entry under a key wins: answers the object already there, else null.
  OM::Object* insert(int key, OM::Object* object) { return Put({key}, object); }
  bool remove(int key) { return Erase({key}); }
  std::vector<int> keys() const;
};

/// Objects by text, compared and ordered byte for byte.
class KORV_API OM_string_object_map : public OM::Collection {
  KORV_OM_CLASS(OM_string_object_map, OM::Collection);

 public:
  OM::Object* find(const UString& key) const { return Get({0, key}); }
  /// The first entry under a key wins: answers the object already there, else null.
  OM::Object* insert(const UString& key, OM::Object* object) { return Put({0, key}, object); }
  bool remove(const UString& key) { return Erase({0, key}); }
  std::vector<UString> keys() const;
};

}  // namespace Zanth

KORV_API Zanth::OM::HashSet* OM_create_hash_set(const Zanth::OM::Object* owner, int size);
/// `classId` names TwoHashSet or a class derived from it, such as one that is exempt from undo.
KORV_API Zanth::OM::HashSet* OM_create_2hash_set(const Zanth::OM::Object* owner, int size,
                                                 const Zanth::OM::TwoHashSet::Functions& functions,
                                                 int classId = Zanth::OM::TwoHashSetClassId);
KORV_API Zanth::OM_int_object_map* OM_create_int_object_map(
    const Zanth::OM::Object* owner = nullptr);
KORV_API Zanth::OM_string_object_map* OM_create_string_object_map(
    const Zanth::OM::Object* owner = nullptr);

inline Zanth::OM::Object* OM_lookup_in_set(const Zanth::OM::Set* set, const void* key) {
  return set->lookup(key);
}
/// Visits the members as they were at the call, but for those deleted meanwhile.
KORV_API void OM_for_all_in_set(const Zanth::OM::Set* set,
                                const std::function<void(Zanth::OM::Object*)>& visit);
/// The members in a new array that the caller frees with SM_free; null when there are none.
KORV_API Zanth::OM::Object** OM_flatten_set(const Zanth::OM::Set* set, int* count);
