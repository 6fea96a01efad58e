// Where discovery events meet their rules. The UI fires events by name; discovery content registers
// its rules while it listens and deregisters them when it stops.
//
//   RuleManager::RegisterRule(rule);                         // rule answers "Event:UI:Dialog:OK"
//   RuleManager::Fire("Event:UI:Dialog:OK", "Hole wizard");  // its condition, then its action
//
// Each event name that has rules keeps one registered event for the run: the first one fired while
// rules were there. Every later firing counts it once more and gives it the new payload, and every
// rule of the name receives it. An event fired while its name has no rules is kept and fired again
// whenever a rule for the name is registered; kept events are never forgotten.
//
// A firing evaluates a copy of the name's rules: conditions and actions may register, deregister
// and fire. A rule registered during a firing takes part from the next one on; one deregistered
// during a firing is still evaluated in it. Callbacks of the reasons "RIZED: discovery rule
// pre-fire" and "RIZED: discovery rule post-fire" run around the rules of each firing, with a
// pointer to the SharedPtr of the registered event as call data.
//
// The debug token "RuleManager_events" traces each step to the console, and
// "RuleManager_ipa_events" runs the performance monitoring over a firing. Actions are held back
// while an automatic test runs or the journal is replayed, or when the application's suppression
// predicate says so, unless RIZED_FORCE_RULE_MANAGER_FIRE_IN_UNIT_TEST is set.
//
// Everything here belongs to the UI thread.
#pragma once

#include <vector>

#include "qelutils/vaziver/discovery_rule.h"

namespace Zanth::Vaziver::Discovery {

class QELUTILS_API RuleManager {
 public:
  /// Adds the rule for its event name, also when it is there already, and fires again the kept
  /// events of that name. False, with nothing done, for a null rule.
  static bool RegisterRule(Memory::SharedPtr<IRule> rule);
  /// Removes every entry of this rule object. Null, or a rule that is not registered, is ignored.
  static void DeregisterRule(Memory::SharedPtr<IRule> rule);

  /// True when rules were registered for the name and were evaluated, whether any fired or not;
  /// false when the event was kept for later. An exception from a condition or an action ends
  /// the firing: the post-fire callbacks still run, then it reaches the caller as a severe error.
  /// `event` must not be null.
  static bool Fire(Memory::SharedPtr<IEvent> event);
  static bool Fire(const UString& eventId, const UString& data);
  static bool Fire(const char* eventId, const char* data);
};

/// Installs the application's states evaluator, which answers whether a rule's required states
/// hold, and its suppression predicate, which answers whether actions are to be held back now.
/// Either may be null. A rule that requires states never fires while no evaluator is installed.
QELUTILS_API void SetStateManagerEvaluator(bool (*evaluator)(const std::vector<int>&),
                                           bool (*suppress)());

}  // namespace Zanth::Vaziver::Discovery
