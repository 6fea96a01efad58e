// Events and rules of discovery. An event is a named happening in the application with a text
// payload; it counts how often it happened and when. A rule binds one event name to a condition and
// an action, and may name application states that must hold before it fires; it counts how often
// its condition matched and when.
//
//   auto rule = std::make_shared<Rule>(
//       "Event:UI:Dialog:OK",
//       [](SharedPtr<IEvent> event, SharedPtr<IRule>) { return event->GetData() == "Hole"; },
//       [](SharedPtr<IEvent>, SharedPtr<IRule> self) { ShowTip(self->GetId()); });
//   RuleManager::RegisterRule(rule);
//
// Time stamps are seconds from the start of 2000 of the local time of the library's clock, so that
// they follow its replaceable "now". Events and rules belong to the UI thread; copies of a rule
// copy its callables, and callables that keep running state share it between the copies.
#pragma once

#include <functional>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver::Discovery {

class IRule;

/// A named happening with a payload.
class QELUTILS_API IEvent {
 public:
  virtual ~IEvent() = default;
  virtual const UString& GetId() const = 0;
  /// How many times the event was counted.
  virtual int GetCount() const = 0;
  /// One time stamp per count, oldest first.
  virtual const std::vector<int>& GetClocks() const = 0;
  virtual const UString& GetData() const = 0;
  virtual void SetData(const UString& data) = 0;
  virtual void IncrementCount() = 0;
};

class QELUTILS_API Event : public virtual IEvent, public Memory::Allocated {
 public:
  /// An empty name is reported as an assertion in a checking run; the event is still made.
  Event(const UString& eventId, const UString& data);
  Event(const Event& other) = default;
  Event& operator=(const Event& other) = default;

  const UString& GetId() const override { return m_id; }
  int GetCount() const override { return static_cast<int>(m_clocks.size()); }
  const std::vector<int>& GetClocks() const override { return m_clocks; }
  const UString& GetData() const override { return m_data; }
  void SetData(const UString& data) override { m_data = data; }
  /// Stamps the present time.
  void IncrementCount() override;

 private:
  Event() = default;

  std::vector<int> m_clocks;
  UString m_id;
  UString m_data;
};

/// A condition answers whether the rule is to fire for the event; an empty one always matches.
using RuleCondition = std::function<bool(Memory::SharedPtr<IEvent>, Memory::SharedPtr<IRule>)>;
/// What a rule does when it fires. Calling an empty one throws std::bad_function_call.
using RuleAction = std::function<void(Memory::SharedPtr<IEvent>, Memory::SharedPtr<IRule>)>;

/// A binding of an event name to a condition and an action.
class QELUTILS_API IRule {
 public:
  virtual ~IRule() = default;
  /// The name of the event that the rule answers.
  virtual const UString& GetId() const = 0;
  virtual RuleCondition GetCondition() const = 0;
  virtual RuleAction GetAction() const = 0;
  /// The application states that must hold before the rule fires; empty for none. Only the
  /// application's states evaluator knows what the numbers mean.
  virtual const std::vector<int>& GetStates() const = 0;
  /// How many times the condition matched.
  virtual int GetConditionCount() const = 0;
  virtual void ResetConditionCount() = 0;
  /// One time stamp per match, oldest first.
  virtual const std::vector<int>& GetClocks() const = 0;
  /// Stamps the present time and answers the new count.
  virtual int IncrementConditionCount() = 0;
};

class QELUTILS_API Rule : public virtual IRule, public Memory::Allocated {
 public:
  /// An empty name is reported as an assertion in a checking run; the rule is still made.
  Rule(const UString& eventId, std::vector<int> states, RuleCondition condition, RuleAction action);
  Rule(const UString& eventId, RuleCondition condition, RuleAction action);
  Rule(const Rule& other) = default;
  Rule& operator=(const Rule& other) = default;

  const UString& GetId() const override { return m_eventId; }
  RuleCondition GetCondition() const override { return m_condition; }
  RuleAction GetAction() const override { return m_action; }
  const std::vector<int>& GetStates() const override { return m_states; }
  int GetConditionCount() const override { return static_cast<int>(m_clocks.size()); }
  void ResetConditionCount() override { m_clocks.clear(); }
  const std::vector<int>& GetClocks() const override { return m_clocks; }
  int IncrementConditionCount() override;

 private:
  Rule() = default;

  std::vector<int> m_clocks;
  UString m_eventId;
  RuleCondition m_condition;
  RuleAction m_action;
  std::vector<int> m_states;
};

/// The events that rule files may name, in a fixed order, from "Event:UI:Startup:Complete" to
/// "Event:Autotest:Event:2". Other names can be fired and registered all the same.
QELUTILS_API const std::vector<UString>& NamedApplicationEvents();

}  // namespace Zanth::Vaziver::Discovery
