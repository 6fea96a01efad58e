/*
 * Offers free functions that read, change and show attribute descriptions on objects. The calls in
 * the first half pass straight to the one IService instance, and many overloads that take a tag
 * resolve it with ObjectOfTag and go on to the object form. The later functions do work of their
 * own: they read a title out of a display format, settle which list entry a value stands for by
 * following its dependees, choose among aliases, and reset the PDM flags in two passes.
 */
#include "qelutils/attributes/descriptions.h"

#include <set>

#include "korv/error.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/validation.h"

namespace Zanth::Attr {
namespace {

// The pointer is dereferenced without a test, so the service must be obtainable before any
// function that goes through here is called.
IService& Service() { return *IService::GetServiceInstance(); }

// A null object gives an empty list, so callers can loop over the result without testing the
// object first. They do test each entry for null.
std::vector<IDescriptionDepository*> DepositoriesOf(const OM::MethodicObject* object) {
  std::vector<IDescriptionDepository*> depositories;
  if (object != nullptr) object->GetUserAttributeDescriptionDepositories(&depositories);
  return depositories;
}

}  // namespace

bool GetDesc(const OM::MethodicObject* object, Desc* desc) {
  return Service().GetDesc(object, desc, false);
}
bool GetDesc(unsigned int tag, Desc* desc) { return GetDesc(ObjectOfTag(tag), desc); }
// Differs from GetDesc only in the last argument, which asks the service for the full description.
bool GetDescInFull(const OM::MethodicObject* object, Desc* desc) {
  return Service().GetDesc(object, desc, true);
}
bool GetDescInFull(unsigned int tag, Desc* desc) { return GetDescInFull(ObjectOfTag(tag), desc); }
bool GetDescOfAttribute(const OM::MethodicObject* object, Desc* desc) {
  return Service().GetDescOfAttribute(object, desc, false);
}
bool GetDescInFullOfAttribute(const OM::MethodicObject* object, Desc* desc) {
  return Service().GetDescOfAttribute(object, desc, true);
}
bool HasDescription(const OM::MethodicObject* object, const Desc& desc) {
  return Service().HasDescription(object, desc);
}
bool HasDescription(unsigned int tag, const Desc& desc) {
  return HasDescription(ObjectOfTag(tag), desc);
}
// A bare title is looked up with type Any, so the caller need not know the attribute's type.
bool HasDescription(const OM::MethodicObject* object, const UString& title) {
  return HasDescription(object, Desc(title, Any));
}
bool HasDescription(unsigned int tag, const UString& title) {
  return HasDescription(ObjectOfTag(tag), Desc(title, Any));
}
// The char text is taken to be in the locale's encoding and is converted before it becomes a
// title.
bool HasDescription(const OM::MethodicObject* object, const char* title) {
  return HasDescription(object, Desc(UString::from_locale(title), Any));
}
bool HasDescription(unsigned int tag, const char* title) {
  return HasDescription(ObjectOfTag(tag), Desc(UString::from_locale(title), Any));
}

bool CreateDescription(const Desc& desc, IDescriptionDepository* depository) {
  return Service().CreateDescription(desc, depository);
}
bool CreateDescriptionsForInterDependentLov(const Desc& parent, const Desc& child,
                                            IDescriptionDepository* depository) {
  return Service().CreateDescriptionsForInterDependentLov(parent, child, depository);
}
bool EditDescription(OM::MethodicObject* object, const Desc& previous, const Desc& edited) {
  return Service().EditDescription(object, previous, edited);
}
bool EditDescription(unsigned int tag, const Desc& previous, const Desc& edited) {
  return EditDescription(ObjectOfTag(tag), previous, edited);
}
bool EditDescriptionForInterDependentLov(OM::MethodicObject* object, const Desc& previous,
                                         const Desc& parent, const Desc& child) {
  return Service().EditDescriptionForInterDependentLov(object, previous, parent, child);
}
bool EditDescriptionForInterDependentLov(unsigned int tag, const Desc& previous, const Desc& parent,
                                         const Desc& child) {
  return EditDescriptionForInterDependentLov(ObjectOfTag(tag), previous, parent, child);
}
bool RemoveDescription(OM::MethodicObject* object, const Desc& desc) {
  return Service().RemoveDescription(object, desc);
}
bool RemoveDescription(unsigned int tag, const Desc& desc) {
  return RemoveDescription(ObjectOfTag(tag), desc);
}
bool IsDescriptionUsed(const OM::MethodicObject* object, const Desc& desc) {
  return Service().IsDescriptionUsed(object, desc);
}
bool IsDescriptionUsed(unsigned int tag, const Desc& desc) {
  return IsDescriptionUsed(ObjectOfTag(tag), desc);
}
// The result is only 1 or 0 for success or failure; the number of users comes back through count.
int GetDescriptionUsers(const OM::MethodicObject* object, const Desc& desc, int* count,
                        std::vector<OM::MethodicObject*>* users) {
  return Service().GetDescriptionUsers(object, desc, count, users) ? 1 : 0;
}
int GetDescriptionUsers(unsigned int tag, const Desc& desc, int* count,
                        std::vector<OM::MethodicObject*>* users) {
  return GetDescriptionUsers(ObjectOfTag(tag), desc, count, users);
}
unsigned int GetDescriptionUnitsContext(const OM::MethodicObject* object, const Desc& desc) {
  return Service().GetDescriptionUnitsContext(object, desc);
}
unsigned int GetDescriptionUnitsContext(unsigned int tag, const Desc& desc) {
  return GetDescriptionUnitsContext(ObjectOfTag(tag), desc);
}
bool GetDescValueListOfILovBasedOnParentAttribute(const OM::MethodicObject* object, Desc* desc,
                                                  int* errorCode) {
  return Service().GetDescValueListOfILovBasedOnParentAttribute(object, desc, errorCode);
}
bool AddBehaviorCustomization(OM::MethodicObject* object, const Desc& desc,
                              const BehaviorCust& customization) {
  return Service().AddBehaviorCustomization(object, desc, customization);
}
bool AddBehaviorCustomization(unsigned int tag, const Desc& desc,
                              const BehaviorCust& customization) {
  return AddBehaviorCustomization(ObjectOfTag(tag), desc, customization);
}
BehaviorCustomizationKey GetBehaviorCustomizationInUse() {
  return Service().GetBehaviorCustomizationInUse();
}
IEncoder* GetEncoder(const Desc& desc) { return Service().GetEncoder(desc); }
int GetTitlesFromAlias(const OM::MethodicObject* object, const UString& alias,
                       std::vector<UString>* titles, std::vector<UString>* second) {
  return Service().GetTitlesFromAlias(object, alias, titles, second);
}
int GetTitlesFromAlias(unsigned int tag, const UString& alias, std::vector<UString>* titles,
                       std::vector<UString>* second) {
  return GetTitlesFromAlias(ObjectOfTag(tag), alias, titles, second);
}
IAttributeGroupService* GetAttributeGroupService() { return Service().GetAttributeGroupService(); }

// The service is handed the finished name and not the key, so a key that fails validation arrives
// as an empty name. Between this overload and the next a plain int is ambiguous, so pass 0u for a
// tag or false for the flag.
IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key, unsigned int tag) {
  return Service().CreateAttributeDescriptionDepository(key.GetDepositoryName(), tag, false);
}
IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key, bool pdmBased) {
  return Service().CreateAttributeDescriptionDepository(key.GetDepositoryName(), 0, pdmBased);
}
IDescriptionDepository* GetPdmAttributeDescriptionDepository(const TypeKey& key, bool create) {
  return Service().GetPdmAttributeDescriptionDepository(key, create);
}

