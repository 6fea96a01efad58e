/*
 * Implements the attribute service on top of records, lists, handles and depositories. Reads go
 * over the holders, that is the object and then its sources, and either look up one element or
 * walk on from the position that the last value carries. Writes go to the object's own list:
 * SetUserAttribute checks the value against type, description and lock first, while
 * SetUserAttributeBasic stores what it gets. Removals of records go through RemoveRecord, which
 * moves the registered iterators before the record is deleted. The service installs itself when
 * the library is loaded.
 */
#include "attributes/service.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "korv/error.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/root.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Host {
namespace {

using Attr::Desc;
using Value = Attr::Attr;

// The public position type is an opaque pointer that really is the record. It must be turned back
// with FromPosition and holds only as long as the record lives.
Attr::Attribute* AsPosition(AttributeRecord* record) {
  return reinterpret_cast<Attr::Attribute*>(record);
}
AttributeRecord* FromPosition(Attr::Attribute* position) {
  return reinterpret_cast<AttributeRecord*>(position);
}

// The object, then the objects whose attributes it inherits, each once.
std::vector<const OM::MethodicObject*> Holders(const OM::MethodicObject* object, bool basic) {
  std::vector<const OM::MethodicObject*> holders;
  for (const OM::MethodicObject* at = object; at != nullptr; at = at->GetUserAttributeSource()) {
    // Ends a loop of sources: A with source B, whose source is A again, gives A and B.
    if (std::find(holders.begin(), holders.end(), at) != holders.end()) break;
    holders.push_back(at);
    if (basic) break;
  }
  return holders;
}

// The record of one element, of the given kind, on one object.
AttributeRecord* FindRecord(const OM::MethodicObject* object, const UString& title, Attr::Type type,
                            unsigned int index, bool cache) {
  // The cache state must match exactly and handle caches are passed over, but a deleted record can
  // be returned; GetUserAttribute tests for that itself.
  const AttributeList* list = AttributeList::Of(object, false);
  if (list == nullptr) return nullptr;
  for (AttributeRecord* at = list->FirstOfTitle(title); at != nullptr;
       at = at->GetNextSameTitle()) {
    if (at->GetIndex() != index || at->IsHandleCache() || at->IsCache() != cache) continue;
    if (type == Attr::Any || at->GetType() == type) return at;
  }
  return nullptr;
}

// The type plays no part, so a value of another type under the same title and element counts too.
bool HoldsValue(const OM::MethodicObject* object, const UString& title, unsigned int index) {
  const AttributeList* list = AttributeList::Of(object, false);
  if (list == nullptr) return false;
  for (AttributeRecord* at = list->FirstOfTitle(title); at != nullptr;
       at = at->GetNextSameTitle()) {
    if (at->GetIndex() == index && at->IsPlainValue()) return true;
  }
  return false;
}

// What a delivered value says about its place among the holders: shadowed by a closer own
// value, or a cache whose source still holds what it copies.
void Mark(const std::vector<const OM::MethodicObject*>& holders, std::size_t holder,
          const AttributeRecord& record, Value* value) {
  bool overridden = false;
  // Holders closer than this one win: for holder 2, the objects at 0 and 1 are asked. For holder 0
  // the loop does not run.
  for (std::size_t k = 0; k < holder && !overridden; ++k) {
    overridden = HoldsValue(holders[k], record.GetTitle(), record.GetIndex());
  }
  // An object without a source has no closer holder that could shadow its cache, so here its own
  // plain value of the same element does.
  if (record.IsCache() && holder == 0 && !holders.empty() && holders.size() == 1) {
    overridden = overridden || HoldsValue(holders[0], record.GetTitle(), record.GetIndex());
  }
  value->SetOverridden(overridden);
  bool present = false;
  if (record.IsCache()) {
    for (const OM::MethodicObject* source = holders[holder]->GetUserAttributeSource();
         source != nullptr && !present; source = source->GetUserAttributeSource()) {
      present = HoldsValue(source, record.GetTitle(), record.GetIndex());
      if (source == holders[holder]) break;
    }
  }
  value->SetProtoPresent(present);
}

// Type, title, element and states are judged by the record, while alias, category and the
// remaining properties come from the description that governs it.
bool Passes(const Attr::Iterator& it, const AttributeRecord& record, const Desc& desc,
            const Value& value) {
  if (it.GetIncludeOnlyType() != Attr::Any && it.GetIncludeOnlyType() != record.GetType()) {
    return false;
  }
  if (!it.GetIncludeOnlyTitle().empty() &&
      !record.GetTitle().equal_i(it.GetIncludeOnlyTitle().view())) {
    return false;
  }
  if (!it.GetIncludeOnlyTitleAlias().empty() &&
      !desc.GetAlias().equal_i(it.GetIncludeOnlyTitleAlias().view())) {
    return false;
  }
  if (!it.IgnoreCategory() && desc.GetCategory() != it.GetIncludeOnlyCategory()) return false;
  if (it.IncludeOnlyArrayElement() &&
      record.GetIndex() != static_cast<unsigned int>(it.GetIncludeOnlyArrayElementIndex())) {
    return false;
  }
  // Include-all lifts the filters below, but not those above: a wrong type, title, alias, category
  // or element has already been refused.
  if (it.IncludeAll()) return true;
  if (desc.IsHidden() && !it.IncludeAlsoHidden()) return false;
  if (record.IsDeleted() && !it.IncludeAlsoDeleted()) return false;
  // Comes on top of the test before it, so a deleted record has to pass both.
  if (it.IncludeOnlyDeleted() && !record.IsDeleted()) return false;
  if (record.IsHandleCache() && !it.IncludeAlsoHandleCaches()) return false;
  if (it.IncludeOnlyHandleCaches() && !record.IsHandleCache()) return false;
  if (it.IncludeOnlyCaches() && !record.IsCache()) return false;
  if (it.IncludeOnlyNonCaches() && record.IsCache()) return false;
  // Caches and transient attributes do not count as inheritable.
  if (it.IncludeOnlyCanBeInherited() && (record.IsCache() || desc.CreatesTransientAttributes())) {
    return false;
  }
  if (it.IncludeOnlyPdmBased() && !desc.IsPdmBased()) return false;
  if (it.IncludeOnlyNoCopy() && desc.IsCopyAttributeOnObjectCopy()) return false;
  if (it.IgnoreNonZeroArrayElementIndices() && record.GetIndex() != 0) return false;
  if (it.IncludeOnlyArrays() && !desc.IsArray()) return false;
  if (it.IncludeOnlyRequired() && !desc.IsRequired()) return false;
  if (it.IncludeOnlyNonAutoAssignable() && desc.IsAutoAssign()) return false;
  if (value.IsUndefined() && !it.IncludeAlsoUndefined()) return false;
  return true;
}

// Owner, attribute, holder index and record number together form the position from which Walk
// continues.
Value ValueOf(const AttributeRecord& record, const OM::MethodicObject* holder,
              std::size_t holderIndex, int position) {
  Value value = record.ToAttr();
  value.SetOwner(const_cast<OM::MethodicObject*>(holder));
  value.SetAttribute(AsPosition(const_cast<AttributeRecord*>(&record)));
  value.SetRTC(static_cast<int>(holderIndex));
  value.SetRecNo(position);
  return value;
}

}  // namespace

