// Sets that hold at most one object per key, where an object's key is made from the values of
// its key-identifier attributes, with or without the part revision.
//
//   auto* parts = ObjectByKeyAttributesHashSetFactory::Object(owner, 16);
//   if (OM::Object* same = parts->insert(part)) use(same);  // one with the same key was there
//   parts->remove(part);  // only the member itself goes, never another of the same key
//
// Two objects have the same key when CompareKeyIdentifierAttributes holds for their tags. A key
// is read when the object enters: change an object's key values only while it is outside. The
// sets are transient objects of the manager, in the group of their owner; they keep a plain set
// by identity beside them, and both roll back with undo.
#pragma once

#include "korv/attr/description.h"
#include "korv/om/attributes.h"
#include "korv/om/collections.h"
#include "qelutils/export.h"

namespace Zanth::DataManagement {

/// What a data-management library adds to the keys of objects that it copies or edits. It
/// offers the interface under the name of this type (korv/library_callbacks.h).
class IPdmCopyOrEditInterface {
 public:
  /// Whether the object is one that the library copies or edits.
  virtual bool AppliesTo(const OM::Object* object) = 0;
  /// Whether the attribute of that description is part of such an object's key.
  virtual bool IsKeyAttribute(const OM::Object* object, const Attr::Desc& desc) = 0;

 protected:
  ~IPdmCopyOrEditInterface() = default;
};

}  // namespace Zanth::DataManagement

namespace Zanth::Attr {

QELUTILS_API extern int ObjectByKeyAttributesHashSetClassId;
QELUTILS_API extern int ObjectByKeyAttributesWithoutRevHashSetClassId;

/// The key takes the key identifiers, the revision "DB_PART_REV" when its control key says so,
/// and what the data-management copy-or-edit interface adds.
class QELUTILS_API ObjectByKeyAttributesHashSet : public OM::HashSet {
  KORV_OM_CLASS(ObjectByKeyAttributesHashSet, OM::HashSet);

 public:
  static inline OM::AttributeId m_setByPointerAttId;

  void cascade_destroy() override;
  /// Answers the member with the same key, and then adds nothing; else adds and answers null.
  OM::Object* insert(OM::Object* object) override;
  /// False, and nothing removed, unless `object` itself is a member.
  bool remove(OM::Object* object) override;
  void remove_all() override;
  /// The comparisons answer 0 when the two objects have the same key.
  int lookup_compare(const void* key, const OM::Object* member) const override;
  int object_compare(const OM::Object* a, const OM::Object* b) const override;
  std::size_t object_hash(const OM::Object* object) const override;
  /// The key is an object; hashed as object_hash hashes it.
  std::size_t key_hash(const void* key) const override;

  void destroy() override { cascade_destroy(); }

 protected:
  void InitObject(const void* owner, int size);
  /// The lower-case text of the key, its values sorted without regard to case and joined by ":".
  UString KeyText(const OM::Object* object, bool withRevision) const;

 private:
  friend struct ObjectByKeyAttributesHashSetFactory;
  friend struct ObjectByKeyAttributesWithoutRevHashSetFactory;
  void implement_destroy();
  void SetSetByPointer(OM::Set* set);

  OM::Ref<OM::Set> m_setByPointer;
};

/// The key takes the key identifiers alone.
class QELUTILS_API ObjectByKeyAttributesWithoutRevHashSet : public ObjectByKeyAttributesHashSet {
  KORV_OM_CLASS(ObjectByKeyAttributesWithoutRevHashSet, ObjectByKeyAttributesHashSet);

 public:
  std::size_t object_hash(const OM::Object* object) const override;
};

struct QELUTILS_API ObjectByKeyAttributesHashSetFactory {
  static ObjectByKeyAttributesHashSet* Object(const void* owner, int size);
};

struct QELUTILS_API ObjectByKeyAttributesWithoutRevHashSetFactory {
  static ObjectByKeyAttributesWithoutRevHashSet* Object(const void* owner, int size);
};

}  // namespace Zanth::Attr
