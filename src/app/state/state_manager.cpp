#include "qelutils/app/state_manager.h"

namespace Zanth::State {
namespace {

/// What a manager does with its state data, whichever store holds it.
class ManagerImpl final : public IManager, public IManagerData, public Memory::Allocated {
 public:
  explicit ManagerImpl(INotifier* notifier) : m_notifier(notifier) {}

  void AddState(int stateId, const char* group) override { m_data.AddState(stateId, group); }
  void AddStateAndEnabler(int, const char*, OM::Object*, char*) override {}
  void SetState(int stateId, bool on, bool notifyExcluded) override {
    if (m_data.Exists(stateId)) m_data.SetState(stateId, on, this, notifyExcluded, false);
  }
  void RemoveState(int stateId) override { m_data.RemoveState(stateId); }
  void BindStateToResponder(int stateId, void* responder, const Actions& actions) override {
    if (m_data.Exists(stateId)) m_data.AddStateAndBindResponder(stateId, actions, responder);
  }
  void RemoveResponderOnState(int stateId, void* responder) override {
    m_data.UnbindResponder(stateId, responder);
  }
  void RemoveResponderActionOnState(int stateId, void* responder, const Actions& actions) override {
    m_data.UnbindActions(stateId, responder, actions);
  }
  void Reset() override { m_data.Iterate(this, 1); }
  void Refresh() override { m_data.Iterate(this, 0); }
  void Clear() override { m_data.Clear(); }
  bool AskState(int stateId) const override { return m_data.AskState(stateId); }
  int AskStatesOnResponder(const void* responder, IdVector& ids) const override {
    return m_data.AskStatesOnResponder(responder, ids);
  }
  Actions AskStateActions(int stateId, const void* responder) const override {
    return m_data.AskStateActions(stateId, responder);
  }
  const IValue* AskRespondersOnState(int stateId) const override {
    return m_data.Exists(stateId) ? m_data.AskRespondersOnState(stateId) : nullptr;
  }
  bool Exists(int stateId) const override { return m_data.Exists(stateId); }
  int AskAllStates(IdVector& ids) const override { return m_data.AskAllStates(ids); }
  const char* AskMutuallyExclusive(int stateId) const override {
    return m_data.AskMutuallyExclusiveGroup(stateId);
  }
  int AskForNewStateId(const IManager* other) const override {
    return m_data.AskForNewStateId(other != nullptr ? other->AskStateData() : nullptr);
  }
  String AskUniqueMutExGroupName(const IManager* other, const char* base) const override {
    return m_data.AskUniqueMutExGroupName(other != nullptr ? other->AskStateData() : nullptr, base);
  }
  void BindResponders(const BindingTable* table, int count) override {
    for (int i = 0; i < count; ++i) {
      const BindingTable& row = table[i];
      const Actions actions(static_cast<unsigned>(row.mask) &
                            (kVisibilityOffMask | kSensitivityOffMask));
      BindStateToResponder(row.stateId, static_cast<void*>(row.responder), actions);
    }
  }
  const IData* AskStateData() const override { return &m_data; }

  void IterateMethod(int stateId, bool on, int mode) override {
    if (mode == 0) SetState(stateId, on, true);
    if (mode == 1) SetState(stateId, false, true);
  }
  void OnStateChanged(int stateId, int action, bool value, void* responder) override {
    if (m_notifier != nullptr) m_notifier->OnStateChanged(stateId, action, value, responder);
  }

 private:
  INotifier* m_notifier;
  Data m_data;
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