Attr::AttributeChangeResult AttributeService::SetUserAttribute(OM::MethodicObject* object,
                                                               const Desc& desc,
                                                               const Value& value) {
  const UString title = desc.GetTitle().trim();
  if (title.empty())
    ERROR_raise(KORV_HERE, Attr::kErrorNoTitle, "Attempt to set an attribute without a title");
  if (value.GetType() == Attr::Invalid || value.GetType() == Attr::Any) {
    ERROR_raise(KORV_HERE, Attr::kErrorInvalidType, "Invalid attribute type for attribute %s",
                title);
  }
  if (const AttributeList* list = AttributeList::Of(object, false)) {
    for (AttributeRecord* at = list->FirstOfTitle(title); at != nullptr;
         at = at->GetNextSameTitle()) {
      // Caches, handle caches and deleted records of another type do not block the title; a value
      // that the object holds itself does.
      if (at->IsPlainValue() && at->GetType() != value.GetType()) {
        ERROR_raise(KORV_HERE, Attr::kErrorTitleExists, "An attribute %s of another type exists",
                    title);
      }
    }
  }
  Desc governing = desc;
  // A stored description of this title, whatever its type, takes the place of the caller's
  // description and also judges the value.
  if (StoredDescription* stored = FindStored(object, Desc(title, Attr::Any))) {
    stored->GetDesc(&governing);
    bool ok = true;
    int code = 0;
    stored->CheckValue(object, value, &ok, &code);
    if (!ok)
      ERROR_raise(KORV_HERE, code, "The value of attribute %s breaks its description", title);
  }
  // GetDesc has overwritten the copy, so the record gets the caller's trimmed title back.
  governing.SetTitle(title);
  Value stored = value;
  // Giving a value ends the unset state. The copy is needed because `value` belongs to the caller.
  stored.SetUnset(false);
  // A number without a unit type takes that of the governing description; one that brings its own
  // keeps it.
  if (stored.GetType() == Attr::Number && stored.GetUnitType() == nullptr) {
    stored.SetUnitType(governing.GetUnitType());
  }
  AttributeRecord* existing = FindRecord(object, title, value.GetType(), value.GetIndex(), false);
  // Setting a locked attribute to an equal value is allowed, so a repeated set does not raise an
  // error.
  if (existing != nullptr && existing->ToAttr().IsLocked() && !(existing->ToAttr() == value)) {
    ERROR_raise(KORV_HERE, Attr::kErrorLocked, "Attribute %s is locked", title);
  }
  // Has to be worked out before Store, which overwrites what it compares with. Flags are compared
  // on their own, so a change of state alone counts as well.
  const bool changed = existing == nullptr || !(existing->ToAttr() == stored) ||
                       existing->GetFlags() != stored.GetFlags();
  if (existing != nullptr) {
    // Storing in place keeps the record's position and chain, so iterators that stand on it stay
    // valid.
    existing->Store(governing, stored);
  } else {
    AttributeList::Of(object, true)->Add(AttributeRecord::Make(governing, stored));
  }
  return {changed, true};
}

