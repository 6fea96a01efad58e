// Reading and writing attributes by their ids, with checks, ownership and undo.
#include "korv/om/attributes.h"

#include <algorithm>

#include "korv/error.h"
#include "om/manager.h"
#include "om/optional_values.h"
#include "om/slots.h"
#include "om/undo_log.h"

namespace Zanth::OM {
namespace {

const AttributeInfo& AttributeOf(const Object* object, const AttributeId& id) {
  RequireAlive(object);
  if (id.info == nullptr)
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "The attribute is not registered");
  if (!object->IsOfClass(id.info->class_id)) OM_check_ptr_class(object, id.info->class_id);
  return *id.info;
}

bool IsOptional(const AttributeInfo& attribute) { return attribute.place == nullptr; }

const AttributeInfo& OptionalAttributeOf(const Object* object, const AttributeId& id) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  if (!IsOptional(attribute))
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "%s is not optional", attribute.name);
  return attribute;
}

void RequireVariableArray(const AttributeInfo& attribute) {
  if (attribute.shape != kVariableArray) {
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "%s is no variable array", attribute.name);
  }
}

void RequireRange(int first, int count, int length) {
  if (first < 0 || first > length) ThrowIndexOutOfRange(first, 0, length);
  if (count < 0 || count > length - first) ThrowIndexOutOfRange(count, 0, length - first);
}

// The elements of an attribute of the object, already checked to be one of its class's.
int ArrayLength(const Object* object, const AttributeInfo& attribute) {
  if (!IsOptional(attribute)) return Slots(object, attribute).size();
  const auto place = OptionalValues::Find(object, attribute);
  return place.node != nullptr ? OM_ask_array_length(place.node, place.array) : 0;
}

// The elements that the attribute has, or would have once its optional value is written.
int NominalLength(const Object* object, const AttributeInfo& attribute) {
  return attribute.shape == kVariableArray ? ArrayLength(object, attribute)
                                           : std::max(attribute.shape, 1);
}

void RequireNoCycle(const Object* owner, const Object* sub) {
  // An object that nothing points at owns nothing, which keeps the building of a long chain linear.
  if (sub != owner && !Manager::HasLinksTo(sub)) return;
  for (const Object* above = owner; above != nullptr; above = Manager::ParentOf(above)) {
    if (above == sub)
      ERROR_raise(KORV_HERE, kErrorOwnershipCycle, "Object &%p would own itself", sub);
  }
}

Value CheckedValue(const Object* object, const AttributeInfo& attribute, const Value& given) {
  Value value = Coerce(attribute.type, given);
  if (StorageOf(attribute.type) == Storage::Links && value.AsObject() != nullptr) {
    RequireAlive(value.AsObject());
    if ((attribute.flags & kOwned) != 0) RequireNoCycle(object, value.AsObject());
  }
  return value;
}

void ReleaseUnlessStillHeld(const Object* owner, Object* sub) {
  if (sub == nullptr || Manager::ParentOf(sub) != owner) return;
  bool held = false;
  Manager::ForEachLinkTo(sub, [&](const Object* holder, const AttributeInfo* attribute) {
    held |= holder == owner && attribute != nullptr && (attribute->flags & kOwned) != 0;
  });
  if (!held) Manager::SetParent(sub, nullptr);
}

void StoreReference(Object* object, const AttributeInfo& attribute, int index, Object* target) {
  Object* before = Slots(object, attribute).LinkAt(index).object();
  Manager::Relink(object, attribute, index, target);
  if ((attribute.flags & kOwned) == 0) return;
  ReleaseUnlessStillHeld(object, before);
  if (target != nullptr) Manager::SetParent(target, object);
}

// Records `undo(slots)`, to run if the array then has at least `needed` elements. It always has,
// unless an undo function has changed the object behind the log's back.
template <class Undo>
void RecordArrayChange(Object* object, const AttributeInfo& attribute, int needed, Undo undo) {
  if (!Manager::RecordsChangesOf(object)) return;
  RecordUndo([holder = WeakPointer(object), &attribute, needed, undo] {
    const Object* changed = holder.get();
    if (changed != nullptr && Slots(changed, attribute).size() >= needed)
      undo(Slots(changed, attribute));
  });
}

