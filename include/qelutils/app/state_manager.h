// What a dialog holds of its state table. The manager owns the state data, is the only way in
// which the dialog adds, sets, binds and removes states, and hands every report on to the
// dialog's notifier.
//
//   class Dialog : public Zanth::State::INotifier {
//     void OnStateChanged(int stateId, int action, bool value, void* responder) override;
//   };
//   Zanth::State::Manager states(&dialog);
//   states.AddState(500, "Mode");
//   states.BindStateToResponder(500, depthField, Zanth::State::kVisibilityOff);
//   states.SetState(500, true, false);  // the dialog hides the depth field
//
// A report carries the state that was set, the action (0 visibility, 1 sensitivity), whether the
// responder is to be shown or sensitive, and the responder. Reports reach the notifier inside
// SetState, Refresh and Reset, which must not add, remove or bind states of the same manager.
// Nothing raises: operations on states that do not exist are ignored. A manager belongs to the UI
// thread.
#pragma once

#include "qelutils/app/state_data.h"

namespace Zanth::OM {
class Object;
}

namespace Zanth::State {

/// The dialog's side.
class QELUTILS_API INotifier {
 public:
  virtual ~INotifier() = default;
  virtual void OnStateChanged(int stateId, int action, bool value, void* responder) = 0;
};

/// How the state data reports to its manager.
class QELUTILS_API IManagerData {
 public:
  virtual ~IManagerData() = default;
  /// Mode 0 sets the state to `on` again, mode 1 switches it off, both reporting every excluded
  /// state; any other mode does nothing.
  virtual void IterateMethod(int stateId, bool on, int mode) = 0;
  virtual void OnStateChanged(int stateId, int action, bool value, void* responder) = 0;
};

/// Mask bits of a row: 1 visibility off, 2 sensitivity off; other bits are ignored.
inline constexpr int kVisibilityOffMask = 1;
inline constexpr int kSensitivityOffMask = 2;

/// One row of a table of bindings.
struct BindingTable {
  OM::Object* responder;
  int stateId;
  int mask;
};

class QELUTILS_API IManager {
 public:
  virtual ~IManager() = default;
  virtual void AddState(int stateId, const char* group) = 0;
  /// Also records the control that switches the state, and its value, where the manager keeps
  /// enablers; the manager kept in memory does nothing at all.
  virtual void AddStateAndEnabler(int stateId, const char* group, OM::Object* enabler,
                                  char* value) = 0;
  virtual void SetState(int stateId, bool on, bool notifyExcluded) = 0;
  virtual void RemoveState(int stateId) = 0;
  /// Only to a state that was added before.
  virtual void BindStateToResponder(int stateId, void* responder, const Actions& actions) = 0;
  virtual void RemoveResponderOnState(int stateId, void* responder) = 0;
  virtual void RemoveResponderActionOnState(int stateId, void* responder,
                                            const Actions& actions) = 0;
  /// Switches every state off, in the order of the data; each reports.
  virtual void Reset() = 0;
  /// Sets every state again to its own flag, in the order of the data: of several states of a
  /// group that are on, the first stays on. Every responder is told both its actions.
  virtual void Refresh() = 0;
  virtual void Clear() = 0;
  virtual bool AskState(int stateId) const = 0;
  virtual int AskStatesOnResponder(const void* responder, IdVector& ids) const = 0;
  virtual Actions AskStateActions(int stateId, const void* responder) const = 0;
  virtual const IValue* AskRespondersOnState(int stateId) const = 0;
  virtual bool Exists(int stateId) const = 0;
  virtual int AskAllStates(IdVector& ids) const = 0;
  /// The state's group.
  virtual const char* AskMutuallyExclusive(int stateId) const = 0;
  virtual int AskForNewStateId(const IManager* other) const = 0;
  virtual String AskUniqueMutExGroupName(const IManager* other, const char* base) const = 0;
  /// Binds each of `count` rows in turn; rows of states that do not exist are skipped.
  virtual void BindResponders(const BindingTable* table, int count) = 0;
  virtual const IData* AskStateData() const = 0;
};

/// What every manager answers alike, over the state data and the notifier that `Owner` gives:
/// `IData* StateData() const`, null when a table read from a file has none, and
/// `INotifier* Notifier() const`.
template <class Owner>
class ManagerOver : public IManager, public IManagerData {
 public:
  void AddState(int stateId, const char* group) override {
    if (IData* data = TheData()) data->AddState(stateId, group);
  }
  void SetState(int stateId, bool on, bool notifyExcluded) override {
    if (IData* data = TheData(); data != nullptr && data->Exists(stateId)) {
      data->SetState(stateId, on, this, notifyExcluded, false);
    }
  }
  void RemoveState(int stateId) override {
    if (IData* data = TheData()) data->RemoveState(stateId);
  }
  void BindStateToResponder(int stateId, void* responder, const Actions& actions) override {
    if (IData* data = TheData(); data != nullptr && data->Exists(stateId)) {
      data->AddStateAndBindResponder(stateId, actions, responder);
    }
  }
  void RemoveResponderOnState(int stateId, void* responder) override {
    if (IData* data = TheData()) data->UnbindResponder(stateId, responder);
  }
  void RemoveResponderActionOnState(int stateId, void* responder, const Actions& actions) override {
    if (IData* data = TheData()) data->UnbindActions(stateId, responder, actions);
  }
  void Reset() override {
    if (IData* data = TheData()) data->Iterate(this, 1);
  }
  void Refresh() override {
    if (IData* data = TheData()) data->Iterate(this, 0);
  }
  void Clear() override {
    if (IData* data = TheData()) data->Clear();
  }
  bool AskState(int stateId) const override {
    const IData* data = TheData();
    return data != nullptr && data->AskState(stateId);
  }
  int AskStatesOnResponder(const void* responder, IdVector& ids) const override {
    const IData* data = TheData();
    return data != nullptr ? data->AskStatesOnResponder(responder, ids)
                           : static_cast<int>(ids.size());
  }
  Actions AskStateActions(int stateId, const void* responder) const override {
    const IData* data = TheData();
    return data != nullptr ? data->AskStateActions(stateId, responder) : Actions{};
  }
  const IValue* AskRespondersOnState(int stateId) const override {
    const IData* data = TheData();
    return data != nullptr && data->Exists(stateId) ? data->AskRespondersOnState(stateId) : nullptr;
  }
  bool Exists(int stateId) const override {
    const IData* data = TheData();
    return data != nullptr && data->Exists(stateId);
  }
  int AskAllStates(IdVector& ids) const override {
    const IData* data = TheData();
    return data != nullptr ? data->AskAllStates(ids) : 0;
  }
  const char* AskMutuallyExclusive(int stateId) const override {
    const IData* data = TheData();
    return data != nullptr ? data->AskMutuallyExclusiveGroup(stateId) : nullptr;
  }
  int AskForNewStateId(const IManager* other) const override {
    const IData* data = TheData();
    const IData* others = other != nullptr ? other->AskStateData() : nullptr;
    return data != nullptr ? data->AskForNewStateId(others) : kFirstNewStateId;
  }
  String AskUniqueMutExGroupName(const IManager* other, const char* base) const override {
    const IData* data = TheData();
    const IData* others = other != nullptr ? other->AskStateData() : nullptr;
    return data != nullptr ? data->AskUniqueMutExGroupName(others, base) : String(base);
  }
  void BindResponders(const BindingTable* table, int count) override {
    for (int i = 0; i < count; ++i) {
      const BindingTable& row = table[i];
      const Actions actions(static_cast<unsigned>(row.mask) &
                            (kVisibilityOffMask | kSensitivityOffMask));
      // The address that travels is that of the object itself.
      BindStateToResponder(row.stateId, static_cast<void*>(row.responder), actions);
    }
  }
  const IData* AskStateData() const override { return TheData(); }

