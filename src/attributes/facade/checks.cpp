#include "qelutils/attributes/checks.h"

#include <set>

#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/attributes/types.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/root.h"
#include "qelutils/units/type.h"
#include "qelutils/units/type_ref.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

constexpr int kErrorUnknownExpressionClass = 580063;

bool Refuse(int* errorCode, int code) {
  *errorCode = code;
  return false;
}

// The class of the expressions that may drive a value of each type, looked up once by name.
int ExpressionClass(Type type) {
  auto lookup = [](const char* name) {
    const int classId = OM_lookup_class(name);
    if (classId == OM::kNoClass) {
      ERROR_raise(kSourceName, __LINE__, kErrorUnknownExpressionClass,
                  "could not get class id for \"%s\"", name);
    }
    return classId;
  };
  switch (type) {
    case Boolean: {
      static const int id = lookup("Zanth::ExpKf::ExpBoolean");
      return id;
    }
    case Integer: {
      static const int id = lookup("Zanth::ExpKf::ExpInteger");
      return id;
    }
    case Number: {
      static const int id = lookup("EXP_expression");
      return id;
    }
    default: {
      static const int id = lookup("EXP_string");
      return id;
    }
  }
}

bool HasWrongExpression(const Attr& value) {
  return value.GetExpression() != nullptr &&
         !OM::Object::IsOfClass(value.GetExpression(), ExpressionClass(value.GetType()));
}

bool MeasuresEquivalent(const Part::Unit::Type* a, const Part::Unit::Type* b) {
  return Part::Unit::IsEquivalent(Part::Unit::TypeRef(a).GetMeasureRef(),
                                  Part::Unit::TypeRef(b).GetMeasureRef());
}

// The description of a title in the depository, hidden ones included.
bool FindInDepository(const OM::MethodicObject* depository, const UString& title, Desc* desc) {
  DescIterator it;
  it.SetIncludeOnlyTitle(title);
  it.SetIncludeAlsoHidden(true);
  it.SetIncludeAlsoNonAccessible(true);
  return it.GetNext(depository, desc);
}

bool HasILovDependencyCycle(const Desc& desc, const OM::MethodicObject* depository) {
  std::set<std::string> met;
  TitleTypePair parent = desc.GetILovDependee();
  while (!parent.title.empty()) {
    const UString title = parent.title.trim();
    if (!met.insert(std::string(title.view())).second) return true;
    Desc next;
    parent = FindInDepository(depository, title, &next) ? next.GetILovDependee() : TitleTypePair();
  }
  return false;
}

const OM::MethodicObject* UnitRootObject(const Part::Unit::IRootObject* root) {
  return root == nullptr ? nullptr : root->GetBaseOMObject();
}

}  // namespace

bool CheckAttrForILov(const OM::MethodicObject* object, const Desc& desc, const Attr& value,
                      int* errorCode) {
  if (!desc.IsILov()) return true;
  const bool indirect = value.IsReferenceType() || value.GetExpression() != nullptr;
  if (!desc.HasEnforcedConstraints() || value.IsUndefined()) {
    return indirect ? Refuse(errorCode, kErrorILovExpression) : true;
  }
  Desc copy = desc;
  if (!copy.AreValidValueListIndicesForILovPopulated()) {
    int code = 0;
    if (!GetDescValueListOfILovBasedOnParentAttribute(object, &copy, &code)) {
      return Refuse(errorCode, code != 0 ? code : kErrorILovParent);
    }
  }
  const std::vector<int>& allowed = copy.GetValidValueListIndicesForILov();
  if (allowed.empty()) return Refuse(errorCode, kErrorNotInList);
  for (int index : allowed) {
    if (copy.GetValueListItemAsAttr(index) == value) {
      return indirect ? Refuse(errorCode, kErrorILovExpression) : true;
    }
  }
  return Refuse(errorCode, kErrorNotInList);
}