void Store(Object* object, const AttributeInfo& attribute, int index, const Value& value) {
  if (StorageOf(attribute.type) == Storage::Links)
    return StoreReference(object, attribute, index, value.AsObject());
  const Slots slots(object, attribute);
  if (attribute.shape == kVariableArray) {
    RecordArrayChange(
        object, attribute, index + 1,
        [index, before = slots.Get(index)](const Slots& array) { array.Set(index, before); });
  } else {
    OM__log(object);
  }
  slots.Set(index, value);
}

void Grow(Object* object, const AttributeInfo& attribute, int first, int count) {
  Slots(object, attribute).Insert(first, count);
  RecordArrayChange(object, attribute, first + count,
                    [first, count](const Slots& array) { array.Erase(first, count); });
}

void Shrink(Object* object, const AttributeInfo& attribute, int first, int count) {
  // Clearing the elements one by one releases the sub-objects and records the old values.
  for (int index = first; index < first + count; ++index) Store(object, attribute, index, {});
  Slots(object, attribute).Erase(first, count);
  RecordArrayChange(object, attribute, first,
                    [first, count](const Slots& array) { array.Insert(first, count); });
}

template <class T>
void SetRun(Object* object, const AttributeId& id, int first, int count, const T* values) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  RequireRange(first, count, NominalLength(object, attribute));
  for (int i = 0; i < count; ++i) CheckedValue(object, attribute, values[i]);
  for (int i = 0; i < count; ++i) SetElement(object, id, first + i, values[i]);
}

}  // namespace

void ThrowIndexOutOfRange(int index, int low, int high) {
  ERROR_raise(KORV_HERE, kErrorIndexOutOfRange, "Index %d is out of range %d..%d", index, low,
              high);
}

Value GetElement(const Object* object, const AttributeId& id, int index) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  const int length = NominalLength(object, attribute);
  if (index < 0 || index >= length) ThrowIndexOutOfRange(index, 0, length);
  if (!IsOptional(attribute)) return Slots(object, attribute).Get(index);
  const auto place = OptionalValues::Find(object, attribute);
  return place.node != nullptr ? GetElement(place.node, place.array, index) : Value();
}

void SetElement(Object* object, const AttributeId& id, int index, const Value& given) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  const int length = NominalLength(object, attribute);
  const bool appends = attribute.shape == kVariableArray && index == length;
  if (index < 0 || (index >= length && !appends)) ThrowIndexOutOfRange(index, 0, length);
  const Value value = CheckedValue(object, attribute, given);
  if (IsOptional(attribute)) {
    const auto place = OptionalValues::FindOrAdd(object, attribute);
    OM_set_array_length(place.node, place.array, length);
    return SetElement(place.node, place.array, index, value);
  }
  if (appends) Grow(object, attribute, length, 1);
  Store(object, attribute, index, value);
}

namespace {

bool Suits(const AttributeInfo& attribute, Detail::ArrayWrite write) {
  using Detail::ArrayWrite;
  const bool reference = StorageOf(attribute.type) == Storage::Links;
  const bool owned = (attribute.flags & kOwned) != 0;
  const bool two_way = (attribute.flags & kTwoWay) != 0;
  switch (write) {
    case ArrayWrite::Text:
      return StorageOf(attribute.type) == Storage::Texts;
    case ArrayWrite::OneWay:
      return reference && !owned && !two_way;
    case ArrayWrite::TwoWay:
      return reference && !owned && two_way;
    case ArrayWrite::SubObject:
      return reference && owned;
  }
  return false;
}

}  // namespace

void Detail::SetArrayElement(const VariableObjectBase& array, const AttributeId* id, int index,
                             const Value& value, ArrayWrite write) {
  Object* holder = Manager::HolderOf(array);
  RequireAlive(holder);
  const AttributeInfo* attribute = id != nullptr ? &AttributeOf(holder, *id) : nullptr;
  if (attribute == nullptr) {
    for (const AttributeInfo* member : ClassOf(holder).members) {
      if (member->place(holder) == &array) attribute = member;
    }
  }
  if (attribute == nullptr || attribute->place == nullptr || attribute->place(holder) != &array ||
      !Suits(*attribute, write)) {
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "The array of &%p cannot be written in that way",
                holder);
  }
  SetElement(holder, {attribute}, index, value);
}

