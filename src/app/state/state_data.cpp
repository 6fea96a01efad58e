#include "qelutils/app/state_data.h"

#include <algorithm>

#include "state/state_algorithms.h"

namespace Zanth::State {

const Value* Data::Find(int stateId) const {
  const auto found = m_states.find(stateId);
  return found != m_states.end() ? &found->second : nullptr;
}

Value* Data::Find(int stateId) {
  const auto found = m_states.find(stateId);
  return found != m_states.end() ? &found->second : nullptr;
}

void Data::SetState(int stateId, bool on, IManagerData* manager, bool notifyExcluded,
                    bool byExclusion) {
  DataAlgorithms::SetState(*this, Find(stateId), stateId, on, manager, notifyExcluded, byExclusion);
}

bool Data::Exists(int stateId) const { return m_states.contains(stateId); }

void Data::BindResponder(int stateId, void* responder) {
  IdVector& ids = m_responderStates[responder];
  if (std::find(ids.begin(), ids.end(), stateId) == ids.end()) ids.push_back(stateId);
}

void Data::UnbindResponder(int stateId, void* responder) {
  if (const auto state = m_states.find(stateId); state != m_states.end()) {
    state->second.RemoveResponder(responder);
  }
  if (const auto list = m_responderStates.find(responder); list != m_responderStates.end()) {
    std::erase(list->second, stateId);
  }
}

void Data::UnbindActions(int stateId, void* responder, Actions actions) {
  if (const auto state = m_states.find(stateId); state != m_states.end()) {
    state->second.RemoveActions(responder, actions);
  }
}

void Data::AddStateAndBindResponder(int stateId, Actions actions, void* responder) {
  if (const auto state = m_states.find(stateId); state != m_states.end()) {
    state->second.AddResponder(responder, actions);
  } else {
    m_states.emplace(stateId, Value(responder, actions, ""));
  }
  BindResponder(stateId, responder);
}

void Data::AddState(int stateId, const char* group) {
  if (const auto state = m_states.find(stateId); state != m_states.end()) {
    state->second.SetMutuallyExclusiveGroup(group);
  } else {
    m_states.emplace(stateId, Value(group));
  }
}

void Data::RemoveState(int stateId) { m_states.erase(stateId); }

void Data::Clear() {
  m_states.clear();
  m_responderStates.clear();
}

int Data::Size() const { return static_cast<int>(m_states.size()); }

Actions Data::AskStateActions(int stateId, const void* responder) const {
  const Value* value = Find(stateId);
  return value != nullptr ? value->AskStateActions(responder) : Actions{};
}

bool Data::AskState(int stateId) const {
  const Value* value = Find(stateId);
  return value != nullptr && value->AskState();
}

int Data::AskStatesOnResponder(const void* responder, IdVector& ids) const {
  if (const auto list = m_responderStates.find(responder); list != m_responderStates.end()) {
    ids = list->second;
  }
  return static_cast<int>(ids.size());
}

int Data::AskAllStates(IdVector& ids) const {
  for (const auto& [id, value] : m_states) ids.push_back(id);
  return Size();
}

void Data::Iterate(IManagerData* manager, int mode) const {
  DataAlgorithms::Iterate(*this, manager, mode);
}

const char* Data::AskMutuallyExclusiveGroup(int stateId) const {
  const Value* value = Find(stateId);
  return value != nullptr ? value->AskMutuallyExclusiveGroup() : nullptr;
}

int Data::AskForNewStateId(const IData* other) const {
  return DataAlgorithms::AskForNewStateId(*this, other);
}

const IValue* Data::AskRespondersOnState(int stateId) const { return Find(stateId); }

String Data::AskUniqueMutExGroupName(const IData* other, const char* base) const {
  return DataAlgorithms::AskUniqueMutExGroupName(*this, other, base);
}

bool Data::HasGroupName(String name) const { return DataAlgorithms::HasGroupName(*this, name); }

bool Data::Compute(IdVector& ids) const { return DataAlgorithms::Compute(*this, ids); }

}  // namespace Zanth::State