  void IterateMethod(int stateId, bool on, int mode) override {
    if (mode == 0) SetState(stateId, on, true);
    if (mode == 1) SetState(stateId, false, true);
  }
  void OnStateChanged(int stateId, int action, bool value, void* responder) override {
    if (INotifier* notifier = static_cast<const Owner*>(this)->Notifier()) {
      notifier->OnStateChanged(stateId, action, value, responder);
    }
  }

 private:
  IData* TheData() const { return static_cast<const Owner*>(this)->StateData(); }
};

/// The manager kept in memory. Copies share one implementation, which lives as long as the last
/// of them.
class QELUTILS_API Manager : public IManager, public Memory::Allocated {
 public:
  explicit Manager(INotifier* notifier = nullptr);
  Manager(const Manager& other) = default;
  Manager& operator=(const Manager& other) = default;
  ~Manager() override;

  void AddState(int stateId, const char* group) override;
  void AddStateAndEnabler(int stateId, const char* group, OM::Object* enabler,
                          char* value) override;
  void SetState(int stateId, bool on, bool notifyExcluded) override;
  void RemoveState(int stateId) override;
  void BindStateToResponder(int stateId, void* responder, const Actions& actions) override;
  void RemoveResponderOnState(int stateId, void* responder) override;
  void RemoveResponderActionOnState(int stateId, void* responder, const Actions& actions) override;
  void Reset() override;
  void Refresh() override;
  void Clear() override;
  bool AskState(int stateId) const override;
  int AskStatesOnResponder(const void* responder, IdVector& ids) const override;
  Actions AskStateActions(int stateId, const void* responder) const override;
  const IValue* AskRespondersOnState(int stateId) const override;
  bool Exists(int stateId) const override;
  int AskAllStates(IdVector& ids) const override;
  const char* AskMutuallyExclusive(int stateId) const override;
  int AskForNewStateId(const IManager* other) const override;
  String AskUniqueMutExGroupName(const IManager* other, const char* base) const override;
  void BindResponders(const BindingTable* table, int count) override;
  const IData* AskStateData() const override;

 private:
  Memory::SharedPtr<IManager> m_impl;
};

}  // namespace Zanth::State
