/*
 * Keeps rules under the names of the events they wait for, in one manager per process, and runs
 * them when such an event fires. The public Fire overloads lead to FireEvent, which finds the
 * rules, updates the event, calls the pre-fire callbacks, passes each rule to Evaluate and then
 * calls the post-fire callbacks. An event that finds no rule is kept as a name and its data, and
 * RegisterRule fires it again for a rule that arrives later. SetStateManagerEvaluator has to
 * install an evaluator before a rule that names states can be accepted.
 */
#include "qelutils/vaziver/rule_manager.h"

#include <map>
#include <optional>
#include <utility>

#include "discovery/debug_tokens.h"
#include "discovery/severe_error.h"
#include "kog/session.h"
#include "korv/callback.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/vaziver/console.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kSourceName = "Vaziver_Discovery_RuleManager";

constexpr const char* kForceFireVariable = "RIZED_FORCE_RULE_MANAGER_FIRE_IN_UNIT_TEST";
// The share, in percent, below which the performance reports leave a line out.
constexpr double kReportThreshold = 2.0;

class CentralRuleManager {
 public:
  // Runs on the first call of Manager(), which the public functions reach before they trace or
  // fire, so the tokens and callback reasons exist before they are used.
  CentralRuleManager() {
    RDEBUG_register_token(kEventsToken);
    RDEBUG_register_token(kMonitoringToken);
    m_preFireReason = CALLBACK_add_reason("RIZED: discovery rule pre-fire");
    m_postFireReason = CALLBACK_add_reason("RIZED: discovery rule post-fire");
  }
  virtual ~CentralRuleManager() = default;

  // Holds the first event object that fired under each name and found rules. Later firings reuse
  // that object, so its count goes on from one firing to the next.
  std::map<UString, Memory::SharedPtr<IEvent>> m_registeredEvents;
  // Keyed by the rule's id, which is the event's name, in order of registration. A name without
  // rules has no entry, and FireEvent relies on that to recognise an unheard event.
  std::map<UString, std::vector<Memory::SharedPtr<IRule>>> m_registeredRules;
  // Name and data of unheard firings, oldest first, duplicates included. Replaying does not remove
  // them, so a rule registered later under the same name causes another replay.
  std::vector<std::pair<UString, UString>> m_pendingEvents;
  int m_preFireReason = 0;
  int m_postFireReason = 0;
};

// Made on first use and not deleted, so it can still be reached while static objects are being
// destroyed.
CentralRuleManager* stCentralRuleManager = nullptr;
bool (*stStateManagerEvaluator)(const std::vector<int>&) = nullptr;
// May stay null, in which case nothing is suppressed on its account.
bool (*stSuppressActions)() = nullptr;
bool stConsoleNeedsSetUp = true;

CentralRuleManager& Manager() {
  if (stCentralRuleManager == nullptr) stCentralRuleManager = new CentralRuleManager;
  return *stCentralRuleManager;
}

// What registering, deregistering and firing begin with: the manager, and in a checking run the
// assertion that it exists.
CentralRuleManager& CheckedManager() {
  CentralRuleManager& manager = Manager();
  Error::Check(stCentralRuleManager != nullptr, "stCentralRuleManager", kSourceName, __LINE__);
  return manager;
}

// Only a null value counts as unset: a variable set to "0" forces the actions as well.
bool ForceFire() {
  static const System::EnvironmentVariable variable(kForceFireVariable);
  return variable.GetValue() != nullptr;
}

void Trace(const UString& text, const UString& detail) {
  if (!RDEBUG_is_on(kEventsToken)) return;
  // The console variables are set once, ahead of the first line written, and only if tracing is
  // on.
  if (stConsoleNeedsSetUp) {
    stConsoleNeedsSetUp = false;
    ENV_set_variable("DISPLAY_CONSOLE", "1");
    ENV_set_variable("DISPLAY_ONLY_IN_CONSOLE", "1");
    ENV_set_variable("DISPLAY_INFOWINDOW_PERF", "0");
  }
  Console::Write(Console::Priority::Developer, text, detail);
}

