#include "qelutils/attributes/iterator.h"

#include <utility>

#include "korv/debug.h"
#include "korv/error.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr_Iterator";

namespace Zanth::Attr {
namespace {

constexpr const char* kToken = "Attr_Iterator";
constexpr unsigned int kNoCutOff = 2147483646;
constexpr const char* kSingle = "single";
constexpr const char* kVector = "vector";

// The line of each candidate of the walks, and of each further element of a delivered array.
constexpr const char* kSingleCandidate =
    "Attr_Iterator (single): %s %s%s%s%sattribute '%s%s' on %s with %s value '%s'\n";
constexpr const char* kVectorCandidate =
    "Attr_Iterator (vector): %s %s%s%s%sattribute '%s%s' on %s with %s value '%s'\n";
constexpr const char* kVectorElement =
    "Attr_Iterator (vector): %s %s%s%s%sattribute %s%s on %s with %s value '%s'\n";

bool Holds(const OM::MethodicObject* object, const Desc& desc) {
  Iterator probe;
  probe.SetIncludeOnlyTitle(desc.GetTitle());
  probe.SetIncludeOnlyType(desc.GetType());
  return object->HasUserAttribute(&probe);
}

// An entry for a description that the object does not hold: unset, with the default.
Attr UnsetValueOf(const Desc& desc) {
  Attr value = desc.GetDefaultValueOfType();
  if (value.GetType() == Invalid) {
    ERROR_raise(kSourceName, __LINE__, kErrorInvalidType,
                "Invalid user attribute type %u encountered",
                static_cast<unsigned>(desc.GetType()));
  }
  if (value.GetType() == Number) value.SetUnitType(desc.GetUnitType());
  value.SetUnset(true);
  return value;
}

}  // namespace

Iterator::Iterator(const Iterator& other)
    : BaseIterator(other),
      m_category(other.m_category),
      m_title(other.m_title),
      m_titleAlias(other.m_titleAlias),
      m_type(other.m_type),
      m_ignoreCategory(other.m_ignoreCategory),
      m_includeAlsoHidden(other.m_includeAlsoHidden),
      m_includeDeleted(other.m_includeDeleted),
      m_includeOnlyDeleted(other.m_includeOnlyDeleted),
      m_includeAlsoUnset(other.m_includeAlsoUnset),
      m_includeOnlyUnset(other.m_includeOnlyUnset),
      m_descriptionPhase(other.m_descriptionPhase),
      m_cache(other.m_cache),
      m_nonCache(other.m_nonCache),
      m_handleCache(other.m_handleCache),
      m_includeHandleCaches(other.m_includeHandleCaches),
      m_includeOnlyPdmBased(other.m_includeOnlyPdmBased),
      m_includeOnlyNoCopy(other.m_includeOnlyNoCopy),
      m_includeAll(other.m_includeAll),
      m_includeOnlyCanBeInherited(other.m_includeOnlyCanBeInherited),
      m_isArrayElement(other.m_isArrayElement),
      m_arrayElementIndex(other.m_arrayElementIndex),
      m_includeOnlyRequired(other.m_includeOnlyRequired),
      m_includeOnlyNonAutoAssignable(other.m_includeOnlyNonAutoAssignable),
      m_basicSearch(other.m_basicSearch),
      m_includeAlsoUndefined(other.m_includeAlsoUndefined) {}

Iterator::~Iterator() = default;

void Iterator::Rewind() const {
  if (m_seenTitles != nullptr) m_seenTitles->clear();
  if (m_descIterator != nullptr) m_descIterator->Rewind();
  m_descriptionPhase = false;
  BaseIterator::Rewind();
}

void Iterator::Reset() {
  if (m_seenTitles != nullptr) m_seenTitles->clear();
  if (m_descIterator != nullptr) m_descIterator->Reset();
  m_category = m_title = m_titleAlias = UString();
  m_titleCompanions = {};
  m_type = Any;
  m_ignoreCategory = true;
  m_includeAlsoHidden = m_includeDeleted = m_includeOnlyDeleted = false;
  m_includeAlsoUnset = m_includeOnlyUnset = INCLUDE_UNSET_NONE;
  m_descriptionPhase = false;
  m_cache = m_nonCache = m_handleCache = m_includeHandleCaches = false;
  m_includeOnlyPdmBased = m_includeOnlyNoCopy = m_includeAll = false;
  m_includeOnlyCanBeInherited = m_isArrayElement = false;
  m_includeOnlyArrays = m_ignoreNonZeroIndices = false;
  m_arrayElementIndex = 0;
  m_includeOnlyRequired = m_includeOnlyNonAutoAssignable = false;
  m_basicSearch = m_includeAlsoUndefined = false;
  BaseIterator::Reset();
}

void Iterator::StepBack() { BaseIterator::StepBack(); }

void Iterator::CheckNotWalking() const {
  Error::Check(m_object == nullptr, "m_object == 0", kSourceName, __LINE__);
}

void Iterator::SetIncludeOnlyCategory(const UString& category) {
  m_category = category;
  SetIgnoreCategory(false);
}

void Iterator::SetIncludeOnlyTitle(const UString& title) {
  CheckNotWalking();
  m_title = title.trim();
  m_titleCompanions = {};
}

void Iterator::SetIncludeOnlyTitleAlias(const UString& alias) {
  CheckNotWalking();
  m_titleAlias = alias.trim();
  m_titleCompanions = {};
}

void Iterator::SetIncludeOnlyType(Type type) {
  CheckNotWalking();
  m_type = type;
}

void Iterator::SetIncludeAlsoHidden(bool on) {
  CheckNotWalking();
  m_includeAlsoHidden = on;
}

void Iterator::SetIncludeAlsoDeleted(bool on) {
  CheckNotWalking();
  m_includeDeleted = on;
}

void Iterator::SetIncludeOnlyDeleted(bool on) {
  CheckNotWalking();
  m_includeOnlyDeleted = on;
  m_includeDeleted = on;
}

void Iterator::SetIncludeAlsoUnset(IncludeUnsetOption option) {
  CheckNotWalking();
  m_includeAlsoUnset = option;
  if (option != INCLUDE_UNSET_NONE) m_includeOnlyUnset = INCLUDE_UNSET_NONE;
}

void Iterator::SetIncludeOnlyUnset(IncludeUnsetOption option) {
  CheckNotWalking();
  m_includeOnlyUnset = option;
  if (option != INCLUDE_UNSET_NONE) m_includeAlsoUnset = INCLUDE_UNSET_NONE;
}

void Iterator::SetIncludeOnlyCaches(bool on) {
  m_cache = on;
  if (on) m_nonCache = false;
}

bool Iterator::SetIncludeOnlyNonCaches(bool on) const {
  CheckNotWalking();
  return std::exchange(m_nonCache, on);
}

void Iterator::SetIncludeOnlyHandleCaches(bool on) {
  CheckNotWalking();
  m_handleCache = on;
  if (on) SetIncludeAlsoHandleCaches(true);
}

void Iterator::SetIncludeAlsoHandleCaches(bool on) {
  CheckNotWalking();
  m_includeHandleCaches = on;
  if (!on) SetIncludeOnlyHandleCaches(false);
}

void Iterator::SetIncludeOnlyPdmBased(bool on) {
  CheckNotWalking();
  m_includeOnlyPdmBased = on;
}

void Iterator::SetIncludeOnlyNoCopy(bool on) {
  CheckNotWalking();
  m_includeOnlyNoCopy = on;
}

void Iterator::SetBasicSearch(bool on) {
  CheckNotWalking();
  m_basicSearch = on;
}

bool Iterator::SetIncludeOnlyCanBeInherited(bool on) const {
  CheckNotWalking();
  return std::exchange(m_includeOnlyCanBeInherited, on);
}

void Iterator::SetIncludeOnlyArrayElementIndex(int index) {
  CheckNotWalking();
  m_arrayElementIndex = index;
  m_isArrayElement = true;
}

void Iterator::ClearIncludeOnlyArrayElementIndex() {
  CheckNotWalking();
  m_isArrayElement = false;
}

void Iterator::SetIgnoreNonZeroArrayElementIndices(bool on) {
  CheckNotWalking();
  m_ignoreNonZeroIndices = on;
}

void Iterator::SetIncludeOnlyArrays(bool on) {
  CheckNotWalking();
  m_includeOnlyArrays = on;
}

void Iterator::SetIncludeOnlyRequired(bool on) {
  CheckNotWalking();
  m_includeOnlyRequired = on;
}

void Iterator::SetIncludeOnlyNonAutoAssignable(bool on) {
  CheckNotWalking();
  m_includeOnlyNonAutoAssignable = on;
}

bool Iterator::SetIncludeAlsoUndefined(bool on) const {
  return std::exchange(m_includeAlsoUndefined, on);
}

void Iterator::SetIncludeAll(bool on) {
  CheckNotWalking();
  m_includeAll = on;
  if (on) SetBasicSearch(true);
}

bool Iterator::Accepts(const Attr& value) const {
  return (!value.IsCache() && value.GetOwner() == m_object) || IncludeOnlyCaches() ||
         IncludeAlsoHandleCaches() || IncludeOnlyHandleCaches() ||
         (!value.IsProtoPresent() && !value.IsOverridden());
}

void Iterator::Trace(const char* format, bool accepted, const Desc& desc, const Attr& value) const {
  if (!RDEBUG_is_on(kToken)) return;
  const UString index = desc.IsArray() ? UStringFormatter("[%u]", value.GetIndex()) : UString();
  RDEBUG_print_message(format, accepted ? "Accepted" : "Rejected",
                       value.IsOverridden() ? "overridden " : "", value.IsCache() ? "cache " : "",
                       value.IsUndefined() ? "undefined" : "", desc.IsHidden() ? "hidden " : "",
                       desc.GetTitle(), index, DebugObjectName(value.GetOwner()),
                       GetTypeString(value.GetType()), value.GetStringValue());
}

void Iterator::StartWalk(const OM::MethodicObject* object, const char* kind) const {
  if (RDEBUG_is_on(kToken)) {
    RDEBUG_print_message(kind == kSingle ? "Attr_Iterator (single): Starting: object = %s\n"
                                         : "Attr_Iterator (vector): Starting: object = %s\n",
                         DebugObjectName(object));
  }
  Error::Check(
      (m_includeAlsoUnset == INCLUDE_UNSET_NONE && m_includeOnlyUnset == INCLUDE_UNSET_NONE) ||
          (!m_includeDeleted && !m_includeOnlyDeleted && !m_cache && !m_nonCache &&
           !m_handleCache && !m_includeHandleCaches && !m_includeAll && !m_basicSearch &&
           !m_isArrayElement && !m_includeAlsoUndefined),
      "((m_includeAlsoUnset == INCLUDE_UNSET_NONE) && (m_includeOnlyUnset == "
      "INCLUDE_UNSET_NONE)) || (!m_includeDeleted && !m_includeOnlyDeleted && !m_cache "
      "&& !m_nonCache && !m_handleCache && !m_includeHandleCaches && !m_includeAll && "
      "!m_basicSearch && !m_isArrayElement && !m_includeAlsoUndefined)",
      kSourceName, __LINE__);
  m_object = object;
  m_walkPointers.clear();
  if (m_includeAlsoUnset != INCLUDE_UNSET_NONE) {
    if (m_seenTitles == nullptr) m_seenTitles = std::make_unique<std::unordered_set<UString>>();
    m_seenTitles->clear();
  }
  Rewind();
}

void Iterator::EndWalk(const OM::MethodicObject* object, const char* kind) const {
  if (RDEBUG_is_on(kToken)) {
    RDEBUG_print_message(kind == kSingle ? "Attr_Iterator (single): Ending: object = %s\n"
                                         : "Attr_Iterator (vector): Ending: object = %s\n",
                         DebugObjectName(object));
  }
  m_object = nullptr;
  Rewind();
}

bool Iterator::NextStored(const OM::MethodicObject* object, Desc* desc, Attr* value,
                          bool vector) const {
  PutPreviousInto(value);
  bool accepted = false;
  for (;;) {
    const bool found = IsBasicSearch() ? object->GetNextUserAttributeBasic(this, desc, value)
                                       : object->GetNextUserAttribute(this, desc, value);
    if (!found) break;
    accepted = vector ? Accepts(*value) && !(desc->IsArray() && value->GetIndex() != 0)
                      : IncludeAll() || Accepts(*value);
    Trace(vector ? kVectorCandidate : kSingleCandidate, accepted, *desc, *value);
    if (accepted) break;
    TakePriorFrom(*value);
  }
  TakePreviousFrom(*value);
  return accepted;
}

bool Iterator::NextUnset(const OM::MethodicObject* object, Desc* desc, Attr* value) const {
  if (!m_descriptionPhase) {
    if (m_descIterator == nullptr) m_descIterator = std::make_unique<DescIterator>();
    DescIterator& descriptions = *m_descIterator;
    descriptions.Reset();
    if (!IgnoreCategory()) descriptions.SetIncludeOnlyCategory(m_category);
    descriptions.SetIncludeOnlyTitle(m_title);
    descriptions.SetIncludeOnlyTitleAlias(m_titleAlias);
    descriptions.SetIncludeOnlyType(m_type);
    descriptions.SetIncludeAlsoHidden(m_includeAlsoHidden);
    descriptions.SetIncludeOnlyPdmBased(m_includeOnlyPdmBased ||
                                        m_includeOnlyUnset == INCLUDE_UNSET_PDM_BASED ||
                                        m_includeAlsoUnset == INCLUDE_UNSET_PDM_BASED);
    descriptions.SetIncludeOnlyNoCopy(m_includeOnlyNoCopy);
    descriptions.SetIncludeOnlyRequired(m_includeOnlyRequired);
    m_descriptionPhase = true;
  }
  while (m_descIterator->GetNext(object, desc)) {
    const bool wanted = m_includeOnlyUnset != INCLUDE_UNSET_NONE
                            ? !Holds(object, *desc)
                            : !m_seenTitles->contains(desc->GetTitle().to_upper());
    if (wanted) {
      *value = UnsetValueOf(*desc);
      return true;
    }
  }
  return false;
}

bool Iterator::GetNext(const OM::MethodicObject* object, Desc* desc, Attr* value) const {
  if (object == nullptr) {
    if (RDEBUG_is_on(kToken)) {
      RDEBUG_print_message("Attr_Iterator (single): Cannot iterate over NULL object\n");
    }
    return false;
  }
  if (object != m_object) StartWalk(object, kSingle);
  if (m_includeOnlyUnset == INCLUDE_UNSET_NONE && !m_descriptionPhase &&
      NextStored(object, desc, value, false)) {
    if (m_includeAlsoUnset != INCLUDE_UNSET_NONE) {
      m_seenTitles->insert(desc->GetTitle().to_upper());
    }
    return true;
  }
  if ((m_includeOnlyUnset != INCLUDE_UNSET_NONE || m_includeAlsoUnset != INCLUDE_UNSET_NONE) &&
      NextUnset(object, desc, value)) {
    return true;
  }
  EndWalk(object, kSingle);
  return false;
}

bool Iterator::CompleteArray(const OM::MethodicObject* object, Desc* desc,
                             AttrVector* values) const {
  bool verdict = true;
  Iterator elements;
  elements.SetIncludeOnlyTitle(desc->GetTitle());
  elements.SetIncludeOnlyType(desc->GetType());
  elements.SetIncludeAlsoHidden(m_includeAlsoHidden);
  elements.SetIncludeAlsoDeleted(m_includeDeleted);
  elements.SetIncludeAlsoUndefined(m_includeAlsoUndefined);
  elements.SetIncludeOnlyCaches(m_cache);
  elements.SetBasicSearch(m_basicSearch);
  unsigned int cutOff = kNoCutOff;
  Desc elementDesc = *desc;
  Attr element;
  while (elements.GetNext(object, &elementDesc, &element)) {
    const unsigned int index = element.GetIndex();
    if (index == 0) continue;
    const bool accepted = Accepts(element);
    Trace(kVectorElement, accepted, elementDesc, element);
    if (index == values->size()) {
      values->push_back(element);
    } else {
      if (values->size() < index + 1) values->resize(index + 1);
      (*values)[index] = element;
    }
    verdict = accepted;
    if (element.IsDeleted()) {
      const bool moves = !m_includeDeleted ||
                         (!m_includeHandleCaches && element.IsHandleCache() && index < cutOff);
      if (moves) cutOff = index;
    }
  }
  if (cutOff + 1 < values->size()) values->resize(cutOff + 1);
  return verdict;
}

bool Iterator::GetNext(const OM::MethodicObject* object, Desc* desc, AttrVector* values) const {
  if (object == nullptr) {
    if (RDEBUG_is_on(kToken)) {
      RDEBUG_print_message("Attr_Iterator (vector): Cannot iterator over NULL object\n");
    }
    return false;
  }
  if (object != m_object) {
    Error::Check(!m_handleCache, "!m_handleCache", kSourceName, __LINE__);
    Error::Check(!m_includeOnlyDeleted, "!m_includeOnlyDeleted", kSourceName, __LINE__);
    Error::Check(!m_nonCache, "!m_nonCache", kSourceName, __LINE__);
    Error::Check(!m_isArrayElement, "!m_isArrayElement", kSourceName, __LINE__);
    Error::Check(!m_includeAll, "!m_includeAll", kSourceName, __LINE__);
    StartWalk(object, kVector);
  }
  if (m_includeOnlyUnset == INCLUDE_UNSET_NONE && !m_descriptionPhase) {
    values->resize(1);
    PutPreviousInto(&(*values)[0]);
    for (;;) {
      // Taken afresh on every pass: completing an array may move the elements.
      Attr& first = (*values)[0];
      const bool found = IsBasicSearch() ? object->GetNextUserAttributeBasic(this, desc, &first)
                                         : object->GetNextUserAttribute(this, desc, &first);
      if (!found) break;
      bool accepted = Accepts(first) && !(desc->IsArray() && first.GetIndex() != 0);
      Trace(kVectorCandidate, accepted, *desc, first);
      // The verdict on the last element examined decides for the whole array.
      if (accepted && desc->IsArray()) accepted = CompleteArray(object, desc, values);
      const Attr& head = (*values)[0];
      if (RDEBUG_is_on(kToken)) {
        RDEBUG_print_message(
            "Attr_Iterator: %s %s%s%s%sattribute %s%s on %s with %s value %s\n",
            accepted ? "Accepted" : "Rejected", head.IsOverridden() ? "overridden " : "",
            head.IsCache() ? "cache " : "", head.IsUndefined() ? "undefined" : "",
            desc->IsHidden() ? "hidden " : "", desc->GetTitle(), desc->IsArray() ? "[0]" : "",
            DebugObjectName(head.GetOwner()), GetTypeString(head.GetType()), head.GetStringValue());
      }
      if (!accepted) {
        TakePriorFrom(head);
        values->resize(1);
        continue;
      }
      Error::Check((!desc->IsArray() && values->size() == 1) ||
                       values->back().GetIndex() == values->size() - 1,
                   "(!desc->IsArray() && (attrs->size() == 1)) || ((*attrs)[attrs->size() - "
                   "1].GetIndex() == attrs->size() - 1)",
                   kSourceName, __LINE__);
      if (desc->IsArray()) {
        desc->ClearArrayElementIndex();
        desc->SetArray(true);
      }
      TakePreviousFrom(head);
      if (m_includeAlsoUnset != INCLUDE_UNSET_NONE) {
        m_seenTitles->insert(desc->GetTitle().to_upper());
      }
      return true;
    }
    TakePreviousFrom((*values)[0]);
    values->clear();
  }
  if (m_includeOnlyUnset != INCLUDE_UNSET_NONE || m_includeAlsoUnset != INCLUDE_UNSET_NONE) {
    Attr unset;
    if (NextUnset(object, desc, &unset)) {
      values->assign(1, unset);
      return true;
    }
  }
  EndWalk(object, kVector);
  return false;
}

bool Iterator::GetNext(unsigned int tag, Desc* desc, AttrVector* values) const {
  return GetNext(ObjectOfTag(tag), desc, values);
}

bool Iterator::GetNext(unsigned int tag, Desc* desc, Attr* value) const {
  return GetNext(ObjectOfTag(tag), desc, value);
}

}  // namespace Zanth::Attr
