#include "qelutils/attributes/copy.h"

#include <algorithm>
#include <set>

#include "korv/error.h"
#include "korv/om/part.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/type_ref.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

constexpr const char* kContextProviderTitle = "qnd0ContextProvider";

using TitleTypeVector = std::vector<TitleTypePair>;

bool Contains(const TitleTypeVector& list, const TitleTypePair& pair) {
  return std::find(list.begin(), list.end(), pair) != list.end();
}

bool CopyOneUserAttribute(const OM::MethodicObject* source, OM::MethodicObject* target,
                          const CopyUserAttributesOptions& options, Desc desc, AttrVector values) {
  desc.SetPopulated(true);
  ConvertToCopy(source, target, options.GetExpOptions(), &desc, &values);
  if (SetUserAttribute(target, desc, values).IsAssigned()) return true;
  for (const Attr& value : values) {
    if (desc.IsArray()) desc.SetArrayElementIndex(value.GetIndex());
    SetUserAttributeChangedSinceLoad(target, desc, true);
  }
  return false;
}

// The ancestors of an interdependent list before it; `met` ends a cycle of parents.
void CollectILovHierarchy(const OM::MethodicObject* object, const Desc& desc, TitleTypeVector* list,
                          std::set<UString>* met) {
  if (desc.GetILovDependee().title.trim().empty()) return;
  if (!met->insert(desc.GetTitle().trim().to_upper()).second) return;
  DescIterator parents;
  parents.SetIncludeOnlyTitle(desc.GetILovDependee().title.trim());
  parents.SetIncludeAlsoHidden(true);
  Desc parent;
  if (!parents.GetNext(object, &parent)) return;
  if (!parent.GetILovDependee().title.empty()) CollectILovHierarchy(object, parent, list, met);
  const TitleTypePair pair{desc.GetTitle(), desc.GetType()};
  if (!Contains(*list, pair)) list->push_back(pair);
}

// A title fails while its last copy failed; the set holds the titles in upper case.
void NoteCopy(std::set<UString>* failed, const Desc& desc, bool copied) {
  const UString key = desc.GetTitle().to_upper();
  if (copied) {
    failed->erase(key);
  } else {
    failed->insert(key);
  }
}

// The second pass: each interdependent list of `lists`, ancestors first, that the first pass let
// through (`passed`), copied whole with its hidden elements. Only a list that overwrote what the
// target held before the copy (`overwrote`) is made editable in full; any other keeps its own flag.
void CopyILovAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        const CopyUserAttributesOptions& options, const TitleTypeVector& lists,
                        const TitleTypeVector& passed, const TitleTypeVector& overwrote,
                        std::set<UString>* failed) {
  Desc desc;
  AttrVector values;
  for (const TitleTypePair& pair : lists) {
    if (!Contains(passed, pair)) continue;
    Iterator again;
    again.SetGetDescInFull(true);
    again.SetIncludeOnlyTitle(pair.title);
    again.SetIncludeOnlyType(pair.type);
    again.SetIncludeAlsoHidden(true);
    while (again.GetNext(source, &desc, &values)) {
      AttrVector copied = values;
      if (Contains(overwrote, pair)) {
        for (Attr& value : copied) value.SetEditAll(true);
      }
      NoteCopy(failed, desc, CopyOneUserAttribute(source, target, options, desc, copied));
    }
  }
}

double Rebase(const Part::Unit::TypeRef& from, const Part::Unit::TypeRef& to, double value) {
  return Part::Unit::Convert(from, to, value);
}

}  // namespace

bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        const CopyUserAttributesOptions& options) {
  // A target that does not exist receives nothing, which is no success.
  if (target == nullptr) return false;
  if (source == nullptr || source == target) return true;
  Iterator it;
  it.SetGetDescInFull(true);
  it.SetBasicSearch(options.GetIncludeOnlyBasicOption());
  it.SetIncludeAlsoHidden(options.GetForceCopyAllAttributesOption());
  TitleTypeVector lists;
  TitleTypeVector passed;
  TitleTypeVector overwrote;
  std::set<UString> failed;
  Desc desc;
  AttrVector values;
  while (it.GetNext(source, &desc, &values)) {
    if (values.empty() || values.front().GetOwner() != source) continue;
    const TitleTypePair pair{desc.GetTitle(), desc.GetType()};
    // A list met already as an ancestor waits for the second pass, but is judged here all the
    // same, against what the target holds before anything is copied.
    bool waits = false;
    if (desc.IsILov()) {
      waits = Contains(lists, pair);
      if (!waits) {
        std::set<UString> met;
        CollectILovHierarchy(source, desc, &lists, &met);
      }
    }
    if (desc.GetTitle() == kContextProviderTitle) continue;
    if (!options.GetForceCopyAllAttributesOption() && !desc.IsCopyAttributeOnObjectCopy()) continue;
    ICopyAttributePredicate* predicate = options.GetCopyAttributePredicate();
    if (predicate != nullptr && !predicate->ShouldCopyAttribute(desc, values, source, target)) {
      continue;
    }
    AttrVector copied = values;
    Desc held(desc.GetTitle(), Any);
    if (GetUserAttribute(target, &held, static_cast<Attr*>(nullptr))) {
      if (!options.GetOverwriteOption()) continue;
      if (held.GetType() != desc.GetType() || held.IsArray() != desc.IsArray()) {
        RemoveUserAttribute(target, held);
      }
      for (Attr& value : copied) value.SetEditAll(true);
      if (desc.IsILov()) overwrote.push_back(pair);
    }
    if (desc.IsILov()) passed.push_back(pair);
    if (waits) continue;
    NoteCopy(&failed, desc, CopyOneUserAttribute(source, target, options, desc, copied));
  }
  CopyILovAttributes(source, target, options, lists, passed, overwrote, &failed);
  return failed.empty();
}

namespace {

CopyUserAttributesOptions FlagOptions(bool overwrite, bool forceCopyAll, bool preserveLocks,
                                      bool preserveExpressionReferences,
                                      ICopyAttributePredicate* predicate, bool includeOnlyBasic) {
  CopyUserAttributesOptions options;
  options.SetOverwriteOption(overwrite);
  options.SetForceCopyAllAttributesOption(forceCopyAll);
  options.SetPreserveLocksOption(preserveLocks);
  options.SetPreserveExpressionReferencesOption(preserveExpressionReferences);
  options.SetCopyAttributePredicate(predicate);
  options.SetIncludeOnlyBasicOption(includeOnlyBasic);
  return options;
}

}  // namespace

bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        bool overwrite, bool forceCopyAll, bool preserveLocks,
                        bool preserveExpressionReferences, ICopyAttributePredicate* predicate,
                        bool includeOnlyBasic) {
  return CopyUserAttributes(source, target,
                            FlagOptions(overwrite, forceCopyAll, preserveLocks,
                                        preserveExpressionReferences, predicate, includeOnlyBasic));
}
bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        bool overwrite, bool forceCopyAll, bool preserveLocks,
                        bool preserveExpressionReferences, ICopyAttributePredicate* predicate) {
  return CopyUserAttributes(source, target, overwrite, forceCopyAll, preserveLocks,
                            preserveExpressionReferences, predicate, false);
}
bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        bool overwrite, bool forceCopyAll, bool preserveLocks,
                        bool preserveExpressionReferences) {
  return CopyUserAttributes(source, target, overwrite, forceCopyAll, preserveLocks,
                            preserveExpressionReferences, nullptr, false);
}
bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        bool overwrite, bool forceCopyAll, bool preserveLocks) {
  return CopyUserAttributes(source, target, overwrite, forceCopyAll, preserveLocks, false);
}
bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                        bool overwrite) {
  return CopyUserAttributes(source, target, overwrite, true, true);
}
bool CopyUserAttributes(unsigned int source, unsigned int target,
                        const CopyUserAttributesOptions& options) {
  return CopyUserAttributes(ObjectOfTag(source), ObjectOfTag(target), options);
}
bool CopyUserAttributes(unsigned int source, unsigned int target, bool overwrite, bool forceCopyAll,
                        bool preserveLocks) {
  const OM::MethodicObject* from = ObjectOfTag(source);
  if (!HasUserAttribute(from, Iterator())) return true;
  return CopyUserAttributes(from, ResolveWriteTarget(ObjectOfTag(target)), overwrite, forceCopyAll,
                            preserveLocks);
}
bool CopyUserAttributes(unsigned int source, unsigned int target, bool overwrite) {
  return CopyUserAttributes(source, target, overwrite, true, true);
}

bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                   const CopyUserAttributeExpOptions& options, Desc* desc, AttrVector* values) {
  return IService::GetServiceInstance()->ConvertToCopy(source, target, options, desc, values);
}

bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                   bool preserveExpressionReferences, bool preserveLocks, Desc* desc,
                   AttrVector* values) {
  CopyUserAttributeExpOptions options;
  options.SetPreserveExpressionReferencesOption(preserveExpressionReferences);
  options.SetPreserveLocksOption(preserveLocks);
  return ConvertToCopy(source, target, options, desc, values);
}

void ConvertToCache(const OM::MethodicObject* source, const OM::MethodicObject* target, Desc* desc,
                    AttrVector* values) {
  ConvertToCopy(source, target, false, false, desc, values);
  for (Attr& value : *values) {
    value.SetCache(true);
    value.SetExpression(nullptr);
    if (value.IsReferenceType()) value.SetIsReferenceType(false);
  }
}

void ConvertToInherited(const OM::MethodicObject* source, const OM::MethodicObject* target,
                        Desc* desc, Attr* value) {
  AttrVector values{*value};
  ConvertToCopy(source, target, false, false, desc, &values);
  *value = values.front();
}

void ConvertDescriptionToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                              Desc* desc) {
  if (desc->GetType() != Number || desc->GetUnitType() == nullptr) return;
  Part::Unit::TypeRef there(desc->GetUnitType());
  there.SetContext(target);
  const Part::Unit::Type* type = there.GetType();
  if (type == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kErrorUnknownUnits,
                "Attempt to copy attribute '%s' with units %s unknown in the destination part",
                desc->GetTitle(), Part::Unit::GetSymbolChars(desc->GetUnitType()));
  }
  desc->SetUnitType(type);
  const Part::Unit::MeasureRef measure = Part::Unit::TypeRef(type).GetMeasureRef();
  const Part::Unit::TypeRef from = Part::Unit::GetBaseType(source, measure);
  const Part::Unit::TypeRef to = Part::Unit::GetBaseType(target, measure);
  auto convert = [&](const Attr& value) {
    Attr converted = value;
    if (value.GetType() == Number) converted.SetValue(Rebase(from, to, value.GetDoubleValue()));
    return converted;
  };
  desc->SetDefaultValue(convert(desc->GetDefaultValue()));
  if (desc->HasLowerLimit()) desc->SetLowerLimit(convert(desc->GetLowerLimit()));
  if (desc->HasUpperLimit()) desc->SetUpperLimit(convert(desc->GetUpperLimit()));
  std::vector<ValueListItem> items = desc->GetValueList();
  for (ValueListItem& item : items) item.value = convert(item.value);
  desc->SetValueList(std::move(items));
}

bool CopyDAttrDescDepository(PART_part* source, PART_part* target) {
  if (source == nullptr || target == nullptr || source == target) return false;
  IDescriptionDepository* from = source->GetDAttributeDescriptionDepository();
  IDescriptionDepository* to = target->GetDAttributeDescriptionDepository();
  if (from == nullptr || to == nullptr) return false;
  DescIterator it;
  it.SetIncludeAlsoHidden(true);
  it.SetIncludeAlsoNonAccessible(true);
  Desc desc;
  while (it.GetNext(from, &desc)) {
    Desc probe(desc.GetTitle(), Any);
    if (GetDesc(target, &probe)) continue;
    Desc copy = desc;
    copy.SetDescription(nullptr);
    ConvertDescriptionToCopy(source, target, &copy);
    CreateDescription(copy, to);
  }
  return true;
}

void RemoveNoCopyUserAttribute(unsigned int tag) {
  Iterator it;
  it.SetIncludeOnlyNoCopy(true);
  RemoveUserAttributes(ObjectOfTag(tag), it);
}

}  // namespace Zanth::Attr
