#include "qelutils/attributes/key_sets.h"

#include <algorithm>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/library_callbacks.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/maintenance.h"

namespace Zanth::Attr {
namespace {

constexpr const char* kRevisionTitle = "DB_PART_REV";
// The control-key value that makes the revision part of a key.
constexpr int kRevisionKey = 2;

// The revision takes part when its first access key, or failing that its first required-with
// key, says so.
bool IsKeyRevision(const Desc& desc) {
  if (!desc.GetTitle().equal_i(kRevisionTitle)) return false;
  if (desc.GetAccessKeyCount() > 0 && desc.GetAccessKey(0) == kRevisionKey) return true;
  return desc.GetRequiredWithKeyCount() > 0 && desc.GetRequiredWithKey(0) == kRevisionKey;
}

const OM::Object* AsTagged(const void* key) {
  const auto* object = static_cast<const OM::Object*>(key);
  if (Error::IsChecking()) OM_assert_ptr_class(object, OM::TaggedObjectClassId);
  return object;
}

int Compare(const OM::Object* a, const OM::Object* b) {
  return CompareKeyIdentifierAttributes(OM_ask_object_tag(AsTagged(a)),
                                        OM_ask_object_tag(AsTagged(b)))
             ? 0
             : 1;
}

}  // namespace

ObjectByKeyAttributesHashSet* ObjectByKeyAttributesHashSetFactory::Object(const void* owner,
                                                                          int size) {
  auto* set = OM::Create<ObjectByKeyAttributesHashSet>();
  set->InitObject(owner, size);
  return set;
}

ObjectByKeyAttributesWithoutRevHashSet* ObjectByKeyAttributesWithoutRevHashSetFactory::Object(
    const void* owner, int size) {
  auto* set = OM::Create<ObjectByKeyAttributesWithoutRevHashSet>();
  set->InitObject(owner, size);
  return set;
}

void ObjectByKeyAttributesHashSet::InitObject(const void* owner, int size) {
  const auto* ownerObject = static_cast<const OM::Object*>(owner);
  init_object(ownerObject, size);
  SetSetByPointer(OM_create_hash_set(ownerObject, 0));
}

void ObjectByKeyAttributesHashSet::SetSetByPointer(OM::Set* set) {
  OM::SetReferencedObject(this, m_setByPointerAttId, set);
}

void ObjectByKeyAttributesHashSet::cascade_destroy() {
  implement_destroy();
  HashSet::cascade_destroy();
}

void ObjectByKeyAttributesHashSet::implement_destroy() {
  OM_delete_referenced_object(this, m_setByPointerAttId);
  SetSetByPointer(nullptr);
}

OM::Object* ObjectByKeyAttributesHashSet::insert(OM::Object* object) {
  if (OM::Object* same = HashSet::insert(object)) return same;
  if (OM::Set* byPointer = m_setByPointer.get()) byPointer->insert(object);
  return nullptr;
}

bool ObjectByKeyAttributesHashSet::remove(OM::Object* object) {
  OM::Set* byPointer = m_setByPointer.get();
  if (byPointer == nullptr || !byPointer->contains(object)) return false;
  byPointer->remove(object);
  Error::Always(HashSet::remove(object), "BASE_CLASS::remove(object)");
  return true;
}

void ObjectByKeyAttributesHashSet::remove_all() {
  if (OM::Set* byPointer = m_setByPointer.get()) byPointer->remove_all();
  HashSet::remove_all();
}

int ObjectByKeyAttributesHashSet::lookup_compare(const void* key, const OM::Object* member) const {
  return Compare(static_cast<const OM::Object*>(key), member);
}

int ObjectByKeyAttributesHashSet::object_compare(const OM::Object* a, const OM::Object* b) const {
  return Compare(a, b);
}

std::size_t ObjectByKeyAttributesHashSet::object_hash(const OM::Object* object) const {
  return KeyText(object, true).hash_value();
}

std::size_t ObjectByKeyAttributesHashSet::key_hash(const void* key) const {
  return object_hash(static_cast<const OM::Object*>(key));
}

std::size_t ObjectByKeyAttributesWithoutRevHashSet::object_hash(const OM::Object* object) const {
  return KeyText(object, false).hash_value();
}

UString ObjectByKeyAttributesHashSet::KeyText(const OM::Object* object, bool withRevision) const {
  AsTagged(object);
  auto* copyOrEdit = withRevision ? System::LibraryCallbackRegistrant::GetInterface<
                                        DataManagement::IPdmCopyOrEditInterface>()
                                  : nullptr;
  const bool applies = copyOrEdit != nullptr && copyOrEdit->AppliesTo(object);
  std::vector<UString> values;
  Iterator it;
  it.SetIncludeOnlyPdmBased(true);
  it.SetIncludeAlsoHidden(true);
  // The control keys of the revision are in the stored description.
  it.SetGetDescInFull(true);
  Desc desc;
  Attr value;
  while (it.GetNext(OM_ask_object_tag(object), &desc, &value)) {
    const bool inKey = desc.IsKeyIdentifier() ||
                       (withRevision && (IsKeyRevision(desc) ||
                                         (applies && copyOrEdit->IsKeyAttribute(object, desc))));
    if (inKey) values.push_back(value.GetStringValue());
  }
  std::sort(values.begin(), values.end(), UString::BytewiseComparatorNoCase());
  const UString text = UString::join(values, ":").to_lower();
  if (RDEBUG__enabled && RDEBUG_ask_flag("ProductContentBuilder") == 1) {
    RDEBUG_print_message("object_hash: ID String %s\n", text);
  }
  return text;
}

}  // namespace Zanth::Attr