// The order decides: forcing wins over everything, then a test or a replay holds the action back,
// and only then is the installed function asked. In a test run with the force variable set, the
// action therefore runs.
bool ActionHeldBack() {
  if (ForceFire()) return false;
  if (ATEST_ask_type() != 0 || KOG_is_replaying()) return true;
  return stSuppressActions != nullptr && stSuppressActions();
}

// A rule without states is accepted in any state and needs no evaluator. With states but no
// evaluator installed, the rule is refused.
bool StatesAccepted(const IRule& rule) {
  const std::vector<int>& states = rule.GetStates();
  if (states.empty()) return true;
  if (!Error::Always(stStateManagerEvaluator != nullptr, "stStateManagerEvaluator", kSourceName,
                     __LINE__))
    return false;
  return stStateManagerEvaluator(states);
}

void Evaluate(const Memory::SharedPtr<IEvent>& event, const Memory::SharedPtr<IRule>& rule) {
  if (Error::Never(!event, "!event", kSourceName, __LINE__) ||
      Error::Never(!rule, "!ruleHandler", kSourceName, __LINE__))
    return;
  const bool accepted = StatesAccepted(*rule);
  // The condition runs even when the states are refused: conditions that count their matches must
  // see every firing of their event while the rule is registered.
  const RuleCondition condition = rule->GetCondition();
  // A rule without a condition counts as met.
  const bool met = !condition || condition(event, rule);
  if (!accepted || !met) return;
  // Traced before the check for held-back actions, so a test or replay still shows which rules
  // fired.
  Trace(Format("<Event %s>", event->GetId()),
        Format("<FiredRule %s (%d count)>", rule->GetId(), rule->GetConditionCount()));
  if (ActionHeldBack()) return;
  rule->GetAction()(event, rule);
}

void WritePerformanceReport() {
  std::FILE* log = ERROR_ask_system_log_stream();
  DEBUG_stop_ipa_monitoring_to_file(log);
  DEBUG_print_ipa_ranked_to_file(log, kReportThreshold, "");
  DEBUG_print_ipa_hierarchical_to_file(log, kReportThreshold, "");
}

// A replayed event that finds no rules, because an earlier replay made the last one deregister, is
// not kept a second time: it is in the kept events already.
bool FireEvent(const Memory::SharedPtr<IEvent>& event, bool keepWhenUnheard) {
  CentralRuleManager& manager = Manager();
  if (Error::Never(!event, "!event", kSourceName, __LINE__)) return false;
  const UString id = event->GetId();
  const auto rules = manager.m_registeredRules.find(id);
  // Leaves before the event is registered or counted, so an unheard firing calls no callbacks and
  // does not raise a count.
  if (rules == manager.m_registeredRules.end()) {
    if (keepWhenUnheard) manager.m_pendingEvents.emplace_back(id, event->GetData());
    return false;
  }
  // Only the first firing stores its object. If "E" fires with "a" and then with "b", the rules
  // receive the first object both times, the second time with its data set to "b".
  if (manager.m_registeredEvents.emplace(id, event).second)
    Trace(Format("<Event %s>", id), "Registered");

  Memory::SharedPtr<IEvent> registered = event;
  const auto found = manager.m_registeredEvents.find(id);
  if (Error::Always(found != manager.m_registeredEvents.end(),
                    "registeredEvent != m_registeredEvents.end()", kSourceName, __LINE__)) {
    registered = found->second;
    registered->IncrementCount();
    Trace(Format("<Event Fired %s (%d count)>", id, registered->GetCount()), "");
    registered->SetData(event->GetData());
  }

  bool startedMonitoring = false;
  // Only the firing that starts monitoring stops it and writes the report. An action that fires
  // another event finds monitoring already on and leaves it to the outer firing.
  if (RDEBUG_is_on(kMonitoringToken) && !DEBUG_is_ipa_monitoring()) {
    DEBUG_start_ipa_monitoring();
    startedMonitoring = true;
  }

  CALLBACK_call_list(manager.m_preFireReason, &registered);
  // Keeps a failure until the post-fire callbacks and the performance report are done, so that
  // each pre-fire call is matched by a post-fire call before the error goes on to the caller.
  std::optional<Error::Exception> held;
  try {
    // Looked up afresh: a pre-fire callback may have deregistered the name's last rule.
    const auto current = manager.m_registeredRules.find(id);
    // A copy, because conditions and actions may register or deregister rules under this name,
    // which would invalidate the iteration. It also keeps the rules alive, so one deregistered
    // midway is still evaluated in this firing.
    const std::vector<Memory::SharedPtr<IRule>> copy =
        current != manager.m_registeredRules.end() ? current->second
                                                   : std::vector<Memory::SharedPtr<IRule>>{};
    for (const Memory::SharedPtr<IRule>& rule : copy) Evaluate(registered, rule);
  } catch (const std::exception& caught) {
    // The loop has ended at this point: rules after the one that threw are not evaluated.
    held = AsSevereError(caught, kSourceName, __LINE__);
  } catch (...) {
    // A condition or action may throw a value of any type; it ends the firing all the same.
    held = AsSevereError(Error::Severe(nullptr, 0, Error::kForeignException,
                                       "A discovery rule threw an exception of an unknown type"),
                         kSourceName, __LINE__);
  }
  CALLBACK_call_list(manager.m_postFireReason, &registered);
  if (startedMonitoring) WritePerformanceReport();
  if (held) held->Rethrow();
  return true;
}

}  // namespace