// Does nothing and returns a default result, whatever the arguments.
Attr::AttributeChangeResult AttributeService::AutoAssignUserAttribute(OM::MethodicObject*,
                                                                      const Desc&) {
  return {};
}

void AttributeService::RemoveRecord(AttributeList* list, AttributeRecord* record) {
  // Live iterators that stand on the record step back to what came before it.
  const int position = list->PositionOf(record, -1);
  AttributeRecord* previous = position > 0 ? list->At(position - 1) : nullptr;
  AttributeRecord* previousOfTitle = nullptr;
  for (AttributeRecord* at = list->FirstOfTitle(record->GetTitle()); at != nullptr && at != record;
       at = at->GetNextSameTitle()) {
    previousOfTitle = at;
  }
  for (Attr::BaseIterator* it : m_iterators) {
    // Only an Iterator has a title filter. An iterator that follows a title must step back along
    // the chain, because the record before it in the list may have another title.
    const auto* walker = dynamic_cast<const Attr::Iterator*>(it);
    const bool byTitle = walker != nullptr && !walker->GetIncludeOnlyTitle().empty();
    AttributeRecord* replacement = byTitle ? previousOfTitle : previous;
    if (it->GetPreviousAttribute() == AsPosition(record)) {
      // When the first record goes, the replacement is null, and Walk reads a null attribute as
      // the start of the holder's list.
      it->SetPreviousAttribute(AsPosition(replacement));
      it->SetPrevRecNo(position - 1);
    }
    if (it->GetPriorAttribute() == AsPosition(record)) {
      it->SetPriorAttribute(AsPosition(replacement));
      it->SetPriorRecNo(position - 1);
    }
  }
  list->Remove(record);
}

