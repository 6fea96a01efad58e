/*
 * Keeps attribute descriptions as storable objects and gathers them in a depository that finds
 * them by title or alias. Store flattens a description into arrays of texts, numbers and reals,
 * and GetDesc reads them back in the same order, so the two must change together and a new field
 * goes at the end of its array. The depository owns its descriptions through m_descriptions; the
 * buckets and alias maps only point at them and are transient. Create and Delete keep list and
 * table in step, and after a load RebuildTable makes the table again from the list.
 */
#include "attributes/depository.h"

#include <algorithm>
#include <cmath>

#include "attributes/records.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "qelutils/attributes/depository_collector.h"

namespace Zanth::Host {
namespace {

// A Desc flattened into three arrays, in a fixed order, so that the class has few attributes
// and a description of any size is stored whole.
struct Flat {
  std::vector<UString> texts;
  std::vector<long long> numbers;
  std::vector<double> reals;

  // Whatever its type, a value takes four numbers, one real and one text, so Reader::Value can
  // step over it without knowing the type first. Slots that the type does not use are filled as
  // well.
  void Put(const Attr::Attr& value) {
    numbers.push_back(value.GetType());
    // A Boolean shares the slot of the integer, so true is stored as 1.
    numbers.push_back(value.GetType() == Attr::Boolean ? value.GetBoolValue()
                                                       : value.GetIntValue());
    int day = 0, second = 0;
    CLOCK_date_to_qel_comp(value.GetDateValue(), &day, &second);
    numbers.push_back(day);
    numbers.push_back(second);
    reals.push_back(value.GetDoubleValue());
    texts.push_back(value.GetUserStringValue());
  }
};

// Reads the three arrays back, each with its own position. Past the end of an array it gives an
// empty text or 0 instead of failing, which is how a description stored with fewer fields still
// loads.
struct Reader {
  const OM::Utf8StringVla& texts;
  const OM::Vla<long long>& numbers;
  const OM::Vla<double>& reals;
  int text = 0, number = 0, real = 0;