bool CheckAttr(const OM::MethodicObject* object, const Desc& desc, const Attr& value,
               int* errorCode) {
  // A precondition of the caller: in a checking run its breach is reported and ends the call.
  if (Error::IsChecking() && !desc.IsPopulatedInFull()) {
    constexpr const char* kText = "desc.IsPopulatedInFull()";
    ERROR_assertion_failed(kSourceName, __LINE__, "%s", kText);
    throw Error::Severe(kSourceName, __LINE__, Error::kInternalError, kText);
  }
  const Type type = value.GetType();
  if (type == Invalid || type == Any) return Refuse(errorCode, kErrorInvalidType);
  if (type != desc.GetType()) return Refuse(errorCode, kErrorTypeDiffers);
  if (value.IsUnset()) return Refuse(errorCode, kErrorUnset);
  if (!desc.IsArray() && value.GetIndex() != 0) return Refuse(errorCode, kErrorNotAnArray);
  switch (type) {
    case Boolean:
    case Integer:
    case String:
      if (HasWrongExpression(value)) return Refuse(errorCode, kErrorWrongExpression);
      break;
    case Number:
      if (HasWrongExpression(value)) return Refuse(errorCode, kErrorWrongExpression);
      if (!MeasuresEquivalent(value.GetUnitType(), desc.GetUnitType())) {
        return Refuse(errorCode, kErrorMeasureDiffers);
      }
      break;
    case Date:
      if (!CLOCK_valid_date_(value.GetDateValue(), true))
        return Refuse(errorCode, kErrorInvalidDate);
      break;
    default:
      break;
  }
  const IDescription* stored = desc.GetDescription();
  if (stored == nullptr) return true;
  bool ok = true;
  stored->CheckValue(object, value, &ok, errorCode);
  if (!ok) return false;
  Desc copy = desc;
  copy.ClearValidValueListIndicesForILov();
  return CheckAttrForILov(object, copy, value, errorCode);
}

bool CheckAttr(unsigned int tag, const Desc& desc, const Attr& value, int* errorCode) {
  return CheckAttr(ObjectOfTag(tag), desc, value, errorCode);
}

bool CheckDesc(const IDescriptionDepository* depository, const Desc& desc, int* errorCode) {
  *errorCode = 0;
  const UString title = desc.GetTitle().trim();
  if (title.empty()) return Refuse(errorCode, kErrorNoTitle);
  const UString alias = desc.GetAlias().trim();
  const OM::MethodicObject* holder =
      depository == nullptr ? nullptr : depository->GetBaseOMObject();
  if (holder == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kErrorNoDepository,
                "Attempt to create a description '%s' outside a depository", title);
  }
  Desc existing;
  if (FindInDepository(holder, title, &existing)) {
    if (existing.GetType() != desc.GetType()) return Refuse(errorCode, kErrorTypeDiffers);
    if (desc.GetType() == Number &&
        !MeasuresEquivalent(existing.GetUnitType(), desc.GetUnitType())) {
      return Refuse(errorCode, kErrorMeasureDiffers);
    }
    *errorCode = kErrorTitleExists;
  }
  if (!desc.GetProxyAttributeForLocking().empty() && RTENV_ask_qelmanager_active()) {
    IDescriptionDepository* parts = GetPdmAttributeDescriptionDepository(
        TypeKey(GetPartDescriptionDepositoryNamePrefix(), ":"), true);
    DescIterator proxies;
    proxies.SetIncludeOnlyTitle(desc.GetProxyAttributeForLocking());
    proxies.SetIncludeOnlyPdmBased(true);
    Desc proxy;
    if (parts == nullptr || !proxies.GetNext(parts, &proxy)) {
      return Refuse(errorCode, kErrorProxyLockMissing);
    }
  }
  const bool duplicatesAllowed = depository->IsAllowingDuplicateTitleAliases();
  if (title.equal_i(alias.view())) {
    *errorCode = kErrorTitleEqualsAlias;
    if (!duplicatesAllowed) return false;
  }
  std::vector<UString> titles, second;
  if (depository->GetTitlesFromAlias(title, &titles, &second) > 0) {
    *errorCode = kErrorTitleIsAlias;
    if (!duplicatesAllowed) return false;
  }
  if (!alias.empty() && depository->GetUserAttributeDescription(Desc(alias, Any)) != nullptr) {
    *errorCode = kErrorAliasExists;
    if (!duplicatesAllowed) return false;
  }
  titles.clear();
  second.clear();
  if (!alias.empty() && !duplicatesAllowed &&
      depository->GetTitlesFromAlias(alias, &titles, &second) > 0) {
    return Refuse(errorCode, kErrorAliasExists);
  }
  if (desc.IsILov()) {
    const TitleTypePair& parent = desc.GetILovDependee();
    if (!parent.title.empty()) {
      Desc found;
      if (!FindInDepository(holder, parent.title.trim(), &found) ||
          found.GetType() != parent.type) {
        return Refuse(errorCode, kErrorILovParent);
      }
    }
    if (desc.IsArray()) return Refuse(errorCode, kErrorILovArray);
    if (!desc.HasEnforcedConstraints()) return Refuse(errorCode, kErrorILovUnconstrained);
    if (HasILovDependencyCycle(desc, holder)) return Refuse(errorCode, kErrorILovCycle);
  }
  return true;
}

