#include <algorithm>

#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/app/stored_state.h"
#include "state/state_algorithms.h"
#include "state/stored_arrays.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "State_OData";

namespace Zanth::State {

// The list of one responder.

void SList::RemoveStateId(int stateId) {
  std::vector<int> kept;
  for (const int id : m_stateIDs) {
    if (id != stateId) kept.push_back(id);
  }
  SetSize(static_cast<int>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i) SetStateID(static_cast<int>(i), kept[i]);
}

int SList::AskVectorData(IdVector& ids) {
  for (const int id : m_stateIDs) ids.push_back(id);
  return static_cast<int>(ids.size());
}

bool SList::HasStateID(int stateId) const { return m_stateIDs.IndexOf(stateId) >= 0; }
void SList::SetSize(int length) { OM_set_array_length(this, m_stateIDsAttId, length); }
int SList::Size() const { return m_stateIDs.size(); }
int SList::GetStateID(int index) const { return m_stateIDs[index]; }
void SList::SetStateID(int index, int stateId) {
  SetChecked(this, m_stateIDsAttId, index, Size(), stateId);
}

SList* SListFactory::Create() {
  auto* list = static_cast<SList*>(OM::ObjectFactory::CreateObject(SListClassId, 1));
  list->InitCreate();
  return list;
}

// The parallel arrays.

OM::Object* OData::GetResponder(int index) const { return m_responders[index]; }
int OData::GetRespondersLength() const { return m_responders.size(); }
void OData::SetResponder(int index, OM::Object* responder) {
  SetChecked(this, m_respondersAttId, index, GetRespondersLength(), responder);
}
void OData::SetRespondersLength(int length) {
  OM_set_array_length(this, m_respondersAttId, length);
}
SList* OData::GetStateListPrivate(int index) const { return m_stateLists[index]; }
int OData::GetStateListsLength() const { return m_stateLists.size(); }
void OData::SetStateList(int index, SList* list) {
  SetChecked(this, m_stateListsAttId, index, GetStateListsLength(), list);
}
void OData::SetStateListsLength(int length) {
  OM_set_array_length(this, m_stateListsAttId, length);
}

SList* OData::GetStateList(const OM::Object* responder) const {
  if (!Error::Always(responder != nullptr, "responder != nullptr", kSourceName, __LINE__))
    return nullptr;
  const int lists = GetStateListsLength();
  for (int i = 0; i < GetRespondersLength(); ++i) {
    if (GetResponder(i) == responder) return i < lists ? GetStateListPrivate(i) : nullptr;
  }
  return nullptr;
}

void OData::PushBack(const OM::Object* responder, SList* list) {
  if (!Error::Always(
          responder != nullptr && list != nullptr && GetRespondersLength() == GetStateListsLength(),
          "responder != nullptr && stateList != nullptr && this->GetRespondersLength() "
          "== this->GetStateListsLength()",
          kSourceName, __LINE__)) {
    return;
  }
  SetResponder(GetRespondersLength(), const_cast<OM::Object*>(responder));
  SetStateList(GetStateListsLength(), list);
}

// The state map.

OValue* OData::Find(int stateId) const {
  const OM_int_object_map* map = m_stateToValueMap;
  return map != nullptr ? Cast<OValue>(map->find(stateId)) : nullptr;
}

void OData::InitCreate() {
  if (m_stateToValueMap != nullptr) return;
  OM::SetReferencedObject(this, m_stateToValueMapAttId, OM_create_int_object_map(this));
}

void OData::SetState(int stateId, bool on, IManagerData* manager, bool notifyExcluded,
                     bool byExclusion) {
  DataAlgorithms::SetState(*this, Find(stateId), stateId, on, manager, notifyExcluded, byExclusion,
                           true);
}

bool OData::Exists(int stateId) const { return Find(stateId) != nullptr; }

void OData::BindResponder(int stateId, void* responder) {
  if (responder == nullptr) {
    if (Error::IsChecking()) ERROR_lprintf("Cannot bind a null responder to state %d\n", stateId);
    return;
  }
  auto* object = static_cast<OM::Object*>(responder);
  if (SList* list = GetStateList(object)) {
    if (!list->HasStateID(stateId)) list->SetStateID(list->Size(), stateId);
    return;
  }
  SList* list = SListFactory::Create();
  list->SetStateID(0, stateId);
  PushBack(object, list);
}

void OData::UnbindResponder(int stateId, void* responder) {
  if (OValue* value = Find(stateId)) value->RemoveResponder(responder);
  if (SList* list = GetStateList(static_cast<OM::Object*>(responder))) list->RemoveStateId(stateId);
}

void OData::UnbindActions(int stateId, void* responder, Actions actions) {
  if (OValue* value = Find(stateId)) value->RemoveActions(responder, actions);
}

void OData::AddStateAndBindResponder(int stateId, Actions actions, void* responder) {
  OValue* value = Find(stateId);
  if (value == nullptr && m_stateToValueMap != nullptr) {
    value = OValueFactory::Create(nullptr);
    m_stateToValueMap->insert(stateId, value);
  }
  if (value != nullptr) value->AddResponder(responder, actions);
  BindResponder(stateId, responder);
}

void OData::AddState(int stateId, const char* group) {
  if (OValue* value = Find(stateId)) return value->SetMutuallyExclusiveGroup(group);
  if (m_stateToValueMap != nullptr)
    m_stateToValueMap->insert(stateId, OValueFactory::Create(group));
}

void OData::RemoveState(int stateId) {
  OValue* value = Find(stateId);
  if (value == nullptr) return;
  m_stateToValueMap->remove(stateId);
  OM_delete_object(value);
}

void OData::Clear() {
  if (OM_int_object_map* map = m_stateToValueMap) {
    for (const int id : map->keys()) {
      OM::Object* value = map->find(id);
      map->remove(id);
      OM_delete_object(value);
    }
  }
  SetRespondersLength(0);
  for (int i = 0; i < GetStateListsLength(); ++i) OM_delete_object(GetStateListPrivate(i));
  SetStateListsLength(0);
}

int OData::Size() const {
  const OM_int_object_map* map = m_stateToValueMap;
  return map != nullptr ? map->size() : 0;
}

Actions OData::AskStateActions(int stateId, const void* responder) const {
  const OValue* value = Find(stateId);
  return value != nullptr ? value->AskStateActions(responder) : Actions{};
}

bool OData::AskState(int stateId) const {
  const OValue* value = Find(stateId);
  return value != nullptr && value->AskState();
}

int OData::AskStatesOnResponder(const void* responder, IdVector& ids) const {
  SList* list = GetStateList(static_cast<const OM::Object*>(responder));
  return list != nullptr ? list->AskVectorData(ids) : 0;
}

int OData::AskAllStates(IdVector& ids) const {
  const OM_int_object_map* map = m_stateToValueMap;
  if (map == nullptr) return 0;
  const std::vector<int> keys = map->keys();
  ids.insert(ids.end(), keys.begin(), keys.end());
  return static_cast<int>(keys.size());
}

void OData::Iterate(IManagerData* manager, int mode) const {
  DataAlgorithms::Iterate(*this, manager, mode);
}

const char* OData::AskMutuallyExclusiveGroup(int stateId) const {
  const OValue* value = Find(stateId);
  return value != nullptr ? value->AskMutuallyExclusiveGroup() : nullptr;
}

int OData::AskForNewStateId(const IData* other) const {
  return DataAlgorithms::AskForNewStateId(*this, other);
}

const IValue* OData::AskRespondersOnState(int stateId) const { return Find(stateId); }

String OData::AskUniqueMutExGroupName(const IData* other, const char* base) const {
  return DataAlgorithms::AskUniqueMutExGroupName(*this, other, base);
}

bool OData::HasGroupName(String name) const { return DataAlgorithms::HasGroupName(*this, name); }

bool OData::Compute(IdVector& ids) const { return DataAlgorithms::Compute(*this, ids); }

void OData::implement_destroy() {
  if (OM_int_object_map* map = m_stateToValueMap) {
    for (OM::Object* value : map->members()) OM_delete_object(value);
    OM::SetReferencedObject(this, m_stateToValueMapAttId, nullptr);
    OM_delete_object(map);
  }
  // A deleted list reads null, so a second run finds nothing to do.
  for (int i = 0; i < GetStateListsLength(); ++i) OM_delete_object(GetStateListPrivate(i));
}

void OData::cascade_destroy() {
  implement_destroy();
  BASE_CLASS::cascade_destroy();
}

OData* ODataFactory::Create() {
  auto* data = static_cast<OData*>(OM::ObjectFactory::CreateObject(ODataClassId, 1));
  data->InitCreate();
  return data;
}

}  // namespace Zanth::State