  UString Text() { return text < texts.size() ? texts[text++].GetUString() : UString(); }
  long long Number() { return number < numbers.size() ? numbers[number++] : 0; }
  double Real() { return real < reals.size() ? reals[real++] : 0; }
  /// A count of entries that follow, never more than the numbers left, so that a damaged file
  /// cannot ask for a huge list or a loop without end.
  std::size_t Count() {
    // Number() has already stepped past the count when the rest is measured. With 12 numbers left,
    // a count of 1000 becomes 12 and a count of -5 becomes 0.
    const long long count = Number();
    return static_cast<std::size_t>(
        std::clamp(count, 0LL, static_cast<long long>(numbers.size() - number)));
  }
  std::vector<int> Numbers() {
    std::vector<int> list(Count());
    for (int& each : list) each = static_cast<int>(Number());
    return list;
  }
  Attr::Attr Value() {
    // The fields go into locals first because the order in which function arguments are evaluated
    // is not fixed, and here the order of the reads decides which field gets which number.
    const auto type = static_cast<Attr::Type>(Number());
    const long long integer = Number();
    const int day = static_cast<int>(Number());
    const int second = static_cast<int>(Number());
    const double number = Real();
    const UString string = Text();
    return ValueFromFields(type, integer, number, string, day, second);
  }
};

template <class Stored, class Value>
void WriteArray(OM::Object* object, const OM::AttributeId& id, const std::vector<Value>& values) {
  // The length comes first, so that the elements set below lie within the array and a shorter list
  // leaves no old entries behind.
  OM_set_array_length(object, id, static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    OM::SetElement(object, id, static_cast<int>(i), Stored(values[i]));
  }
}

// A strict order within one type. Only the type of a is looked at, so b must have the same one.
// For types without a case here nothing comes before anything, and limits on them refuse no value.
bool Before(const Attr::Attr& a, const Attr::Attr& b) {
  switch (a.GetType()) {
    case Attr::Integer:
      return a.GetIntValue() < b.GetIntValue();
    case Attr::Number:
      return a.GetDoubleValue() < b.GetDoubleValue();
    case Attr::String:
      return a.GetUserStringValue().collate(b.GetUserStringValue().view()) < 0;
    case Attr::Date:
      return a.GetDateValue() < b.GetDateValue();
    default:
      return false;
  }
}

}  // namespace

// clang-format off
const OM::ClassRegistrant StoredDescription::kRegistrant = OM::Register<StoredDescription>({
    .name = "Zanth::Host::StoredDescription",
    .parent = "Zanth::OM::SubObject",
    .flags = OM::kSubObject,
    .attributes = {
        OM::Attribute<&StoredDescription::m_title>("m_title", 1, m_titleAttId),
        OM::Attribute<&StoredDescription::m_type>("m_type", 2, m_typeAttId),
        OM::Attribute<&StoredDescription::m_texts>("m_texts", 3, m_textsAttId),
        OM::Attribute<&StoredDescription::m_numbers>("m_numbers", 4, m_numbersAttId),
        OM::Attribute<&StoredDescription::m_reals>("m_reals", 5, m_realsAttId),
        OM::Attribute<&StoredDescription::m_unitType>("m_unitType", 6, m_unitTypeAttId, OM::kTwoWay),
        OM::Attribute<&StoredDescription::m_next>("m_next", 7, m_nextAttId,
                                                  OM::kTwoWay | OM::kTransient),
    },
});

// m_descriptions owns the descriptions, while m_buckets refers to the same objects without owning
// them, so taking one out of the table does not end its life.
const OM::ClassRegistrant DescriptionDepository::kRegistrant = OM::Register<DescriptionDepository>({
    .name = "Zanth::Host::DescriptionDepository",
    .parent = "Zanth::OM::TaggedObject",
    .attributes = {
        OM::Attribute<&DescriptionDepository::m_name>("m_name", 1, m_nameAttId),
        OM::Attribute<&DescriptionDepository::m_unitsContext>("m_unitsContext", 2,
                                                              m_unitsContextAttId),
        OM::Attribute<&DescriptionDepository::m_flags>("m_flags", 3, m_flagsAttId),
        OM::Attribute<&DescriptionDepository::m_behaviorKeys>("m_behaviorKeys", 4,
                                                              m_behaviorKeysAttId),
        OM::Attribute<&DescriptionDepository::m_formatIds>("m_formatIds", 5, m_formatIdsAttId),
        OM::Attribute<&DescriptionDepository::m_formatTexts>("m_formatTexts", 6,
                                                             m_formatTextsAttId),
        OM::Attribute<&DescriptionDepository::m_descriptions>("m_descriptions", 7,
                                                              m_descriptionsAttId, OM::kOwned),
        OM::Attribute<&DescriptionDepository::m_buckets>("m_buckets", 8, m_bucketsAttId,
                                                         OM::kTransient),
        OM::Attribute<&DescriptionDepository::m_count>("m_count", 9, m_countAttId, OM::kTransient),
        OM::Attribute<&DescriptionDepository::m_aliasMap>("m_aliasMap", 10, m_aliasMapAttId,
                                                          OM::kTransient | OM::kOwned),
        OM::Attribute<&DescriptionDepository::m_localizedAliasMap>(
            "m_localizedAliasMap", 11, m_localizedAliasMapAttId, OM::kTransient | OM::kOwned),
    },
});
// clang-format on

StoredDescription* StoredDescription::Make(const Attr::Desc& desc) {
  auto* stored = OM::Create<StoredDescription>();
  // Title and type live outside the arrays and are written only here; Store leaves them alone. A
  // title " Mass " is kept as "Mass".
  stored->Write(stored->m_title, desc.GetTitle().trim());
  stored->Write(stored->m_type, static_cast<int>(desc.GetType()));
  stored->Store(desc);
  return stored;
}

// Replaces all three arrays. The fixed part is 8 texts and 5 numbers, then three values, which
// makes 11 texts, 17 numbers and 3 reals before the value list. With no list items, hierarchy or
// keys the whole comes to 12 texts, 22 numbers and 3 reals.
void StoredDescription::Store(const Attr::Desc& desc) {
  Flat flat;
  flat.texts = {desc.GetAlias(),
                desc.GetLocalizedAlias(),
                desc.GetCategory(),
                desc.GetCategoryAlias(),
                desc.GetCategoryLocalizedAlias(),
                desc.GetProxyAttributeForLocking(),
                desc.GetAccessClassName(),
                desc.GetILovDependee().title};
  flat.numbers = {desc.GetFlags(), desc.IsArray(), desc.GetArrayIndexFormat(),
                  desc.GetMaxArraySize(), desc.GetILovDependee().type};
  flat.Put(desc.GetDefaultValue());
  flat.Put(desc.GetLowerLimit());
  flat.Put(desc.GetUpperLimit());
  // GetDesc reads as many items as this number says, so it must match the loop below. An item adds
  // four numbers, one real and three texts.
  flat.numbers.push_back(desc.GetValueListSize());
  for (const Attr::ValueListItem& item : desc.GetValueList()) {
    flat.Put(item.value);
    flat.texts.push_back(item.alias);
    flat.texts.push_back(item.localizedAlias);
  }
  flat.numbers.push_back(static_cast<long long>(desc.GetILovHierarchy().size()));
  for (const auto& [parent, indices] : desc.GetILovHierarchy()) {
    // A parent 2 with the indices 0 and 3 is written as 2, 2, 0, 3: the parent, the count, then
    // the indices.
    flat.numbers.push_back(parent);
    flat.numbers.push_back(static_cast<long long>(indices.size()));
    flat.numbers.insert(flat.numbers.end(), indices.begin(), indices.end());
  }
  // The control keys came last into the layout; a description stored before reads none.
  for (const std::vector<int>* keys : {&desc.GetAccessKeys(), &desc.GetRequiredWithKeys()}) {
    flat.numbers.push_back(static_cast<long long>(keys->size()));
    flat.numbers.insert(flat.numbers.end(), keys->begin(), keys->end());
  }
  // The dialog marks came later still.
  flat.texts.push_back(desc.GetUIComponent());
  flat.numbers.push_back(desc.GetPrimaryDialogOrder());
  WriteArray<UString>(this, m_textsAttId, flat.texts);
  WriteArray<long long>(this, m_numbersAttId, flat.numbers);
  WriteArray<double>(this, m_realsAttId, flat.reals);
  // The unit type is kept as a reference to a plain object, outside the arrays; GetDesc casts it
  // back the same way.
  const auto* unitType = reinterpret_cast<const OM::Object*>(desc.GetUnitType());
  if (m_unitType.object() != unitType) OM::SetReferencedObject(this, m_unitTypeAttId, unitType);
}

// Mirrors Store field by field. Since each array has its own position, only the order within one
// array counts: texts and numbers may be read in any mixture.
void StoredDescription::GetDesc(Attr::Desc* desc) const {
  Reader in{m_texts, m_numbers, m_reals};
  Attr::Desc full(GetTitle(), GetType());
  full.SetAlias(in.Text());
  full.SetLocalizedAlias(in.Text());
  full.SetCategory(in.Text());
  full.SetCategoryAlias(in.Text());
  full.SetCategoryLocalizedAlias(in.Text());
  full.SetProxyAttributeForLocking(in.Text());
  full.SetAccessClassName(in.Text());
  // The dependee's title is the eighth text and is read now; its type is the fifth number and has
  // to wait until the four before it are read.
  Attr::TitleTypePair dependee{in.Text(), Attr::Invalid};
  full.SetFlags(static_cast<std::uint32_t>(in.Number()));
  full.SetArray(in.Number() != 0);
  full.SetArrayIndexFormat(static_cast<Attr::ArrayIndexFormat>(in.Number()));
  full.SetMaxArraySize(static_cast<int>(in.Number()));
  dependee.type = static_cast<Attr::Type>(in.Number());
  full.SetILovDependee(dependee);
  full.SetDefaultValue(in.Value());
  full.SetLowerLimit(in.Value());
  full.SetUpperLimit(in.Value());
  const std::size_t items = in.Count();
  for (std::size_t i = 0; i < items; ++i) {
    const Attr::Attr value = in.Value();
    // Read into a local so that the alias is surely taken before the localized alias, which is
    // read within the call below.
    const UString alias = in.Text();
    full.AddValueListItem(value, alias, in.Text());
  }
  const std::size_t parents = in.Count();
  for (std::size_t i = 0; i < parents; ++i) {
    const int parent = static_cast<int>(in.Number());
    full.SetILovHierarchy(parent, in.Numbers());
  }
  // An older description has no numbers left here: Count gives 0 and the lists stay empty, just as
  // the dialog marks below become an empty text and 0.
  full.SetAccessKeys(in.Numbers());
  full.SetRequiredWithKeys(in.Numbers());
  full.SetUIComponent(in.Text());
  full.SetPrimaryDialogOrder(static_cast<int>(in.Number()));
  full.SetUnitType(reinterpret_cast<const Part::Unit::Type*>(m_unitType.object()));
  full.SetPopulated(true);
  full.SetPopulatedInFull(true);
  // The description handed out points back to this object, so the pointer is good only while this
  // object lives.
  full.SetDescription(const_cast<StoredDescription*>(this));
  *desc = full;
}

Attr::IDescriptionDepository* StoredDescription::GetDescriptionDepository() const {
  // A description holds no pointer to its depository but finds it as its top object, so it has to
  // be in the depository's list before this can answer.
  return DescriptionDepository::FromObject(OM_ask_top_object(this));
}

// Links the descriptions of one bucket into a chain whose head is in m_buckets; null ends the
// chain.
void StoredDescription::SetNextDescription(const Attr::IDescription* next) {
  const OM::Object* target = next == nullptr ? nullptr : next->GetBaseOMObject();
  if (m_next.object() != target) OM::SetReferencedObject(this, m_nextAttId, target);
}

// Writes ok and errorCode only when it refuses the value, so the caller must set them beforehand.
// A value of another type than the description's is not judged here.
void StoredDescription::CheckValue(const OM::MethodicObject* /*object*/, const Attr::Attr& value,
                                   bool* ok, int* errorCode) const {
  Attr::Desc desc;
  GetDesc(&desc);
  if (!desc.HasEnforcedConstraints() || value.GetType() != desc.GetType()) return;
  // Before is strict, and the upper limit is tested with the arguments swapped, so both limits are
  // themselves allowed: with the limits 1 and 5, the integers 1 and 5 pass while 0 and 6 are
  // refused.
  const bool below = desc.HasLowerLimit() && Before(value, desc.GetLowerLimit());
  const bool above = desc.HasUpperLimit() && Before(desc.GetUpperLimit(), value);
  if (below || above) {
    *ok = false;
    *errorCode = Attr::kErrorOutOfLimits;
    // A value outside the limits is reported as such, even if it is missing from the list too.
    return;
  }
  // An empty value list restricts nothing.
  if (desc.GetValueListSize() > 0 && desc.GetValueListIndexFromAttr(value) < 0) {
    *ok = false;
    *errorCode = Attr::kErrorNotInList;
  }
}

DescriptionDepository* DescriptionDepository::FromObject(OM::Object* object) {
  return OM::Cast<DescriptionDepository>(object);
}

// The units context decides who keeps the depository: the part it belongs to or, if there is none,
// a root object of its own.
DescriptionDepository* DescriptionDepository::Make(const UString& name, OM::Object* unitsContext,
                                                   bool pdmBased) {
  auto* depository = OM::Create<DescriptionDepository>();
  depository->Write(depository->m_name, name);
  depository->SetFlag(kPdmBased, pdmBased);
  OM::SetReferencedObject(depository, m_unitsContextAttId, unitsContext);
  if (PART_part* part = PART_ask_part_of_object(unitsContext)) {
    part->Hold(depository);
  } else {
    OM_create_standalone_root_object(depository, "UserAttributeDepository");
    // With no part to lead to it, the depository is listed with the collector instead.
    Attr::TAttributeDescriptionDepositoryCollector::AddDescriptionDepository(depository);
  }
  return depository;
}

// The same question that Make asks of the units context, asked of the depository itself.
bool DescriptionDepository::IsTransient() const { return PART_ask_part_of_object(this) == nullptr; }

StoredDescription* DescriptionDepository::Create(const Attr::Desc& desc) {
  StoredDescription* stored = StoredDescription::Make(desc);
  // The list comes first: it gives the description its owner, and it is what RebuildTable reads
  // after a load.
  OM::AppendElement(this, m_descriptionsAttId, stored);
  AddUserAttributeDescription(stored);
  return stored;
}

// Takes the description out of the table, then out of the list, and deletes it last, so that
// neither refers to a deleted object. If no stored description is found, it returns false and
// changes nothing.
bool DescriptionDepository::Delete(const Attr::Desc& desc) {
  auto* stored = dynamic_cast<StoredDescription*>(GetUserAttributeDescription(desc));
  if (stored == nullptr || !RemoveUserAttributeDescription(desc)) return false;
  const int position = m_descriptions.IndexOf(stored);
  if (position >= 0) OM_remove_elems(this, m_descriptionsAttId, position, 1);
  OM_delete_object(stored);
  return true;
}

Attr::IDescription* DescriptionDepository::GetDescriptionElem(int bucket) const {
  // A bucket outside the table reads like an empty one, which also covers a table that has no size
  // yet.
  if (bucket < 0 || bucket >= m_buckets.size()) return nullptr;
  return m_buckets[bucket];
}

void DescriptionDepository::SetDescriptionElem(int bucket, const Attr::IDescription* head) {
  // Unlike in the getter, the range is not checked here; the caller keeps bucket within the size
  // set by SetDescriptionTableSize.
  OM::SetElement(this, m_bucketsAttId, bucket, head == nullptr ? nullptr : head->GetBaseOMObject());
}

void DescriptionDepository::SetDescriptionTableSize(int size) {
  // Changes only the length. Descriptions already in the table are not moved to other buckets
  // here.
  OM_set_array_length(this, m_bucketsAttId, size);
}

// Makes the map at its first use; until then the reference is null, which readers must allow for.
// The map and id must name the same attribute: the reference is read again after the call has set
// it.
OM_string_object_map* DescriptionDepository::Map(OM::Ref<OM_string_object_map>& map,
                                                 const OM::AttributeId& id) {
  if (map == nullptr) OM::SetReferencedSubObject(this, id, OM_create_string_object_map(this));
  return map;
}

void DescriptionDepository::AddDescriptionToAliasMap(const Attr::IDescription* description) {
  Attr::Desc desc;
  description->GetDesc(&desc);
  // A missing alias is not entered; otherwise all descriptions without one would clash under the
  // same key.
  if (desc.GetAlias().empty()) return;
  // A result other than null means that the key was taken. "Weight" and "WEIGHT" share the key
  // "WEIGHT", so adding the second raises the flag, and GetTitlesFromAlias then walks the list
  // instead of asking the maps.
  if (Map(m_aliasMap, m_aliasMapAttId)
          ->insert(desc.GetAlias().to_upper(),
                   const_cast<OM::MethodicObject*>(description->GetBaseOMObject())) != nullptr) {
    SetHasDuplicateTitleAliases(true);
  }
}

// The key is worked out from the alias as stored now, so a description must leave the map before
// Store gives it another alias, or its old entry stays behind.
void DescriptionDepository::RemoveDescriptionFromAliasMap(const Attr::IDescription* description) {
  Attr::Desc desc;
  description->GetDesc(&desc);
  OM_string_object_map* map = Map(m_aliasMap, m_aliasMapAttId);
  const UString key = desc.GetAlias().to_upper();
  // Another description with the same alias may hold the key; its entry must stay.
  if (map->find(key) == description->GetBaseOMObject()) map->remove(key);
}

void DescriptionDepository::AddDescriptionToLocalizedAliasMap(
    const Attr::IDescription* description) {
  Attr::Desc desc;
  description->GetDesc(&desc);
  if (desc.GetLocalizedAlias().empty()) return;
  Map(m_localizedAliasMap, m_localizedAliasMapAttId)
      ->insert(desc.GetLocalizedAlias().to_upper(),
               const_cast<OM::MethodicObject*>(description->GetBaseOMObject()));
}

void DescriptionDepository::RemoveDescriptionFromLocalizedAliasMap(
    const Attr::IDescription* description) {
  Attr::Desc desc;
  description->GetDesc(&desc);
  OM_string_object_map* map = Map(m_localizedAliasMap, m_localizedAliasMapAttId);
  const UString key = desc.GetLocalizedAlias().to_upper();
  // As in the alias map, only an entry that points at this very description is removed.
  if (map->find(key) == description->GetBaseOMObject()) map->remove(key);
}

// Returns the number of matches, with titles found by alias in titles and those found by localized
// alias in second. Either list may be null if only the number is wanted.
int DescriptionDepository::GetTitlesFromAlias(const UString& alias, std::vector<UString>* titles,
                                              std::vector<UString>* second) const {
  // The maps are keyed in upper case, so " weight " is looked up as "WEIGHT". A text of blanks
  // alone matches nothing.
  const UString key = alias.trim().to_upper();
  if (key.empty()) return 0;
  int count = 0;
  auto take = [&](const OM::Ref<OM_string_object_map>& map, std::vector<UString>* into) {
    // A map that was never made has no entries.
    if (map == nullptr) return;
    if (auto* found = OM::Cast<StoredDescription>(map->find(key))) {
      if (into != nullptr) into->push_back(found->GetTitle());
      // The maps are counted separately: a description whose alias and localized alias are both
      // "Mass" counts as 2, with its title once in each list.
      ++count;
    }
  };
  // With duplicates allowed an alias may name several titles; the maps keep one, so walk.
  if (HasDuplicateTitleAliases()) {
    for (StoredDescription* stored : m_descriptions) {
      Attr::Desc desc;
      stored->GetDesc(&desc);
      if (desc.GetAlias().to_upper() == key) {
        if (titles != nullptr) titles->push_back(desc.GetTitle());
        ++count;
      }
    }
    return count;
  }
  take(m_aliasMap, titles);
  take(m_localizedAliasMap, second);
  return count;
}

void DescriptionDepository::SetHasBehaviorCustomization(Attr::BehaviorCustomizationKey key) {
  // The test keeps a key from being listed twice.
  if (!HasBehaviorCustomization(key)) OM::AppendElement(this, m_behaviorKeysAttId, key);
}

bool DescriptionDepository::HasBehaviorCustomization(Attr::BehaviorCustomizationKey key) const {
  return m_behaviorKeys.IndexOf(static_cast<int>(key)) >= 0;
}

// A loaded customisation is kept as its key, negated.
void DescriptionDepository::SetHasLoadedBehaviorCustomization(Attr::BehaviorCustomizationKey key) {
  // One list serves both marks. Key 3 is kept as 3 and its loaded mark as -4; the extra 1 sets key
  // 0 (0 and -1) apart. This needs keys that are not negative.
  if (!HasLoadedBehaviorCustomization(key)) OM::AppendElement(this, m_behaviorKeysAttId, -key - 1);
}

bool DescriptionDepository::HasLoadedBehaviorCustomization(
    Attr::BehaviorCustomizationKey key) const {
  return m_behaviorKeys.IndexOf(-static_cast<int>(key) - 1) >= 0;
}

// Identifiers and formats are two arrays matched by position. A known identifier has its format
// replaced in place, and a new one is appended to both, so that the positions go on matching.
bool DescriptionDepository::AddDisplayAttributeFormat(const Attr::DisplayAttributeFormatId& id,
                                                      const UString& format) {
  const int at = m_formatIds.IndexOf(static_cast<int>(id));
  if (at >= 0) {
    OM::SetElement(this, m_formatTextsAttId, at, format);
    return true;
  }
  OM::AppendElement(this, m_formatIdsAttId, static_cast<int>(id));
  OM::AppendElement(this, m_formatTextsAttId, format);
  return true;
}

bool DescriptionDepository::GetDisplayAttributeFormat(const Attr::DisplayAttributeFormatId& id,
                                                      UString* format) {
  const int at = m_formatIds.IndexOf(static_cast<int>(id));
  // The second test covers a text array shorter than the identifiers. When the answer is false,
  // format is left as it was.
  if (at < 0 || at >= m_formatTexts.size()) return false;
  *format = m_formatTexts[at].GetUString();
  return true;
}

// The table and the alias maps are never read from a file: they are made again from the
// descriptions.
void DescriptionDepository::RebuildTable() {
  // Table and count are emptied together, so that adding the descriptions below counts them from
  // zero.
  OM_set_array_length(this, m_bucketsAttId, 0);
  SetNumDescriptions(0);
  // Entries left from before would make insert find the aliases taken and raise the flag for
  // duplicates where there are none.
  if (m_aliasMap) m_aliasMap->remove_all();
  if (m_localizedAliasMap) m_localizedAliasMap->remove_all();
  for (StoredDescription* stored : m_descriptions) {
    if (stored != nullptr) AddUserAttributeDescription(stored);
  }
}

// By now the stored list has been read, while the transient table still has to be filled.
void DescriptionDepository::cascade_post_load() { RebuildTable(); }

}  // namespace Zanth::Host
