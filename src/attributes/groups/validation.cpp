#include "qelutils/attributes/validation.h"

#include "korv/om/registration.h"

namespace Zanth::Attr {
namespace {

bool g_changePropagationLocked = false;

}  // namespace

// clang-format off
const OM::ClassRegistrant ValidationResult::kRegistrant = OM::Register<ValidationResult>({
    .name = "Zanth::Attr::ValidationResult",
    .parent = "Zanth::OM::MethodicObject",
    .flags = OM::kTransientClass,
    .attributes = {
        OM::Attribute<&ValidationResult::m_attributeOwner>("m_attributeOwner", 1,
                                                           m_attributeOwnerAttId, OM::kTwoWay),
        OM::Attribute<&ValidationResult::m_title>("m_title", 2, m_titleAttId),
        OM::Attribute<&ValidationResult::m_errorCode>("m_errorCode", 3, m_errorCodeAttId),
        OM::Attribute<&ValidationResult::m_errorMessage>("m_errorMessage", 4, m_errorMessageAttId),
    },
});
// clang-format on

ValidationResult* ValidationResultFactory::CreateValidationResult(const OM::Object* owner) {
  auto* result = OM::Create<ValidationResult>();
  result->InitCreateValidationResult(owner);
  return result;
}

void ValidationResult::InitCreateValidationResult(const OM::Object* owner) {
  OM::SetReferencedObject(this, m_attributeOwnerAttId, owner);
}

void ValidationResult::AddAttribute(const UString& title, int errorCode, const UString& message) {
  int entry = 0;
  while (entry < GetAttributeCount() && GetTitle(entry) != title) ++entry;
  if (entry == GetAttributeCount()) {
    SetTitle(entry, title);
    SetErrorCode(entry, 0);
    SetErrorMessage(entry, UString());
  }
  if (GetErrorCode(entry) != errorCode) SetErrorCode(entry, errorCode);
  if (GetErrorMessage(entry) != message) SetErrorMessage(entry, message);
}

UString ValidationResult::GetTitle(int index) const {
  return index >= 0 && index < m_title.size() ? m_title[index].GetUString() : UString();
}

UString ValidationResult::GetErrorMessage(int index) const {
  return index >= 0 && index < m_errorMessage.size() ? m_errorMessage[index].GetUString()
                                                     : UString();
}

namespace {

template <class Array>
void GrowFor(OM::Object* object, const OM::AttributeId& id, const Array& array, int index) {
  if (index > array.size() || index < 0) OM::ThrowIndexOutOfRange(index, 0, array.size());
  if (index == array.size()) OM_set_array_length(object, id, index + 1);
}

}  // namespace

void ValidationResult::SetTitle(int index, const UString& title) {
  GrowFor(this, m_titleAttId, m_title, index);
  OM::SetElement(this, m_titleAttId, index, title);
}

void ValidationResult::SetErrorCode(int index, int code) {
  GrowFor(this, m_errorCodeAttId, m_errorCode, index);
  OM::SetElement(this, m_errorCodeAttId, index, code);
}

void ValidationResult::SetErrorMessage(int index, const UString& message) {
  GrowFor(this, m_errorMessageAttId, m_errorMessage, index);
  OM::SetElement(this, m_errorMessageAttId, index, message);
}

void ValidationResult::on_reference_deleted(MethodicObject* holder,
                                            const OM::AttributeId& attribute,
                                            MethodicObject* deleted,
                                            OM_deleted_ref_action_t* action) {
  MethodicObject::on_reference_deleted(holder, attribute, deleted, action);
  implement_on_reference_deleted(holder, attribute, deleted, action);
}

void ValidationResult::implement_on_reference_deleted(MethodicObject*, const OM::AttributeId&,
                                                      MethodicObject*,
                                                      OM_deleted_ref_action_t* action) {
  if (action != nullptr) *action = OM_REF_CLEAR;
}

ScopedChangePropagationLock::ScopedChangePropagationLock() : ScopedChangePropagationLock(true) {}

ScopedChangePropagationLock::ScopedChangePropagationLock(bool lock)
    : m_previous(g_changePropagationLocked) {
  if (lock) g_changePropagationLocked = true;
}

ScopedChangePropagationLock::~ScopedChangePropagationLock() {
  g_changePropagationLocked = m_previous;
}

bool ScopedChangePropagationLock::IsChangePropagationLocked() { return g_changePropagationLocked; }

}  // namespace Zanth::Attr