void AppendElement(Object* object, const AttributeId& id, const Value& value) {
  SetElement(object, id, OM_ask_array_length(object, id), value);
}

bool HasOptionalValue(const Object* object, const AttributeId& id) {
  return OptionalValues::Find(object, OptionalAttributeOf(object, id)).node != nullptr;
}

void RemoveOptionalValue(Object* object, const AttributeId& id) {
  OptionalValues::Remove(object, OptionalAttributeOf(object, id));
}

}  // namespace Zanth::OM

using namespace Zanth::OM;

int OM_ask_array_length(const Object* object, const AttributeId& id) {
  return ArrayLength(object, AttributeOf(object, id));
}

void OM_set_array_length(Object* object, const AttributeId& id, int length) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  const int present = ArrayLength(object, attribute);
  if (length < 0) ThrowIndexOutOfRange(length, 0, present);
  if (IsOptional(attribute)) {
    const auto place = OptionalValues::FindOrAdd(object, attribute);
    return OM_set_array_length(place.node, place.array, length);
  }
  RequireVariableArray(attribute);
  if (length > present) Grow(object, attribute, present, length - present);
  if (length < present) Shrink(object, attribute, length, present - length);
}

void OM_reserve_array_length(Object* object, const AttributeId& id, int length) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  RequireVariableArray(attribute);
  // An optional value's array comes into being only when written, so there is nothing to widen.
  if (length > 0 && !IsOptional(attribute)) Slots(object, attribute).Reserve(length);
}

void OM_vset_array_length(Object* object, const AttributeId& id, int length, int mode) {
  Zanth::Error::Always(mode == 0, "the array length is set in the one mode there is");
  OM_set_array_length(object, id, length);
}

void OM_remove_elems(Object* object, const AttributeId& id, int first, int count, int mode,
                     const void* reserved) {
  Zanth::Error::Always(mode == 0 && reserved == nullptr,
                       "the elements are removed in the one mode there is");
  OM_remove_elems(object, id, first, count);
}

void OM_remove_elems(Object* object, const AttributeId& id, int first, int count) {
  const AttributeInfo& attribute = AttributeOf(object, id);
  RequireVariableArray(attribute);
  RequireRange(first, count, ArrayLength(object, attribute));
  if (count == 0) return;
  if (!IsOptional(attribute)) return Shrink(object, attribute, first, count);
  const auto place = OptionalValues::Find(object, attribute);
  OM_remove_elems(place.node, place.array, first, count);
}

void OM_delete_referenced_object(Object* object, const AttributeId& id) {
  OM_delete_object(GetElement(object, id).AsObject());
}

void OM_ask_pointers(const Object* object, const AttributeId& id, int first, int count,
                     Object** pointers) {
  RequireRange(first, count, OM_ask_array_length(object, id));
  for (int i = 0; i < count; ++i) pointers[i] = GetElement(object, id, first + i).AsObject();
}

void OM_set_pointers(Object* object, const AttributeId& id, int first, int count,
                     Object* const* pointers) {
  SetRun(object, id, first, count, pointers);
}

void OM_ask_reals(const Object* object, const AttributeId& id, int first, int count,
                  double* reals) {
  RequireRange(first, count, OM_ask_array_length(object, id));
  for (int i = 0; i < count; ++i) reals[i] = GetElement(object, id, first + i).AsReal();
}

void OM_set_reals(Object* object, const AttributeId& id, int first, int count,
                  const double* reals) {
  SetRun(object, id, first, count, reals);
}

const char* OM_ask_string(const Object* object, const AttributeId& id) {
  return GetElement(object, id).AsText().GetCharsOrNull();
}

int OM_ask_int_elem(const Object* object, const AttributeId& id, int index) {
  return static_cast<int>(GetElement(object, id, index).AsInteger());
}