// A null object gives false and leaves text as it was.
bool GetDisplayAttribute(const OM::MethodicObject* object, DisplayAttributeFormatId format,
                         bool inFull, UString* text) {
  return object != nullptr &&
         object->GetUserDisplayAttribute(DisplayAttributeFormatIdEnum{format}, inFull, text);
}
bool GetDisplayAttribute(unsigned int tag, DisplayAttributeFormatId format, bool inFull,
                         UString* text) {
  return GetDisplayAttribute(ObjectOfTag(tag), format, inFull, text);
}

// Finds the first title token in the object's display format. For "${Mass} kg" the token opens at
// 0 and closes at 6, so four characters are taken from position 2, giving "Mass". With no format
// or no token the result is an empty Desc. The outcome of the full lookup is not tested, so a
// title the object lacks still comes back as a Desc with that title.
Desc GetAttributeDescriptionForFormatId(unsigned int tag, DisplayAttributeFormatId format) {
  const OM::MethodicObject* object = ObjectOfTag(tag);
  UString text;
  bool found = false;
  for (IDescriptionDepository* depository : DepositoriesOf(object)) {
    if (depository != nullptr && depository->GetDisplayAttributeFormat(format, &text)) {
      found = true;
      break;
    }
  }
  if (!found) return {};
  const std::size_t open = text.find("${");
  if (open == UString::npos) return {};
  std::size_t close = text.find('}', open);
  // A closing brace after a backslash belongs to the title, so the search moves on to the next
  // one. If the escaped brace is the last character, the token has no end and the error below is
  // raised.
  while (close != UString::npos && close > 0 && text.view()[close - 1] == '\\') {
    if (close + 1 >= text.size()) {
      close = UString::npos;
      break;
    }
    close = text.find('}', close + 1);
  }
  if (close == UString::npos) {
    ERROR_raise(KORV_HERE, kErrorBadDisplayFormat,
                "Not able to find end of title token in display value format '%s'", text);
  }
  Desc desc(text.substr(open + 2, close - open - 2), Any);
  GetDescInFull(object, &desc);
  return desc;
}

