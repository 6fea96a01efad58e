/*
 * Turns attribute values into managed records and back, and keeps the records of one object in a
 * list. Store spreads a value and its description over plain fields, and ToAttr and FillDesc put
 * them together again. The list holds two arrays, stored and transient, that share one run of
 * positions. Over both lies a title index, whose entry is the head of a chain linked by element
 * index. Add and Remove keep arrays, index and chains in step, so records have to enter and leave
 * through them.
 */
#include "attributes/records.h"

#include "korv/om/registration.h"

namespace Zanth::Host {
// clang-format off
const OM::ClassRegistrant AttributeRecord::kRegistrant = OM::Register<AttributeRecord>({
    .name = "Zanth::Host::AttributeRecord",
    .parent = "Zanth::OM::SubObject",
    .flags = OM::kSubObject,
    .attributes = {
        OM::Attribute<&AttributeRecord::m_title>("m_title", 1, m_titleAttId),
        OM::Attribute<&AttributeRecord::m_type>("m_type", 2, m_typeAttId),
        OM::Attribute<&AttributeRecord::m_index>("m_index", 3, m_indexAttId),
        OM::Attribute<&AttributeRecord::m_flags>("m_flags", 4, m_flagsAttId),
        OM::Attribute<&AttributeRecord::m_integer>("m_integer", 5, m_integerAttId),
        OM::Attribute<&AttributeRecord::m_real>("m_real", 6, m_realAttId),
        OM::Attribute<&AttributeRecord::m_text>("m_text", 7, m_textAttId),
        OM::Attribute<&AttributeRecord::m_day>("m_day", 8, m_dayAttId),
        OM::Attribute<&AttributeRecord::m_second>("m_second", 9, m_secondAttId),
        OM::Attribute<&AttributeRecord::m_unitType>("m_unitType", 10, m_unitTypeAttId, OM::kTwoWay),
        OM::Attribute<&AttributeRecord::m_expression>("m_expression", 11, m_expressionAttId),
        OM::Attribute<&AttributeRecord::m_reference>("m_reference", 12, m_referenceAttId),
        OM::Attribute<&AttributeRecord::m_descFlags>("m_descFlags", 13, m_descFlagsAttId),
        OM::Attribute<&AttributeRecord::m_array>("m_array", 14, m_arrayAttId),
        OM::Attribute<&AttributeRecord::m_indexFormat>("m_indexFormat", 15, m_indexFormatAttId),
        OM::Attribute<&AttributeRecord::m_category>("m_category", 16, m_categoryAttId),
        OM::Attribute<&AttributeRecord::m_alias>("m_alias", 17, m_aliasAttId),
        OM::Attribute<&AttributeRecord::m_nextSameTitle>("m_nextSameTitle", 18,
                                                          m_nextSameTitleAttId, OM::kTransient),
    },
});

// The index and the transient records are not saved, so after a load the list has just m_records
// to start from.
const OM::ClassRegistrant AttributeList::kRegistrant = OM::Register<AttributeList>({
    .name = "Zanth::Host::AttributeList",
    .parent = "Zanth::OM::SubObject",
    .flags = OM::kSubObject,
    .attributes = {
        OM::Attribute<&AttributeList::m_records>("m_records", 1, m_recordsAttId, OM::kOwned),
        OM::Attribute<&AttributeList::m_index>("m_index", 2, m_indexAttId,
                                               OM::kTransient | OM::kOwned),
        OM::Attribute<&AttributeList::m_transientRecords>("m_transientRecords", 3,
                                                          m_transientRecordsAttId,
                                                          OM::kTransient | OM::kOwned),
    },
});
// clang-format on

AttributeRecord* AttributeRecord::Make(const Attr::Desc& desc, const Attr::Attr& value) {
  auto* record = OM::Create<AttributeRecord>();
  record->Store(desc, value);
  return record;
}

// Part files store a value's flags as they are, so the value's own bits read them.
bool AttributeRecord::IsCache() const { return (m_flags & Attr::Attr::kCache) != 0; }
bool AttributeRecord::IsHandleCache() const { return (m_flags & Attr::Attr::kHandleCache) != 0; }
bool AttributeRecord::IsDeleted() const { return (m_flags & Attr::Attr::kDeleted) != 0; }

// Writes just the value field that the type selects; fields of an earlier type keep their old
// content, which ToAttr then ignores. The title index and the chain are not touched, so a record
// that is already in a list must keep its title, apart from case and outer spaces, and its element
// index.
void AttributeRecord::Store(const Attr::Desc& desc, const Attr::Attr& value) {
  Write(m_title, desc.GetTitle().trim());
  // The type comes from the value, not from the description, because it decides below which field
  // is written.
  Write(m_type, static_cast<int>(value.GetType()));
  Write(m_index, static_cast<int>(value.GetIndex()));
  Write(m_flags, value.GetFlags());
  switch (value.GetType()) {
    case Attr::Boolean:
      Write(m_integer, value.GetBoolValue() ? 1 : 0);
      break;
    case Attr::Integer:
      Write(m_integer, value.GetIntValue());
      break;
    case Attr::Number:
      Write(m_real, value.GetDoubleValue());
      break;
    case Attr::String:
      Write(m_text, value.GetUserStringValue());
      break;
    case Attr::Date:
      CLOCK_date_to_qel_comp(value.GetDateValue(), &m_day, &m_second);
      OM__log(this);
      break;
    default:
      break;
  }
  const auto* unitType = reinterpret_cast<const OM::Object*>(value.GetUnitType());
  // The reference is set only when it differs, which spares the manager a change that changes
  // nothing.
  if (m_unitType.object() != unitType) OM::SetReferencedObject(this, m_unitTypeAttId, unitType);
  if (m_expression.object() != value.GetExpression()) {
    OM::SetReferencedObject(this, m_expressionAttId, value.GetExpression());
  }
  Write(m_reference, value.GetReferenceValue());
  Write(m_descFlags, desc.GetFlags());
  Write(m_array, desc.IsArray());
  Write(m_indexFormat, static_cast<int>(desc.GetArrayIndexFormat()));
  Write(m_category, desc.GetCategory());
  Write(m_alias, desc.GetAlias());
}

// Reads the one field that belongs to the type: for Boolean an integer of 1 gives true and 0 gives
// false, whatever the real and the text hold.
Attr::Attr ValueFromFields(Attr::Type type, long long integer, double real, const UString& text,
                           int day, int second) {
  Attr::Attr value;
  switch (type) {
    case Attr::Null:
      value.SetNull();
      break;
    case Attr::Boolean:
      value.SetValue(integer != 0);
      break;
    case Attr::Integer:
      value.SetValue(static_cast<int>(integer));
      break;
    case Attr::Number:
      value.SetValue(real);
      break;
    case Attr::String:
      value.SetValue(text);
      break;
    case Attr::Date: {
      // Day and second are the pair that Store made from the date; null_date is just the starting
      // content.
      date_s date = null_date;
      CLOCK_qel_comp_to_date(day, second, &date);
      value.SetValue(date);
      break;
    }
    default:
      break;
  }
  return value;
}

Attr::Attr AttributeRecord::ToAttr() const {
  Attr::Attr value =
      ValueFromFields(GetType(), m_integer, m_real, m_text.GetUString(), m_day, m_second);
  // The flags replace those of the fresh value as a whole, so the cache, handle cache and deleted
  // states come back with it.
  value.SetFlags(m_flags);
  value.SetIndex(GetIndex());
  value.SetUnitType(reinterpret_cast<const Part::Unit::Type*>(m_unitType.object()));
  value.SetExpression(m_expression.object());
  value.SetReferenceValue(m_reference.GetUString());
  return value;
}

// The unit type is not filled in here; it travels with the value from ToAttr.
void AttributeRecord::FillDesc(Attr::Desc* desc) const {
  desc->SetTitle(GetTitle());
  desc->SetType(GetType());
  desc->SetFlags(m_descFlags);
  desc->SetArray(m_array);
  desc->SetArrayIndexFormat(static_cast<Attr::ArrayIndexFormat>(m_indexFormat));
  desc->SetCategory(m_category.GetUString());
  desc->SetAlias(m_alias.GetUString());
  // Keeps the element in the description, so that a lookup with this Desc finds the same element
  // again.
  desc->SetArrayElementIndex(GetIndex());
}

AttributeList* AttributeList::Of(const OM::MethodicObject* object, bool create) {
  if (auto* list = OM::Cast<AttributeList>(object->GetUserAttributeList())) return list;
  if (!create) return nullptr;
  auto* list = OM::Create<AttributeList>();
  // Only the creating path changes the object. Callers that pass true for `create` hold a
  // non-const object anyway.
  auto* owner = const_cast<OM::MethodicObject*>(object);
  OM::SetReferencedSubObject(owner, OM::MethodicObject::m_userAttributeListAttId, list);
  return list;
}

// Stored records come first in the numbering: with 5 stored records, the transient one at 2 has
// position 7. The hint is checked before use because a removal shifts the positions behind it.
int AttributeList::PositionOf(const AttributeRecord* record, int hint) const {
  if (hint >= 0 && hint < size() && At(hint) == record) return hint;
  const int stored = m_records.IndexOf(record);
  if (stored >= 0) return stored;
  const int transient = m_transientRecords.IndexOf(record);
  return transient < 0 ? -1 : m_records.size() + transient;
}

std::vector<AttributeRecord*> AttributeList::Records() const {
  std::vector<AttributeRecord*> records(m_records.begin(), m_records.end());
  records.insert(records.end(), m_transientRecords.begin(), m_transientRecords.end());
  return records;
}

// May return null when `create` is false and no record has been added yet.
OM_string_object_map* AttributeList::Index(bool create) {
  if (m_index == nullptr && create) {
    OM_string_object_map* index = OM_create_string_object_map(this);
    OM::SetReferencedSubObject(this, m_indexAttId, index);
  }
  return m_index;
}

AttributeRecord* AttributeList::FirstOfTitle(const UString& title) const {
  if (m_index == nullptr) return nullptr;
  // Key gives the same result on its own output, so callers may pass a raw title or a finished
  // key.
  return OM::Cast<AttributeRecord>(m_index->find(Key(title)));
}

void AttributeList::Add(AttributeRecord* record) {
  Attr::Desc desc;
  record->FillDesc(&desc);
  // The description's flags choose the array. The new record goes to the end of it, while its
  // place in the chain depends on the element index.
  OM::AppendElement(
      this, desc.CreatesTransientAttributes() ? m_transientRecordsAttId : m_recordsAttId, record);
  const UString key = Key(record->GetTitle());
  AttributeRecord* first = FirstOfTitle(key);
  // With elements 2 and 5 in the chain, element 0 becomes the new head, and the index entry has to
  // move to it. An equal index does not replace the head.
  if (first == nullptr || first->GetIndex() > record->GetIndex()) {
    if (first != nullptr) Index(true)->remove(key);
    Index(true)->insert(key, record);
    record->SetNextSameTitle(first);
    return;
  }
  // The chain of a title runs by element index, so that a title's walk gives elements in order.
  AttributeRecord* before = first;
  // Element 3 would stop behind 2 and before 5. The `<=` puts a record behind those with an equal
  // index, such as a value and a cache of the same element.
  while (before->GetNextSameTitle() != nullptr &&
         before->GetNextSameTitle()->GetIndex() <= record->GetIndex()) {
    before = before->GetNextSameTitle();
  }
  record->SetNextSameTitle(before->GetNextSameTitle());
  before->SetNextSameTitle(record);
}

void AttributeList::Remove(AttributeRecord* record) {
  const UString key = Key(record->GetTitle());
  AttributeRecord* first = FirstOfTitle(key);
  if (first == record) {
    Index(true)->remove(key);
    // The next record of the title becomes the head; without one, the title leaves the index.
    if (AttributeRecord* next = record->GetNextSameTitle()) Index(true)->insert(key, next);
  } else {
    for (AttributeRecord* at = first; at != nullptr; at = at->GetNextSameTitle()) {
      if (at->GetNextSameTitle() == record) {
        at->SetNextSameTitle(record->GetNextSameTitle());
        break;
      }
    }
  }
  // The record stands in one of the two arrays, so the search in the other gives -1 and changes
  // nothing.
  const int position = m_records.IndexOf(record);
  if (position >= 0) OM_remove_elems(this, m_recordsAttId, position, 1);
  const int transient = m_transientRecords.IndexOf(record);
  if (transient >= 0) OM_remove_elems(this, m_transientRecordsAttId, transient, 1);
  // Deletion comes last because the steps above still read the record's title and link. The
  // caller's pointer is dead after this.
  OM_delete_object(record);
}

void AttributeList::RebuildIndex() {
  // The old heads must go first, or Add would link records into chains that no longer hold.
  Index(true)->remove_all();
  // The pointers are copied before both arrays are emptied, since Add appends them again. Null
  // entries are dropped on the way.
  const std::vector<AttributeRecord*> records = Records();
  OM_set_array_length(this, m_recordsAttId, 0);
  OM_set_array_length(this, m_transientRecordsAttId, 0);
  for (AttributeRecord* record : records) {
    if (record == nullptr) continue;
    record->SetNextSameTitle(nullptr);
    Add(record);
  }
}

void AttributeList::cascade_post_load() { RebuildIndex(); }

}  // namespace Zanth::Host
