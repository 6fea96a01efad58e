/*
 * Walks the attributes and descriptions of an object one call at a time, keeping the place between
 * calls. BaseIterator registers with the service and holds a previous position and the prior one
 * before it, which allows a single step back. HandleIterator leaves the search to the service,
 * while DescIterator asks the object and drops titles it has already met in another depository.
 * Both begin afresh when they are given a different object; to walk the same object again, call
 * Rewind or Reset first.
 */
#include "qelutils/attributes/base_iterator.h"

#include <string_view>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/om/part.h"
#include "korv/storage.h"
#include "korv/unicode.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr_Iterator";

namespace Zanth::Attr {
namespace {

// Turns on the traces of DescIterator, whose lines begin with Attr_DescIterator and not with this
// text.
constexpr const char* kDescToken = "Attr_Iterator";
constexpr const char* kHandleToken = "Attr_HandleIterator";
constexpr std::size_t kDebugNameSize = 1024;

int RmEntityClassId() {
  // The class is looked up once, on the first call, and the id is kept for the rest of the run.
  static const int classId = OM_lookup_class("Zanth::RM_entity");
  return classId;
}

}  // namespace

UString DebugObjectName(const OM::Object* object) {
  // The pointer must be found valid before the cast below, which reads the object itself.
  if (object == nullptr || !OM_valid_pointer(object)) return "NULL or deleted object";
  const auto* methodic = dynamic_cast<const OM::MethodicObject*>(object);
  if (methodic == nullptr) {
    return UStringFormatter("%s %u", OM_ask_debug_class_name(object), OM_ask_object_tag(object));
  }
  // The object's own name, cut between two characters to what a trace line keeps.
  char* name = methodic->ask_debug_object_name();
  // A null name becomes an empty text. The string has to be built before SM_free, because Head
  // reads from the buffer being freed. One is taken off the size, so at most 1023 units are asked
  // for.
  UString cut(Unicode::Head(name != nullptr ? name : "", kDebugNameSize - 1));
  SM_free(name);
  return cut;
}

BaseIterator::BaseIterator() {
  // The service may not exist yet, in which case the iterator goes unregistered; the destructor
  // makes the same test.
  if (IService* service = IService::FindServiceInstance()) service->RegisterIterator(this);
}

// Delegating to the default constructor registers the copy under its own address, to match the
// unregistering in the destructor. The position is not copied, only the setting.
BaseIterator::BaseIterator(const BaseIterator& other) : BaseIterator() {
  m_getDescInFull = other.m_getDescInFull;
}

BaseIterator::~BaseIterator() {
  m_object = nullptr;
  m_prevAttribute = m_priorAttribute = nullptr;
  m_prevOwner = m_priorOwner = nullptr;
  if (IService* service = IService::FindServiceInstance()) service->UnregisterIterator(this);
}

// Forgets the position but keeps m_object and the settings, so the next call with the same object
// starts from its first attribute.
void BaseIterator::Rewind() const {
  m_prevAttribute = m_priorAttribute = nullptr;
  m_prevOwner = m_priorOwner = nullptr;
  m_prevRTC = m_priorRTC = 0;
  m_prevRecNo = m_priorRecNo = 0;
}

void BaseIterator::Reset() {
  m_object = nullptr;
  m_unused = 0;
  Rewind();
  m_isPriorInvalid = false;
  m_getDescInFull = false;
}

// Goes back one step only. If PutPreviousInto ran at position A and TakePreviousFrom then stored
// B, this returns to A, and a search from there meets B again. A second call in a row changes
// nothing.
void BaseIterator::StepBack() {
  Error::Check(!m_isPriorInvalid, "!m_isPriorInvalid", kSourceName, __LINE__);
  m_prevAttribute = m_priorAttribute;
  m_prevOwner = m_priorOwner;
  m_prevRTC = m_priorRTC;
  m_prevRecNo = m_priorRecNo;
}

// Both positions may hold the attribute, so both are redirected; otherwise a later step back could
// return to the replaced one.
void BaseIterator::ReplacePreviousAttribute(const Attribute* attribute,
                                            Attribute* replacement) const {
  if (m_prevAttribute == attribute) m_prevAttribute = replacement;
  if (m_priorAttribute == attribute) m_priorAttribute = replacement;
}

void BaseIterator::TakePreviousFrom(const Attr& value) const {
  m_prevOwner = value.GetOwner();
  m_prevAttribute = value.GetAttribute();
  m_prevRTC = value.GetRTC();
  m_prevRecNo = value.GetRecNo();
}

void BaseIterator::TakePriorFrom(const Attr& value) const {
  m_priorOwner = value.GetOwner();
  m_priorAttribute = value.GetAttribute();
  m_priorRTC = value.GetRTC();
  m_priorRecNo = value.GetRecNo();
  m_isPriorInvalid = false;
}

void BaseIterator::PutPreviousInto(Attr* value) const {
  // The prior position becomes what was the previous one, so that a step back repeats it.
  m_priorOwner = m_prevOwner;
  m_priorAttribute = m_prevAttribute;
  m_priorRTC = m_prevRTC;
  m_priorRecNo = m_prevRecNo;
  m_isPriorInvalid = false;
  // The value carries the position out in the same four fields that TakePreviousFrom reads back.
  value->SetOwner(m_prevOwner);
  value->SetAttribute(m_prevAttribute);
  value->SetRTC(m_prevRTC);
  value->SetRecNo(m_prevRecNo);
}

HandleIterator::~HandleIterator() = default;

bool HandleIterator::GetNext(const OM::MethodicObject* object, Handle** handle, Desc* desc,
                             Attr* value, bool* isUnset) const {
  if (object == nullptr) return false;
  const bool tracing = RDEBUG_is_on(kHandleToken);
  // Objects are told apart by address. The same object continues from the kept position, and a new
  // one drops it.
  if (object != m_object) {
    if (tracing) {
      RDEBUG_print_message("Attr_HandleIterator: Starting: object = %s\n", DebugObjectName(object));
    }
    m_object = object;
    m_unused = 0;
    SetPreviousAttribute(nullptr);
    Rewind();
  }
  // The service takes a non-const iterator because it moves the position, though this method is
  // const to its callers.
  HandleIterator* self = const_cast<HandleIterator*>(this);
  const bool found = IService::GetServiceInstance()->GetNextUserAttributeHandle(
      object, self, handle, desc, value, isUnset);
  if (tracing) {
    if (!found) {
      RDEBUG_print_message("Attr_HandleIterator: Ending: object = %s\n", DebugObjectName(object));
    } else {
      // An attribute owned by another object is traced as inherited, and unset is mentioned only
      // for the object's own. With tracing on, value, isUnset and desc are read here, so they must
      // not be null.
      const bool own = value->GetOwner() == object;
      RDEBUG_print_message("Attr_HandleIterator: Found handle for %s%s%sattribute %s\n",
                           *isUnset && own ? "unset " : "", value->IsCache() ? "cached " : "",
                           own ? "" : "inherited ", desc->GetTitle());
    }
  }
  return found;
}

bool HandleIterator::GetNext(unsigned int tag, Handle** handle, Desc* desc, Attr* value,
                             bool* isUnset) const {
  return GetNext(ObjectOfTag(tag), handle, desc, value, isUnset);
}

// Copies filters and not the walk: the depositories and seen titles are held by unique_ptr and
// stay with the original, so the copy has to begin its own.
DescIterator::DescIterator(const DescIterator& other)
    : m_category(other.m_category),
      m_title(other.m_title),
      m_type(other.m_type),
      m_ignoreCategory(other.m_ignoreCategory),
      m_includeAlsoHidden(other.m_includeAlsoHidden),
      m_includeAlsoPdmBased(other.m_includeAlsoPdmBased),
      m_includeOnlyPdmBased(other.m_includeOnlyPdmBased),
      m_includeOnlyRequired(other.m_includeOnlyRequired),
      m_includeOnlyNoCopy(other.m_includeOnlyNoCopy),
      m_includeOnlyNonAutoAssignable(other.m_includeOnlyNonAutoAssignable),
      m_includeAlsoNonAccessible(other.m_includeAlsoNonAccessible),
      m_includeDescInFull(other.m_includeDescInFull) {}

DescIterator::~DescIterator() = default;

bool DescIterator::GetNext(const OM::MethodicObject* object, Desc* desc) {
  const bool tracing = RDEBUG_is_on(kDescToken);
  if (object == nullptr) {
    // A null object is reported as an error here, whereas HandleIterator just returns false.
    Error::Check(false, "object != 0", kSourceName, __LINE__);
    if (tracing) RDEBUG_print_message("Attr_DescIterator: Cannot iterate over NULL object\n");
    return false;
  }
  if (object != m_object) {
    if (tracing) {
      RDEBUG_print_message("Attr_DescIterator: Starting: object = %s\n", DebugObjectName(object));
    }
    m_object = object;
    m_seenTitles.reset();
    m_depositories = std::make_unique<IDescriptionDepositoryVector>();
    m_depositoryIndex = 0;
    m_prevDescription = nullptr;
    object->GetUserAttributeDescriptionDepositories(m_depositories.get());
    // Titles are tracked only when there are several depositories to compare. A null set therefore
    // means that each description is accepted.
    if (m_depositories->size() > 1) m_seenTitles = std::make_unique<std::unordered_set<UString>>();
  }
  for (;;) {
    // At the end the caller's desc is detached from its last description. Nothing here resets the
    // position, so a further call with the same object doesn't start again.
    if (!object->GetNextUserAttributeDescription(this, desc)) {
      desc->SetDescription(nullptr);
      return false;
    }
    // Titles are compared in upper case: if one depository has "Mass" and a later one "MASS", only
    // the first is returned.
    const UString upper = desc->GetTitle().to_upper();
    const bool accepted = m_seenTitles == nullptr || !m_seenTitles->contains(upper);
    if (tracing) {
      RDEBUG_print_message("Attr_DescIterator: %s description for %s %s%sattribute %s on %s\n",
                           accepted ? "Accepted" : "Rejected", GetTypeString(desc->GetType()),
                           desc->IsHidden() ? "hidden " : "", desc->IsArray() ? "array " : "",
                           desc->GetTitle(), DebugObjectName(object));
    }
    if (m_seenTitles != nullptr) m_seenTitles->insert(upper);
    if (accepted) return true;
  }
}

bool DescIterator::GetNext(unsigned int tag, Desc* desc) { return GetNext(ObjectOfTag(tag), desc); }

// A null depository is passed on as a null object, so it ends in the same error report.
bool DescIterator::GetNext(const IDescriptionDepository* depository, Desc* desc) {
  return GetNext(depository == nullptr ? nullptr : depository->GetBaseOMObject(), desc);
}

void DescIterator::Reset() {
  m_object = nullptr;
  m_prevDescription = nullptr;
  m_category = m_title = m_titleAlias = UString();
  m_type = Any;
  m_ignoreCategory = true;
  m_includeAlsoHidden = false;
  m_includeAlsoPdmBased = true;
  m_includeOnlyPdmBased = m_includeOnlyRequired = false;
  m_includeOnlyNoCopy = m_includeOnlyNonAutoAssignable = false;
  m_includeDescInFull = true;
  m_depositoryIndex = 0;
  m_depositories.reset();
  m_seenTitles.reset();
}

// The seen titles must be emptied too, or the second walk would reject what the first returned.
// The set itself stays, since its presence marks an object with several depositories.
void DescIterator::Rewind() {
  m_prevDescription = nullptr;
  m_depositoryIndex = 0;
  if (m_seenTitles != nullptr) m_seenTitles->clear();
}

// Setting any category, even an empty one, turns the filter on; Reset turns it off again.
void DescIterator::SetIncludeOnlyCategory(const UString& category) {
  m_category = category;
  m_ignoreCategory = false;
}

// Together with the setter below this keeps one rule: asking for only PDM-based descriptions
// implies that they are included. The setter called last wins, and the other flag is adjusted to
// fit.
void DescIterator::SetIncludeAlsoPdmBased(bool on) {
  m_includeAlsoPdmBased = on;
  if (!on) m_includeOnlyPdmBased = false;
}

void DescIterator::SetIncludeOnlyPdmBased(bool on) {
  m_includeOnlyPdmBased = on;
  if (on) m_includeAlsoPdmBased = true;
}

// The class test is made once, here, and a null object counts as not being an RM entity.
CallbackData::CallbackData(OM::MethodicObject* object, PART_part* part, const Desc* desc, bool flag)
    : m_object(object),
      m_part(part),
      m_desc(desc),
      m_flag(flag),
      m_isRmEntity(object != nullptr && object->IsOfClass(RmEntityClassId())) {}

}  // namespace Zanth::Attr