namespace {

// Walks up the chain of dependees; `met` holds the titles already on the way, so that a chain
// that comes back to one of them ends instead of going round for ever.
bool FindListPosition(const OM::MethodicObject* object, Desc* desc, Attr* value,
                      std::set<UString>* met) {
  if (object == nullptr || desc == nullptr || value == nullptr) return false;
  // Titles are trimmed here and put in upper case for `met`, so " Size" and "SIZE" count as the
  // same step of the chain.
  const UString title = desc->GetTitle().trim();
  if (title.empty() || !met->insert(title.to_upper()).second) return false;
  Iterator it;
  it.SetGetDescInFull(true);
  it.SetIncludeOnlyTitle(title);
  it.SetIncludeOnlyType(desc->GetType());
  if (!desc->GetCategory().empty()) it.SetIncludeOnlyCategory(desc->GetCategory());
  // This fills the caller's desc and value in place, so both may have changed even when the
  // function later returns false.
  if (!it.GetNext(object, desc, value)) return false;
  const std::vector<int> positions = desc->GetValueListIndicesFromAttr(*value);
  // One matching entry settles the position without asking the dependee.
  if (positions.size() == 1) {
    value->SetDescValueListIndex(positions.front());
    return true;
  }
  // No match at all ends here. Several matches can be told apart only when the list depends on
  // another attribute.
  if (positions.size() < 2 || !desc->IsILov()) return false;
  const TitleTypePair dependee = desc->GetILovDependee();
  if (dependee.title.empty()) return false;
  Desc parent(dependee.title, dependee.type);
  Attr parentValue;
  // The parent's own position must be settled first, because it decides which of this list's
  // entries are allowed.
  if (!FindListPosition(object, &parent, &parentValue, met) ||
      parentValue.GetDescValueListIndex() < 0) {
    return false;
  }
  // The first allowed entry that also matches the value wins. If the value matches entries 1 and 4
  // and the parent allows 3 and 4, position 4 is stored.
  for (int allowed : desc->GetILovHierarchyValueListIndices(parent, parentValue)) {
    if (std::find(positions.begin(), positions.end(), allowed) != positions.end()) {
      value->SetDescValueListIndex(allowed);
      return true;
    }
  }
  return false;
}

}  // namespace

