/*
 * Keeps the outcome of a validation in the object manager as three parallel arrays, titles, error
 * codes and messages, where one index describes one attribute. AddAttribute finds or appends an
 * entry by its title and writes through the setters, which let an array grow by one element at a
 * time. Apart from that, a scoped lock switches a shared flag on and puts the earlier value back
 * when the scope ends.
 */
#include "qelutils/attributes/validation.h"

namespace Zanth::Attr {
namespace {

// One flag for the whole process, so a lock taken anywhere is seen by every caller of
// IsChangePropagationLocked.
bool g_changePropagationLocked = false;

}  // namespace

ValidationResult* ValidationResultFactory::CreateValidationResult(const OM::Object* owner) {
  auto* result = OM::Create<ValidationResult>();
  result->InitCreateValidationResult(owner);
  return result;
}

void ValidationResult::InitCreateValidationResult(const OM::Object* owner) {
  SetAttributeOwner(const_cast<OM::Object*>(owner));
}

void ValidationResult::SetAttributeOwner(OM::Object* owner) {
  OM::SetReferencedObject(this, m_attributeOwnerAttId, owner);
}

void ValidationResult::SetAttributeCount(int count) {
  OM_set_array_length(this, m_titleAttId, count);
}
void ValidationResult::SetErrorCodeCount(int count) {
  OM_set_array_length(this, m_errorCodeAttId, count);
}
void ValidationResult::SetErrorMessageCount(int count) {
  OM_set_array_length(this, m_errorMessageAttId, count);
}

// Titles act as keys: with titles A and B held, adding C grows the arrays to 3 and fills index 2,
// while adding B again only updates the code and message at index 1.
void ValidationResult::AddAttribute(const UString& title, int errorCode, const UString& message) {
  int entry = 0;
  for (const auto& each : GetTitleRange()) {
    if (each.GetUString() == title) break;
    ++entry;
  }
  if (entry == GetAttributeCount()) {
    // The three arrays grow together before the comparisons below read the new entry's code and
    // message.
    SetAttributeCount(entry + 1);
    SetErrorCodeCount(entry + 1);
    SetErrorMessageCount(entry + 1);
    SetTitle(entry, title);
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
  // With 3 elements, index 3 grows the array to 4, while 4 or -1 throws, so a setter cannot leave
  // a gap.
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
  // Runs after the base method, so this answer replaces whatever action that one chose.
  if (action != nullptr) *action = OM_REF_CLEAR;
}

ScopedChangePropagationLock::ScopedChangePropagationLock() : ScopedChangePropagationLock(true) {}

// Passing false leaves the flag as it is; it does not unlock.
ScopedChangePropagationLock::ScopedChangePropagationLock(bool lock)
    : m_previous(g_changePropagationLocked) {
  if (lock) g_changePropagationLocked = true;
}

ScopedChangePropagationLock::~ScopedChangePropagationLock() {
  // Restoring instead of clearing keeps an outer lock in force when an inner one ends, which needs
  // locks to end in the reverse order of their creation.
  g_changePropagationLocked = m_previous;
}

bool ScopedChangePropagationLock::IsChangePropagationLocked() { return g_changePropagationLocked; }

}  // namespace Zanth::Attr