// `value` is both result and cursor. Without an owner the walk starts at the first holder;
// otherwise it goes on behind the record that the value names. The caller therefore has to pass
// the value of the last call back unchanged.
bool AttributeService::Walk(const OM::MethodicObject* object, const Attr::Iterator* it, Desc* desc,
                            Value* value, bool basic) {
  const std::vector<const OM::MethodicObject*> holders = Holders(object, basic);
  const UString& title = it->GetIncludeOnlyTitle();
  const bool byTitle = !title.empty();
  std::size_t holder = 0;
  AttributeRecord* record = nullptr;
  int position = -1;
  if (value->GetOwner() != nullptr) {
    holder = static_cast<std::size_t>(std::max(0, value->GetRTC()));
    // The holder index is only a hint, since the sources may have changed between two calls. If
    // the owner is now elsewhere among the holders, the walk goes on from there; if it is gone,
    // the walk ends.
    if (holder >= holders.size() || holders[holder] != value->GetOwner()) {
      const auto found = std::find(holders.begin(), holders.end(), value->GetOwner());
      if (found == holders.end()) return false;
      holder = static_cast<std::size_t>(found - holders.begin());
    }
    record = FromPosition(value->GetAttribute());
    position = value->GetRecNo();
  }
  // Each further holder starts from its beginning, so record and position are reset in the step,
  // which the `continue` lines below also pass through.
  for (; holder < holders.size(); ++holder, record = nullptr, position = -1) {
    const AttributeList* list = AttributeList::Of(holders[holder], false);
    if (list == nullptr) continue;
    AttributeRecord* next = nullptr;
    int nextPosition = -1;
    if (byTitle) {
      // The chain gives the next record directly, so a walk by title does not need or update
      // positions.
      next = record == nullptr ? list->FirstOfTitle(title) : record->GetNextSameTitle();
    } else {
      const int at = record == nullptr ? -1 : list->PositionOf(record, position);
      // The record is no longer in this list, so there is no place to go on from, and the walk
      // turns to the next holder.
      if (record != nullptr && at < 0) continue;
      nextPosition = at + 1;
      next = nextPosition < list->size() ? list->At(nextPosition) : nullptr;
    }
    while (next != nullptr) {
      Desc found;
      next->FillDesc(&found);
      Value candidate = ValueOf(*next, holders[holder], holder, nextPosition);
      // The filters judge a value by the description that governs it, as a read in full gives
      // it: the stored one when a depository holds it, else the fields that the record keeps.
      StoredDescription* stored = FindStored(holders[holder], found);
      Desc governing = found;
      if (stored != nullptr) stored->GetDesc(&governing);
      if (Passes(*it, *next, governing, candidate)) {
        // Uses the full row of holders even in a basic walk. The basic row is its beginning, so
        // the holder index fits both.
        Mark(Holders(object, false), holder, *next, &candidate);
        found.SetPopulated(true);
        if (stored != nullptr) {
          if (it->IsGetDescInFull()) {
            found = governing;
            // The stored description serves the whole title, so the element of this record must be
            // put in again.
            found.SetArrayElementIndex(next->GetIndex());
          }
          // Set after the assignment above, which would otherwise overwrite it.
          found.SetDescription(stored);
        }
        *desc = found;
        *value = candidate;
        return true;
      }
      if (byTitle) {
        next = next->GetNextSameTitle();
      } else {
        ++nextPosition;
        next = nextPosition < list->size() ? list->At(nextPosition) : nullptr;
      }
    }
  }
  // Clears the cursor, so a further call with the same value starts a new walk.
  value->SetOwner(nullptr);
  value->SetAttribute(nullptr);
  return false;
}

bool AttributeService::GetNextUserAttribute(const OM::MethodicObject* object,
                                            const Attr::Iterator* it, Desc* desc, Value* value) {
  return Walk(object, it, desc, value, false);
}

bool AttributeService::GetNextUserAttributeBasic(const OM::MethodicObject* object,
                                                 const Attr::Iterator* it, Desc* desc,
                                                 Value* value) {
  return Walk(object, it, desc, value, true);
}

bool AttributeService::HasUserAttribute(const OM::MethodicObject* object, const Attr::Iterator* it,
                                        bool* isCache) {
  Desc desc;
  Value value;
  // A fresh value makes the walk start at the first holder, so one call is enough to know whether
  // something passes. `isCache` is left alone when nothing does.
  if (!Walk(object, it, &desc, &value, it->IsBasicSearch())) return false;
  if (isCache != nullptr) *isCache = value.IsCache();
  return true;
}

