#include "qelutils/app/state_manager.h"

namespace Zanth::State {
namespace {

/// The manager kept in memory, which records no enabler.
class ManagerImpl final : public ManagerOver<ManagerImpl>, public Memory::Allocated {
 public:
  explicit ManagerImpl(INotifier* notifier) : m_notifier(notifier) {}

  void AddStateAndEnabler(int, const char*, OM::Object*, char*) override {}

  IData* StateData() const { return &m_data; }
  INotifier* Notifier() const { return m_notifier; }

 private:
  INotifier* m_notifier;
  mutable Data m_data;
};

}  // namespace

Manager::Manager(INotifier* notifier) : m_impl(std::make_shared<ManagerImpl>(notifier)) {}
Manager::~Manager() = default;

void Manager::AddState(int stateId, const char* group) { m_impl->AddState(stateId, group); }
void Manager::AddStateAndEnabler(int stateId, const char* group, OM::Object* enabler, char* value) {
  m_impl->AddStateAndEnabler(stateId, group, enabler, value);
}
void Manager::SetState(int stateId, bool on, bool notifyExcluded) {
  m_impl->SetState(stateId, on, notifyExcluded);
}
void Manager::RemoveState(int stateId) { m_impl->RemoveState(stateId); }
void Manager::BindStateToResponder(int stateId, void* responder, const Actions& actions) {
  m_impl->BindStateToResponder(stateId, responder, actions);
}
void Manager::RemoveResponderOnState(int stateId, void* responder) {
  m_impl->RemoveResponderOnState(stateId, responder);
}
void Manager::RemoveResponderActionOnState(int stateId, void* responder, const Actions& actions) {
  m_impl->RemoveResponderActionOnState(stateId, responder, actions);
}
void Manager::Reset() { m_impl->Reset(); }
void Manager::Refresh() { m_impl->Refresh(); }
void Manager::Clear() { m_impl->Clear(); }
bool Manager::AskState(int stateId) const { return m_impl->AskState(stateId); }
int Manager::AskStatesOnResponder(const void* responder, IdVector& ids) const {
  return m_impl->AskStatesOnResponder(responder, ids);
}
Actions Manager::AskStateActions(int stateId, const void* responder) const {
  return m_impl->AskStateActions(stateId, responder);
}
const IValue* Manager::AskRespondersOnState(int stateId) const {
  return m_impl->AskRespondersOnState(stateId);
}
bool Manager::Exists(int stateId) const { return m_impl->Exists(stateId); }
int Manager::AskAllStates(IdVector& ids) const { return m_impl->AskAllStates(ids); }
const char* Manager::AskMutuallyExclusive(int stateId) const {
  return m_impl->AskMutuallyExclusive(stateId);
}
int Manager::AskForNewStateId(const IManager* other) const {
  return m_impl->AskForNewStateId(other);
}
String Manager::AskUniqueMutExGroupName(const IManager* other, const char* base) const {
  return m_impl->AskUniqueMutExGroupName(other, base);
}
void Manager::BindResponders(const BindingTable* table, int count) {
  m_impl->BindResponders(table, count);
}
const IData* Manager::AskStateData() const { return m_impl->AskStateData(); }

}  // namespace Zanth::State