bool RuleManager::RegisterRule(Memory::SharedPtr<IRule> rule) {
  CentralRuleManager& manager = CheckedManager();
  if (!rule) return false;
  const UString id = rule->GetId();
  Trace(Format("<Rule %s>", id), "Registered");
  // Must come before the replay, since FireEvent finds the rule through this map. The rule also
  // stays registered if a replayed firing throws.
  manager.m_registeredRules[id].push_back(rule);
  // A copy, because an action run by the replay may fire an unheard event and so extend the list.
  // With ("A", "1"), ("B", "2") and ("A", "3") kept, a new rule "A" brings two firings, with "1"
  // and then "3".
  const std::vector<std::pair<UString, UString>> pending = manager.m_pendingEvents;
  for (const auto& [name, payload] : pending) {
    if (name == id) FireEvent(std::make_shared<Event>(name, payload), false);
  }
  return true;
}

// Looks under the rule's present id, which must be the one it was registered with. A null or
// unknown rule is ignored.
void RuleManager::DeregisterRule(Memory::SharedPtr<IRule> rule) {
  CentralRuleManager& manager = CheckedManager();
  if (!rule) return;
  const auto found = manager.m_registeredRules.find(rule->GetId());
  if (found == manager.m_registeredRules.end()) return;
  // Removes every entry for this pointer, so one call undoes repeated registrations of the same
  // rule.
  std::erase(found->second, rule);
  // An empty list left behind would make FireEvent take the event as heard and not keep it for
  // later rules.
  if (found->second.empty()) manager.m_registeredRules.erase(found);
}

bool RuleManager::Fire(Memory::SharedPtr<IEvent> event) {
  CheckedManager();
  return FireEvent(event, true);
}

bool RuleManager::Fire(const UString& eventId, const UString& data) {
  return Fire(std::make_shared<Event>(eventId, data));
}

bool RuleManager::Fire(const char* eventId, const char* data) {
  return Fire(UString(eventId), UString(data));
}

// Replaces both functions at once, so passing null for either one removes it.
void SetStateManagerEvaluator(bool (*evaluator)(const std::vector<int>&), bool (*suppress)()) {
  Manager();
  stStateManagerEvaluator = evaluator;
  stSuppressActions = suppress;
}

}  // namespace Zanth::Vaziver::Discovery