// `desc` names the title, type and element to look for and is overwritten on success. When nothing
// is found, `desc` and `value` keep what they had.
bool AttributeService::GetUserAttribute(const OM::MethodicObject* object, Desc* desc, Value* value,
                                        bool inFull, bool basic) {
  if (object == nullptr || desc == nullptr) return false;
  const UString title = desc->GetTitle().trim();
  const std::vector<const OM::MethodicObject*> holders = Holders(object, basic);
  for (std::size_t holder = 0; holder < holders.size(); ++holder) {
    // On one holder the plain value goes before a cache, and both go before those of the next
    // holder.
    for (bool cache : {false, true}) {
      AttributeRecord* record =
          FindRecord(holders[holder], title, desc->GetType(), desc->GetArrayElementIndex(), cache);
      if (record == nullptr || record->IsDeleted()) continue;
      Desc found;
      record->FillDesc(&found);
      found.SetPopulated(true);
      if (StoredDescription* stored = FindStored(holders[holder], found)) {
        if (inFull) stored->GetDesc(&found);
        found.SetDescription(stored);
      }
      *desc = found;
      if (value != nullptr) {
        *value = ValueOf(*record, holders[holder], holder, -1);
        Mark(Holders(object, false), holder, *record, value);
      }
      return true;
    }
  }
  return false;
}

bool AttributeService::GetUserAttributeBasic(const OM::MethodicObject* object, Desc* desc,
                                             Value* value, bool inFull) {
  return GetUserAttribute(object, desc, value, inFull, true);
}

Attr::AttributeChangeResult AttributeService::SetUserAttributeBasic(OM::MethodicObject* object,
                                                                    const Desc& desc,
                                                                    const Value& value) {
  // The list is made even before a record is found, since this call ends with a record in it in
  // either case.
  AttributeList* list = AttributeList::Of(object, true);
  AttributeRecord* record = FromPosition(value.GetAttribute());
  // The position in the value is used only when it belongs to this object and the record is still
  // listed. PositionOf compares the pointer before anything reads through it; otherwise the record
  // is looked up by title, type, element and cache state.
  if (record == nullptr || value.GetOwner() != object ||
      list->PositionOf(record, value.GetRecNo()) < 0) {
    record = FindRecord(object, desc.GetTitle().trim(), value.GetType(), value.GetIndex(),
                        value.IsCache());
  }
  Desc fields = desc;
  // A description that was not filled in must not wipe the stored fields, so those of the record
  // are kept.
  if (record != nullptr && !desc.IsPopulated()) record->FillDesc(&fields);
  fields.SetTitle(desc.GetTitle().trim());
  if (record == nullptr) {
    list->Add(AttributeRecord::Make(fields, value));
    return {true, true};
  }
  // Like in SetUserAttribute, the comparison has to come before Store.
  const bool changed = !(record->ToAttr() == value) || record->GetFlags() != value.GetFlags();
  record->Store(fields, value);
  return {changed, true};
}

bool AttributeService::RemoveUserAttribute(OM::MethodicObject* object, const Desc& desc) {
  AttributeList* list = AttributeList::Of(object, false);
  if (list == nullptr) return false;
  const UString title = desc.GetTitle().trim();
  // Asked once for the title and type, so the records found below are treated alike.
  const bool handled = HasUserAttributeHandle(object, Desc(title, desc.GetType()));
  // Records are collected first because RemoveRecord deletes them and relinks the chain that the
  // loop follows. Caches are not collected and stay.
  std::vector<AttributeRecord*> doomed;
  for (AttributeRecord* at = list->FirstOfTitle(title); at != nullptr;
       at = at->GetNextSameTitle()) {
    if (at->IsPlainValue() && (desc.GetType() == Attr::Any || at->GetType() == desc.GetType())) {
      doomed.push_back(at);
    }
  }
  for (AttributeRecord* record : doomed) {
    if (handled) {
      // A handle still names the attribute: what remains is a handle cache.
      Value rest = record->ToAttr();
      // The record keeps its title and value but stops being a plain value, so HoldsValue no
      // longer counts it.
      rest.SetHandleCache(true);
      record->StoreFlags(rest.GetFlags());
    } else {
      RemoveRecord(list, record);
    }
  }
  return !doomed.empty();
}

bool AttributeService::RemoveUserAttributes(OM::MethodicObject* object,
                                            const Attr::Iterator* filter) {
  AttributeList* list = AttributeList::Of(object, false);
  if (list == nullptr) return false;
  std::vector<AttributeRecord*> doomed;
  Desc desc;
  Value value;
  // The value carries the position from one call to the next. The walk is basic, so records of the
  // sources are not collected, and nothing is deleted until it has ended.
  while (Walk(object, filter, &desc, &value, true)) {
    doomed.push_back(FromPosition(value.GetAttribute()));
  }
  for (AttributeRecord* record : doomed) RemoveRecord(list, record);
  return !doomed.empty();
}

