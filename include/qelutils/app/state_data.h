// The state data of one dialog state table: its states by id, and for each responder the states
// that it is bound to. Setting a state switches the other states of its group off and reports, for
// every responder of the state, whether it is to be visible and whether sensitive, over all the
// states that drive it.
//
//   Zanth::State::Data data;
//   data.AddState(500, "Mode");
//   data.AddStateAndBindResponder(500, Zanth::State::kVisibilityOff, depthField);
//   data.SetState(500, true, &manager, false, false);  // reports (500, 0, false, depthField), ...
//
// Ids without a state and responders without bindings give neutral answers; nothing raises. The
// data belongs to the UI thread; the reports arrive synchronously, and the manager that receives
// them must not add, remove or bind states of the same data meanwhile.
#pragma once

#include <map>
#include <unordered_map>

#include "qelutils/app/state_value.h"

namespace Zanth::State {

class IManagerData;
class DataAlgorithms;

/// Ids that AskForNewStateId hands out begin here.
inline constexpr int kFirstNewStateId = 500;

class QELUTILS_API IData {
 public:
  virtual ~IData() = default;
  /// Switches the other states of the group off first, unless `byExclusion`. A state switched off
  /// by exclusion reports only when `notifyExcluded`.
  virtual void SetState(int stateId, bool on, IManagerData* manager, bool notifyExcluded,
                        bool byExclusion) = 0;
  virtual bool Exists(int stateId) const = 0;
  /// Notes that the responder is driven by the state, which need not exist.
  virtual void BindResponder(int stateId, void* responder) = 0;
  virtual void UnbindResponder(int stateId, void* responder) = 0;
  virtual void UnbindActions(int stateId, void* responder, Actions actions) = 0;
  virtual void AddStateAndBindResponder(int stateId, Actions actions, void* responder) = 0;
  /// For a state that exists, replaces only its group.
  virtual void AddState(int stateId, const char* group) = 0;
  /// The id stays in the lists of the state's responders until they are unbound.
  virtual void RemoveState(int stateId) = 0;
  virtual void Clear() = 0;
  virtual int Size() const = 0;
  virtual Actions AskStateActions(int stateId, const void* responder) const = 0;
  virtual bool AskState(int stateId) const = 0;
  /// Replaces `ids` with the responder's states, or leaves it alone when there are none; answers
  /// the size of `ids`.
  virtual int AskStatesOnResponder(const void* responder, IdVector& ids) const = 0;
  /// Appends every id in the order of the data; answers the number of states.
  virtual int AskAllStates(IdVector& ids) const = 0;
  /// Calls the manager's IterateMethod for each state, with its flag as it is on reaching it.
  virtual void Iterate(IManagerData* manager, int mode) const = 0;
  virtual const char* AskMutuallyExclusiveGroup(int stateId) const = 0;
  /// The least id from kFirstNewStateId up that neither this data nor `other` holds.
  virtual int AskForNewStateId(const IData* other) const = 0;
  virtual const IValue* AskRespondersOnState(int stateId) const = 0;
  /// `base`, or else `base` followed by 1, 2, ..., whichever is first a group of neither data.
  virtual String AskUniqueMutExGroupName(const IData* other, const char* base) const = 0;
  virtual bool HasGroupName(String name) const = 0;

 private:
  friend class DataAlgorithms;
  /// True when none of the states is on.
  virtual bool Compute(IdVector& ids) const = 0;
};

/// The state data kept in memory, in ascending order of id. It owns its values.
class QELUTILS_API Data : public IData, public Memory::Allocated {
 public:
  void SetState(int stateId, bool on, IManagerData* manager, bool notifyExcluded,
                bool byExclusion) override;
  bool Exists(int stateId) const override;
  void BindResponder(int stateId, void* responder) override;
  void UnbindResponder(int stateId, void* responder) override;
  void UnbindActions(int stateId, void* responder, Actions actions) override;
  void AddStateAndBindResponder(int stateId, Actions actions, void* responder) override;
  void AddState(int stateId, const char* group) override;
  void RemoveState(int stateId) override;
  /// Removes every state and every binding.
  void Clear() override;
  int Size() const override;
  Actions AskStateActions(int stateId, const void* responder) const override;
  bool AskState(int stateId) const override;
  int AskStatesOnResponder(const void* responder, IdVector& ids) const override;
  int AskAllStates(IdVector& ids) const override;
  void Iterate(IManagerData* manager, int mode) const override;
  const char* AskMutuallyExclusiveGroup(int stateId) const override;
  int AskForNewStateId(const IData* other) const override;
  const IValue* AskRespondersOnState(int stateId) const override;
  String AskUniqueMutExGroupName(const IData* other, const char* base) const override;
  bool HasGroupName(String name) const override;

 private:
  bool Compute(IdVector& ids) const override;
  const Value* Find(int stateId) const;
  Value* Find(int stateId);

  using States = std::map<int, Value, std::less<int>, Memory::SMAlloc<std::pair<const int, Value>>>;
  using ResponderStates =
      std::unordered_map<const void*, IdVector, std::hash<const void*>, std::equal_to<const void*>,
                         Memory::SMAlloc<std::pair<const void* const, IdVector>>>;

  States m_states;
  ResponderStates m_responderStates;
};

}  // namespace Zanth::State
