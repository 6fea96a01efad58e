#include <cstring>

#include "korv/error.h"
#include "qelutils/app/stored_state_manager.h"
#include "state/stored_arrays.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "State_OManager";

namespace Zanth::State {

char* IEnabler::GetCurrentState() const {
  OM::ThrowAbstractMethod("IEnabler::GetCurrentState", this);
}

void EnablerData::InitCreate(OM::Object* enabler, const char* value, bool localized) {
  SetEnabler(enabler);
  SetValue(value);
  SetValueLocalized(localized ? 1 : 0);
}

void EnablerDataEv::InitCreate(int stateId, const char* value, bool localized) {
  Resize();
  SetState(0, stateId);
  SetValue(0, value);
  SetValueLocalized(0, localized ? 1 : 0);
}

int EnablerDataEv::Resize() {
  const int index = m_state.size();
  OM_set_array_length(this, m_stateAttId, index + 1);
  OM_set_array_length(this, m_enablerValueAttId, index + 1);
  OM_set_array_length(this, m_valueLocalizedAttId, index + 1);
  return index;
}

int EnablerDataEv::Size() { return m_state.size(); }

void EnablerDataEv::SetState(int index, int stateId) {
  SetChecked(this, m_stateAttId, index, m_state.size(), stateId);
}

const char* EnablerDataEv::GetValue(int index) const {
  return m_enablerValue.empty() ? "" : m_enablerValue[index].GetChars();
}

void EnablerDataEv::SetValue(int index, const char* value) {
  SetChecked(this, m_enablerValueAttId, index, m_enablerValue.size(), value);
}

void EnablerDataEv::SetValueLocalized(int index, int localized) {
  SetChecked(this, m_valueLocalizedAttId, index, m_valueLocalized.size(), localized);
}

void OManager::InitCreate(INotifier* notifier) {
  SetNotifier(notifier);
  OM::SetReferencedSubObject(this, m_stateDataAttId, ODataFactory::Create());
  if (m_enablerMap == nullptr) {
    OM::SetReferencedObject(this, m_enablerMapAttId, OM_create_int_object_map(this));
  }
}

void OManager::SetNotifier(INotifier* notifier) {
  OM::SetElement(this, m_stateNotifierAttId, 0, OM::Value::RuntimePointer(notifier));
}

void OManager::AddStateAndEnabler(int stateId, const char* group, OM::Object* enabler,
                                  char* value) {
  AddStateAndEnablerInternal(stateId, group, enabler, value, false);
}

void OManager::AddStateAndEnablerLocalized(int stateId, const char* group, OM::Object* enabler,
                                           const char* value) {
  AddStateAndEnablerInternal(stateId, group, enabler, value, true);
}

void OManager::AddStateAndEnablerInternal(int stateId, const char* group, OM::Object* enabler,
                                          const char* value, bool localized) {
  if (value == nullptr || enabler == nullptr) return;
  AddState(stateId, group);
  if (OM_int_object_map* map = m_enablerMap; map != nullptr && map->find(stateId) == nullptr) {
    map->insert(stateId, EnablerDataFactory::Create(enabler, value, localized));
  }
  EnablerDataEv* record = GetEnablerDataEv(enabler);
  if (record == nullptr) {
    PushBackEnablerDataEv(enabler, EnablerDataEvFactory::Create(stateId, value, localized));
    return;
  }
  for (int i = 0; i < record->Size(); ++i) {
    if (record->GetState(i) == stateId && std::strcmp(record->GetValue(i), value) == 0) return;
  }
  const int index = record->Resize();
  record->SetState(index, stateId);
  record->SetValue(index, value);
  record->SetValueLocalized(index, localized ? 1 : 0);
}

const OM_int_object_map* OManager::AskEnablers() const { return m_enablerMap; }

EnablerDataEv* OManager::GetEnablerDataEv(const OM::Object* enabler) const {
  if (!Error::Always(enabler != nullptr, "enabler != nullptr", kSourceName, __LINE__))
    return nullptr;
  const int records = GetEnablerDataEvsLength();
  for (int i = 0; i < GetEnablersLength(); ++i) {
    if (GetEnabler(i) == enabler) return i < records ? GetEnablerDataEvPrivate(i) : nullptr;
  }
  return nullptr;
}

void OManager::SetEnabler(int index, OM::Object* enabler) {
  SetChecked(this, m_enablersAttId, index, GetEnablersLength(), enabler);
}
void OManager::SetEnablersLength(int length) { OM_set_array_length(this, m_enablersAttId, length); }
void OManager::SetEnablerDataEv(int index, EnablerDataEv* record) {
  SetChecked(this, m_enablerDataEvsAttId, index, GetEnablerDataEvsLength(), record);
}
void OManager::SetEnablerDataEvsLength(int length) {
  OM_set_array_length(this, m_enablerDataEvsAttId, length);
}

void OManager::PushBackEnablerDataEv(const OM::Object* enabler, EnablerDataEv* record) {
  if (!Error::Always(enabler != nullptr && record != nullptr &&
                         GetEnablersLength() == GetEnablerDataEvsLength(),
                     "enabler != nullptr && enablerDataEv != nullptr && "
                     "this->GetEnablersLength() == this->GetEnablerDataEvsLength()",
                     kSourceName, __LINE__)) {
    return;
  }
  SetEnabler(GetEnablersLength(), const_cast<OM::Object*>(enabler));
  SetEnablerDataEv(GetEnablerDataEvsLength(), record);
}

void OManager::implement_destroy() {
  if (OM_int_object_map* map = m_enablerMap) {
    for (OM::Object* record : map->members()) OM_delete_object(record);
    OM::SetReferencedObject(this, m_enablerMapAttId, nullptr);
    OM_delete_object(map);
  }
  for (int i = 0; i < GetEnablerDataEvsLength(); ++i) OM_delete_object(GetEnablerDataEvPrivate(i));
  SetEnablersLength(0);
  SetEnablerDataEvsLength(0);
}

void OManager::cascade_destroy() {
  implement_destroy();
  BASE_CLASS::cascade_destroy();
}

OManager* OManagerFactory::Create(INotifier* notifier) {
  auto* manager = static_cast<OManager*>(OM::ObjectFactory::CreateObject(OManagerClassId, 1));
  manager->InitCreate(notifier);
  return manager;
}

EnablerData* EnablerDataFactory::Create(OM::Object* enabler, const char* value, bool localized) {
  auto* record = static_cast<EnablerData*>(OM::ObjectFactory::CreateObject(EnablerDataClassId, 1));
  record->InitCreate(enabler, value, localized);
  return record;
}

EnablerDataEv* EnablerDataEvFactory::Create(int stateId, const char* value, bool localized) {
  auto* record =
      static_cast<EnablerDataEv*>(OM::ObjectFactory::CreateObject(EnablerDataEvClassId, 1));
  record->InitCreate(stateId, value, localized);
  return record;
}

}  // namespace Zanth::State