bool GetAttributeWithDescValueListIndex(const OM::MethodicObject* object, Desc* desc, Attr* value) {
  std::set<UString> met;
  return FindListPosition(object, desc, value, &met);
}

// Prefers the description's list over the value's own texts, and in each the localized alias over
// the plain one. A list that yields two empty texts falls through to the value.
UString GetLocalizedValueAlias(const Desc& desc, const Attr& value) {
  if (desc.HasValueAliasList()) {
    UString alias, localized;
    desc.GetValueAliasFromValue(value, &alias, &localized);
    if (!localized.empty()) return localized;
    if (!alias.empty()) return alias;
  }
  if (!value.GetLocalizedValueAlias().empty()) return value.GetLocalizedValueAlias();
  return value.GetValueAlias();
}

void GetStringValueAndAliases(const Desc& desc, const Attr& value, UString* text, UString* alias,
                              UString* localizedAlias) {
  // A negative position means the value has no entry in the list, and the value's own aliases are
  // used instead. The text is taken from the value in both cases.
  const int position = desc.GetValueListIndexFromAttr(value);
  if (position >= 0) {
    desc.GetValueAliasListItem(position, alias, localizedAlias);
  } else {
    if (alias != nullptr) *alias = value.GetValueAlias();
    if (localizedAlias != nullptr) *localizedAlias = value.GetLocalizedValueAlias();
  }
  if (text != nullptr) *text = value.GetStringValue();
}

// Stops at the first depository with key attributes. A tag that resolves to no object gives false,
// as there are no depositories to ask.
bool HasKeyAttributeDescriptions(unsigned int tag) {
  for (IDescriptionDepository* depository : DepositoriesOf(ObjectOfTag(tag))) {
    if (depository != nullptr && depository->HasKeyAttributeDescriptions()) return true;
  }
  return false;
}

// Returns false and changes nothing unless the manager is active. Otherwise it returns true even
// if no PDM-based attribute was found.
bool InitPdmAttributeFlags(OM::MethodicObject* object) {
  if (!RTENV_ask_qelmanager_active()) return false;
  // Held until the function returns, so that it covers the writes of both passes.
  const ScopedChangePropagationLock lock;
  Iterator values;
  values.SetIncludeOnlyPdmBased(true);
  values.SetBasicSearch(true);
  Desc desc;
  Attr value;
  while (values.GetNext(object, &desc, &value)) {
    value.SetPdmStale(true);
    desc.SetPdmMaster(false);
    desc.SetCadMaster(true);
    desc.SetDeleteOnSyncDisallowed(false);
    value.SetLocked(false);
    value.SetEditAll(true);
    desc.SetPopulated(true);
    Restricted::SetUserAttributeBasic(object, desc, value);
  }
  // The second pass goes by descriptions and writes after the first, so where both reach the same
  // attribute its stale flag ends as false.
  DescIterator descriptions;
  descriptions.SetIncludeOnlyPdmBased(true);
  while (descriptions.GetNext(object, &desc)) {
    Attr held;
    // The read may alter the description it is given, so it works on a copy and leaves the
    // iterator's own desc alone.
    Desc probe = desc;
    // A description for which no value can be read is skipped and keeps its flags.
    if (!Restricted::GetUserAttributeBasic(object, &probe, &held, true)) continue;
    held.SetPdmStale(false);
    held.SetPdmValueLoaded(false);
    held.SetEditAll(true);
    probe.SetPopulated(true);
    Restricted::SetUserAttributeBasic(object, probe, held);
  }
  return true;
}

bool InitPdmAttributeFlags(unsigned int tag) { return InitPdmAttributeFlags(ObjectOfTag(tag)); }

}  // namespace Zanth::Attr