Attr::AttributeChangeResult AttributeService::CacheUserAttributes(
    OM::MethodicObject* object, const OM::MethodicObject* source,
    const Attr::CacheUserAttributesOptions& options, void* /*clientData*/) {
  Attr::AttributeChangeResult result;
  if (object == nullptr || source == nullptr || object == source) return result;
  // Keys of title and element already met. Holders run from near to far, so the closest one wins:
  // when the source and its own source both hold element 0 of a title, the second insert fails and
  // that record is skipped.
  std::unordered_set<UString> copied;
  for (const OM::MethodicObject* holder : Holders(source, options.IncludeOnlyBasic)) {
    const AttributeList* list = AttributeList::Of(holder, false);
    if (list == nullptr) continue;
    for (AttributeRecord* record : list->Records()) {
      // A cache on the source is itself a copy; the plain value is taken from the holder that has
      // it.
      if (record == nullptr || record->IsDeleted() || record->IsCache()) continue;
      if (record->IsHandleCache() && !options.IncludeHandles) continue;
      const UString key =
          UStringFormatter("%s[%u]", AttributeList::Key(record->GetTitle()), record->GetIndex());
      if (!copied.insert(key).second) continue;
      Desc desc;
      record->FillDesc(&desc);
      desc.SetPopulated(true);
      Value cache = record->ToAttr();
      cache.SetCache(true);
      cache.SetOutOfDate(false);
      cache.SetProtoPresent(options.MarkProtoPresent);
      // Unless overridden caches are kept, an element that the object holds itself gets no cache.
      if (!options.KeepOverriddenCaches &&
          HoldsValue(object, record->GetTitle(), record->GetIndex())) {
        continue;
      }
      // The value has no position set, so the object's record is found by title, type, element and
      // cache state. An existing cache is refreshed in place and a plain value is not overwritten.
      result += SetUserAttributeBasic(object, desc, cache);
    }
  }
  if (options.RemoveOutOfDate) {
    if (AttributeList* list = AttributeList::Of(object, false)) {
      std::vector<AttributeRecord*> stale;
      for (AttributeRecord* record : list->Records()) {
        const UString key =
            UStringFormatter("%s[%u]", AttributeList::Key(record->GetTitle()), record->GetIndex());
        // A cache whose title and element did not turn up on the source has lost its origin.
        if (record->IsCache() && !copied.contains(key)) stale.push_back(record);
      }
      for (AttributeRecord* record : stale) RemoveRecord(list, record);
      if (!stale.empty()) result += Attr::AttributeChangeResult(true, false);
    }
  }
  return result;
}

bool AttributeService::SetUserAttributeChangedSinceLoad(OM::MethodicObject* object,
                                                        const Desc& desc, bool changed) {
  const AttributeList* list = object == nullptr ? nullptr : AttributeList::Of(object, false);
  if (list == nullptr) return false;
  bool any = false;
  for (AttributeRecord* at = list->FirstOfTitle(desc.GetTitle()); at != nullptr;
       at = at->GetNextSameTitle()) {
    if (desc.GetType() != Attr::Any && at->GetType() != desc.GetType()) continue;
    // The bit is changed through a value, which keeps the layout of the flags inside Attr. Only
    // the flags are written back, and each element of the title that fits the type gets them.
    Value flags = at->ToAttr();
    flags.SetChangedSinceLoad(changed);
    at->StoreFlags(flags.GetFlags());
    any = true;
  }
  return any;
}

bool AttributeService::SetCachesOutOfDate(OM::MethodicObject* object) {
  const AttributeList* list = object == nullptr ? nullptr : AttributeList::Of(object, false);
  if (list == nullptr) return false;
  // Stays false when the list has no caches, so the result says whether something was marked.
  bool any = false;
  for (AttributeRecord* record : list->Records()) {
    if (!record->IsCache()) continue;
    Value flags = record->ToAttr();
    flags.SetOutOfDate(true);
    record->StoreFlags(flags.GetFlags());
    any = true;
  }
  return any;
}

