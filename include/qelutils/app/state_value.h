// The value of one state of a dialog state table: whether it is on, the mutually exclusive group it
// belongs to, and the responders (controls) that react to it with their actions.
//
//   Zanth::State::Value value("Mode");
//   value.AddResponder(depthField, Zanth::State::kVisibilityOff);
//   value.SetState(true);  // the depth field is to be hidden while the state is on
//
// Responders are compared by address and never dereferenced. An action mask has two bits:
// kVisibilityOff (bit 0) hides the responder while the state is on, kSensitivityOff (bit 1) makes
// it insensitive. A value belongs to the UI thread.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::State {

using Actions = std::bitset<2>;
inline constexpr std::size_t kVisibilityBit = 0;
inline constexpr std::size_t kSensitivityBit = 1;
inline const Actions kVisibilityOff{1};
inline const Actions kSensitivityOff{2};

using String = std::basic_string<char, std::char_traits<char>, Memory::SMAlloc<char>>;
using IdVector = std::vector<int, Memory::SMAlloc<int>>;

class QELUTILS_API IValue {
 public:
  virtual ~IValue() = default;
  /// The number of responders.
  virtual int Size() const = 0;
  /// Null when `index` is outside 0 to Size() - 1.
  virtual void* AskResponder(int index) const = 0;
  virtual void AddResponder(void* responder, const Actions& actions) = 0;
  /// False when the responder had no entry.
  virtual bool RemoveResponder(void* responder) = 0;
  virtual bool AskState() const = 0;
  virtual void SetState(bool on) = 0;
  /// No bits for a responder without an entry.
  virtual Actions AskStateActions(const void* responder) const = 0;
  /// The names of the set bits, as a new text that the caller frees with SM_free; null without a
  /// bit.
  virtual char* AskStateActionsStr(const void* responder) const = 0;
  /// Clears the bits; a responder left without any loses its entry.
  virtual void RemoveActions(void* responder, const Actions& actions) = 0;
  /// The empty name for a state of no group.
  virtual const char* AskMutuallyExclusiveGroup() const = 0;
  virtual void SetMutuallyExclusiveGroup(const char* name) = 0;
};

/// The value kept in memory. Responders keep the order in which they were first added, and an
/// action added for a responder that has an entry joins its mask.
class QELUTILS_API Value : public IValue, public Memory::Allocated {
 public:
  Value() = default;
  /// A null name is the empty name.
  explicit Value(const char* group);
  Value(void* responder, const Actions& actions, const char* group);

  int Size() const override;
  void* AskResponder(int index) const override;
  void AddResponder(void* responder, const Actions& actions) override;
  bool RemoveResponder(void* responder) override;
  bool AskState() const override;
  void SetState(bool on) override;
  Actions AskStateActions(const void* responder) const override;
  char* AskStateActionsStr(const void* responder) const override;
  void RemoveActions(void* responder, const Actions& actions) override;
  const char* AskMutuallyExclusiveGroup() const override;
  void SetMutuallyExclusiveGroup(const char* name) override;

 private:
  using Entry = std::pair<void*, Actions>;

  std::vector<Entry, Memory::SMAlloc<Entry>> m_responders;
  bool m_state = false;
  String m_group;
};

/// The text of an action mask in memory: "STATE_SET_VISIBILITY_OFF", "| STATE_SET_SENSITIVITY_OFF"
/// or both in that order; empty without a bit.
QELUTILS_API String ActionsText(const Actions& actions);

}  // namespace Zanth::State