bool CheckUserAttribute(const OM::MethodicObject* object, const Desc& desc, const Attr& value,
                        int* errorCode) {
  *errorCode = 0;
  if (object == nullptr) return Refuse(errorCode, kErrorNotAllowed);
  const UString title = desc.GetTitle().trim();
  if (title.empty()) return Refuse(errorCode, kErrorNoTitle);

  Desc probe(title, desc.GetType());
  AttrVector values;
  const bool held = GetUserAttributeInFull(object, &probe, &values);
  if (!held) {
    probe = Desc(title, Any);
    if (HasUserAttribute(object, title, Any)) return Refuse(errorCode, kErrorTitleExists);
  }
  const long long index = static_cast<int>(value.GetIndex());
  if (desc.IsArray()) {
    if (index < 0) return Refuse(errorCode, kErrorIndexOutOfRange);
    if (held && index > static_cast<long long>(values.size())) {
      return Refuse(errorCode, kErrorIndexOutOfRange);
    }
    if (!held && index != 0) return Refuse(errorCode, kErrorIndexOutOfRange);
  }
  bool described = false;
  if (held) {
    described = probe.GetDescription() != nullptr;
  } else {
    Iterator handles;
    handles.SetIncludeOnlyTitle(title);
    handles.SetIncludeOnlyHandleCaches(true);
    Desc cacheDesc;
    Attr cache;
    if (handles.GetNext(object, &cacheDesc, &cache)) {
      if (cache.GetType() != desc.GetType()) {
        ERROR_lprintf(
            "*** NOTE:: Attempt is made to set attribute of title '%s' and type %s. Another "
            "attribute with that title but of type %s is reserved by expression or annotation "
            "references.\n",
            title, GetTypeString(desc.GetType()), GetTypeString(cache.GetType()));
        return Refuse(errorCode, kErrorHandleCacheClash);
      }
      // The handle stands for the attribute that the description would make, so its measure is
      // held against the description's; a value unlike its description is refused later.
      if (desc.GetType() == Number &&
          !MeasuresEquivalent(cache.GetUnitType(), desc.GetUnitType())) {
        ERROR_lprintf(
            "*** NOTE:: Attempt is made to set attribute of title '%s' and type %s. Another "
            "attribute with that title and type but different dimensionality is reserved by "
            "expression or annotation references.",
            title, GetTypeString(desc.GetType()));
        return Refuse(errorCode, kErrorHandleCacheClash);
      }
    }
    described = GetDescInFull(object, &probe);
  }
  if (described && desc.CreatesTransientAttributes() != probe.CreatesTransientAttributes()) {
    return Refuse(errorCode, kErrorTransientDiffers);
  }
  if (!described && CanHaveOnlyDescriptionBasedUserAttributes(object)) {
    return Refuse(errorCode, kErrorDescriptionRequired);
  }
  if (desc.CreatesTransientAttributes() && value.GetExpression() != nullptr) {
    return Refuse(errorCode, kErrorTransientDiffers);
  }
  if (described) {
    if (!probe.CanBeAccessedBy(object)) return Refuse(errorCode, kErrorNotAccessible);
    if (desc.IsArray() != probe.IsArray()) {
      if (probe.GetDescription() != nullptr) return Refuse(errorCode, kErrorTitleExists);
      if (held) {
        if (!probe.IsArray() && value.GetIndex() != 0) return Refuse(errorCode, kErrorTitleExists);
        const Attr& first = values.front();
        if (first.IsOverridden() || first.IsCache() || first.GetOwner() != object ||
            values.size() > 1) {
          return Refuse(errorCode, kErrorTitleExists);
        }
      }
      Iterator second;
      second.SetIncludeOnlyTitle(title);
      second.SetIncludeAlsoDeleted(true);
      second.SetIncludeAlsoHandleCaches(true);
      second.SetIncludeOnlyArrayElementIndex(1);
      if (HasUserAttribute(object, second)) return Refuse(errorCode, kErrorTitleExists);
    }
    if (probe.IsArray() && probe.GetMaxArraySize() > 0 &&
        value.GetIndex() >= static_cast<unsigned int>(probe.GetMaxArraySize())) {
      return Refuse(errorCode, kErrorIndexOutOfRange);
    }
  }
  const Desc& governing = described ? probe : desc;
  if (!held && (governing.IsOwnedBySystem() || !object->CanUnsetUserAttributeBeSet(governing))) {
    return Refuse(errorCode, kErrorNotAllowed);
  }
  if (governing.IsHidden()) return Refuse(errorCode, kErrorNotAllowed);
  if (held) {
    // An equal Number passes a lock: only a change is refused.
    const bool unchangedNumber = value.GetType() == Number &&
                                 index < static_cast<long long>(values.size()) &&
                                 values[static_cast<std::size_t>(index)] == value;
    if (!unchangedNumber) {
      if (probe.IsOwnedBySystem()) return Refuse(errorCode, kErrorSystemOwned);
      if (values.front().IsLocked()) return Refuse(errorCode, kErrorLocked);
    }
  }
  const bool categoryDiffers = desc.IsPopulated() && desc.GetCategory() != probe.GetCategory();
  if (described && value.CanEditAll() && categoryDiffers) {
    return Refuse(errorCode, kErrorCategoryDiffers);
  }
  if (!described && held && values.front().IsLocked() && value.CanEditAll() && categoryDiffers) {
    return Refuse(errorCode, kErrorCategoryDiffers);
  }
  if (value.GetType() == Number && value.GetUnitType() != nullptr) {
    const Part::Unit::IRootObject* own = object->GetUnitRoot();
    const Part::Unit::IRootObject* types = value.GetUnitType()->GetUnitRoot();
    if (own != nullptr && types != own) {
      OM_error_print_object(UnitRootObject(own));
      OM_error_print_object(UnitRootObject(types));
      return Refuse(errorCode, kErrorOtherUnitRoot);
    }
  }
  if (!held && !described) {
    Desc full = desc;
    full.SetPopulatedInFull(true);
    if (!CheckAttr(object, full, value, errorCode)) return false;
  } else {
    probe.SetPopulatedInFull(true);
    if (!CheckAttr(object, probe, value, errorCode)) return false;
  }
  return object->CheckUserAttribute(desc, value, errorCode);
}

bool CheckUserAttribute(unsigned int tag, const Desc& desc, const Attr& value, int* errorCode) {
  const OM::MethodicObject* object = ObjectOfTag(tag);
  if (object != nullptr && object->CanHaveOnlySystemOwnedUserAttributes()) {
    *errorCode = kErrorSystemOwnedOnly;
    return false;
  }
  return CheckUserAttribute(object, desc, value, errorCode);
}

}  // namespace Zanth::Attr