bool AttributeService::RemoveOutOfDateCaches(OM::MethodicObject* object) {
  AttributeList* list = object == nullptr ? nullptr : AttributeList::Of(object, false);
  // Having nothing to remove counts as success, also for a null object.
  if (list == nullptr) return true;
  std::vector<AttributeRecord*> stale;
  for (AttributeRecord* record : list->Records()) {
    if (record->IsCache() && record->ToAttr().IsOutOfDate()) stale.push_back(record);
  }
  for (AttributeRecord* record : stale) RemoveRecord(list, record);
  return true;
}

bool AttributeService::IsUserAttribute(const OM::MethodicObject* object) {
  const AttributeList* list = object == nullptr ? nullptr : AttributeList::Of(object, false);
  if (list == nullptr) return false;
  const std::vector<AttributeRecord*> records = list->Records();
  // Caches and handle caches count, but deleted records do not. Sources are not asked.
  return std::any_of(records.begin(), records.end(),
                     [](const AttributeRecord* record) { return !record->IsDeleted(); });
}

void AttributeService::SetUserAttributeSource(OM::MethodicObject* object,
                                              OM::MethodicObject* source) {
  // An object cannot be its own source. A null source is passed on to the manager.
  if (object == nullptr || source == object) return;
  OM::SetReferencedObject(object, OM::MethodicObject::m_userAttributeSourceAttId, source);
}

bool AttributeService::GetUserDisplayAttribute(const OM::MethodicObject* object,
                                               const Attr::DisplayAttributeFormatIdEnum& format,
                                               bool inFull, UString* text) {
  Attr::IDescriptionDepositoryVector depositories;
  GetUserAttributeDescriptionDepositories(object, &depositories);
  UString pattern;
  bool found = false;
  for (Attr::IDescriptionDepository* depository : depositories) {
    // The first depository that knows the format decides; later ones are not asked.
    if ((found = depository->GetDisplayAttributeFormat(format.id, &pattern))) break;
  }
  if (!found || text == nullptr) return false;
  // Each "${title}" becomes the text of that attribute of the object.
  constexpr std::string_view kOpen = "${";
  UString shown;
  std::size_t at = 0;
  // With "${A}-x" the opening is at 0 and the brace at 3, so the title is the one character at 2.
  // Its text is added, `at` becomes 4, and the next round finds no opening and adds "-x".
  while (at < pattern.size()) {
    const std::size_t open = pattern.find(kOpen, at);
    const std::size_t close = open == UString::npos ? UString::npos : pattern.find('}', open);
    // Covers both the end of the pattern and an opening without its brace; the rest is then shown
    // as it stands.
    if (close == UString::npos) {
      shown += pattern.view().substr(at);
      break;
    }
    shown += pattern.view().substr(at, open - at);
    const std::size_t title = open + kOpen.size();
    Desc desc(pattern.substr(title, close - title), Attr::Any);
    Value value;
    // A title without a value adds nothing, so its placeholder just disappears.
    if (GetUserAttribute(object, &desc, &value, inFull, false))
      shown += value.GetStringValue().view();
    at = close + 1;
  }
  *text = shown;
  return true;
}

void AttributeService::RegisterIterator(Attr::BaseIterator* iterator) {
  // The pointer is not owned. RemoveRecord calls through it, so an iterator must be unregistered
  // before it is destroyed.
  m_iterators.push_back(iterator);
}

void AttributeService::UnregisterIterator(Attr::BaseIterator* iterator) {
  const auto found = std::find(m_iterators.rbegin(), m_iterators.rend(), iterator);
  // Searches from the back, so the latest registration goes first. A reverse iterator's base lies
  // one behind its element, hence the step: in [a, b, a] the entry at 2 is erased. An unknown
  // iterator changes nothing.
  if (found != m_iterators.rend()) m_iterators.erase(std::next(found).base());
}

bool AttributeService::ConvertToCopy(const OM::MethodicObject* source,
                                     const OM::MethodicObject* target,
                                     const Attr::CopyUserAttributeExpOptions& options, Desc* desc,
                                     Attr::AttrVector* values) {
  const Part::Unit::IRootObject* from = source == nullptr ? nullptr : source->GetUnitRoot();
  const Part::Unit::IRootObject* to = target == nullptr ? nullptr : target->GetUnitRoot();
  // Returns the number unchanged when a unit root or the unit type is missing, or when both sides
  // have the same base system.
  auto rebase = [&](double number, const Part::Unit::Type* type) {
    if (from == nullptr || to == nullptr || type == nullptr ||
        from->GetBaseSystem() == to->GetBaseSystem()) {
      return number;
    }
    return Part::Unit::ConvertFromBaseTypeToBaseType(number,
                                                     Part::Unit::TypeRef(type).GetMeasureRef(),
                                                     from->GetBaseSystem(), to->GetBaseSystem());
  };
  if (values != nullptr) {
    for (Value& value : *values) {
      if (value.GetType() == Attr::Number) {
        // The number is moved first, because this needs the unit type that the source used; the
        // next call may give the value another one.
        value.SetValue(rebase(value.GetDoubleValue(), value.GetUnitType()));
        Attr::ConvertAttrUnits(target, &value);
      }
      // The copy must not point to a record of the source, or a later write or walk would take
      // that for its position.
      value.SetOwner(nullptr);
      value.SetAttribute(nullptr);
      value.SetRTC(0);
      value.SetRecNo(0);
      if (!options.GetPreserveLocksOption()) value.SetLocked(false);
      if (!options.GetPreserveExpressionReferencesOption()) value.SetExpression(nullptr);
    }
  }
  if (desc != nullptr) {
    if (desc->GetType() == Attr::Number && desc->GetUnitType() != nullptr) {
      const Part::Unit::Type* type = desc->GetUnitType();
      // The zero is never read. The value only carries the unit type through the same conversion
      // that the values get, so description and values end with matching types.
      Value moved(0.0);
      moved.SetUnitType(type);
      Attr::ConvertAttrUnits(target, &moved);
      desc->SetUnitType(moved.GetUnitType());
    }
    // The link to the stored description does not go along with the copy.
    desc->SetDescription(nullptr);
  }
  return true;
}

bool AttributeService::MoveAllAttributesOrHandles(OM::MethodicObject* from,
                                                  OM::MethodicObject* to) {
  if (from == nullptr || to == nullptr || from == to) return false;
  bool moved = false;
  // Handles are moved even when the object has no attribute list, and they alone make the result
  // true.
  for (AttributeHandle* handle : AttributeHandle::Of(from)) {
    OM::SetReferencedObject(handle, AttributeHandle::m_ownerAttId, to);
    moved = true;
  }
  AttributeList* list = AttributeList::Of(from, false);
  if (list == nullptr) return moved;
  const std::vector<AttributeRecord*> records = list->Records();
  for (AttributeRecord* record : records) {
    Desc desc;
    record->FillDesc(&desc);
    desc.SetPopulated(true);
    // The basic set skips the checks for locks, types and descriptions, so locked values and
    // caches move too. A record of the same title, type, element and cache state on the target is
    // overwritten.
    SetUserAttributeBasic(to, desc, record->ToAttr());
    // Removed only after its content has been stored on the target, since this deletes the record.
    RemoveRecord(list, record);
    moved = true;
  }
  return moved;
}

bool AttributeService::CleanupCorruptDAttributes(OM::MethodicObject* object) {
  AttributeList* list = object == nullptr ? nullptr : AttributeList::Of(object, false);
  if (list == nullptr) return false;
  std::vector<AttributeRecord*> corrupt;
  for (AttributeRecord* record : list->Records()) {
    const Attr::Type type = record->GetType();
    // The last comparison relies on Date being the highest valid type, so a type added behind it
    // must be let through here.
    if (record->GetTitle().trim().empty() || type == Attr::Invalid || type == Attr::Any ||
        type > Attr::Date) {
      corrupt.push_back(record);
    }
  }
  for (AttributeRecord* record : corrupt) RemoveRecord(list, record);
  return !corrupt.empty();
}

namespace {

// Matches the function type that the collector expects; the result converts to the interface that
// it works with.
Attr::IDescriptionDepositoryBase* ToDepository(OM::Object* object) {
  return DescriptionDepository::FromObject(object);
}

// The service exists as soon as the library is loaded, before any program code runs.
[[maybe_unused]] const bool kInstalled = [] {
  // Nothing here deletes the service, so it is still there while static objects are destroyed at
  // exit.
  static AttributeService* service = new AttributeService();
  Attr::IService::SetServiceInstance(service);
  Attr::TAttributeDescriptionDepositoryCollector::SetObjectToInterfaceFunction(&ToDepository);
  return true;
}();

}  // namespace

}  // namespace Zanth::Host
