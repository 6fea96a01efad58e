#include "discovery/rule_conditions.h"

#include <climits>
#include <memory>

#include "discovery/debug_tokens.h"
#include "korv/clock.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/vaziver/console.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/discovery_rule_loader.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kDateFormat = "%Y-%m-%d";
constexpr std::int64_t kSecondsPerDay = 86'400;

bool g_autotest = false;
date_s g_autotestDate = null_date;

constexpr const char* kStateNames[] = {"Inactive", "New",       "Normal",
                                       "Followed", "Dismissed", "Suppressed"};

bool Traced() { return RDEBUG_is_on(kEventsToken); }

template <class... Args>
void Trace(const char* format, const Args&... args) {
  if (Traced()) ERROR_lprintf(format, args...);
}

void TraceToConsole(const UString& text, const UString& detail) {
  if (Traced()) Console::Write(Console::Priority::Developer, text, detail);
}

const char* Passed(bool passed) { return passed ? "check passed" : "check failed"; }

date_s ParseDate(std::string_view text) {
  date_s date = null_date;
  if (!System::Time::FromFormattedString(text, kDateFormat, &date) || !CLOCK_valid_date(date)) {
    return null_date;
  }
  return date;
}

// The day that the date conditions look at: the test date, then DISCOVERY_RULE_TEST_DATE, then
// today at midnight.
date_s RuleDate() {
  if (g_autotest && CLOCK_valid_date(g_autotestDate)) return g_autotestDate;
  static const System::EnvironmentVariable variable("DISCOVERY_RULE_TEST_DATE");
  if (const char* value = variable.GetValue(); value != nullptr && *value != '\0') {
    return ParseDate(value);
  }
  date_s today;
  CLOCK_local_decoded_time(&today);
  today.hour = 0;
  today.minute = 0;
  today.second = 0;
  return today;
}

// The content of a rule while it runs: held, so that a handler that lets go of it cannot free it
// under the running action. A content that no SharedPtr holds is used as it is.
struct HeldContent {
  explicit HeldContent(const RuleFiles::ContentLink& link)
      : content(link ? link->content : nullptr),
        hold(content != nullptr ? content->weak_from_this().lock() : nullptr) {}
  DiscoveryContent* content;
  Memory::SharedPtr<DiscoveryContent> hold;
};

void LogRuleAnalytics(const UString& contentId, const UString& eventId, const UString& ruleName,
                      const IEvent& event) {
  DiscoveryManager::GetInstance()->GetAnalytics().LogEvent(
      contentId, eventId, Format("%s:%s", ruleName, event.GetData()));
}

}  // namespace

void RuleLoaderDebug::SetAutoTestMode(bool on) {
  g_autotest = on;
  g_autotestDate = null_date;
}

void RuleLoaderDebug::SetAutoTestDate(const char* date) {
  if (!Error::Always(g_autotest, "g_autotest") || date == nullptr) {
    g_autotestDate = null_date;
    return;
  }
  g_autotestDate = ParseDate(date);
}

namespace RuleFiles {

std::optional<DiscoveryState> StateFromName(const UString& name) {
  for (int value = 0; value < static_cast<int>(std::size(kStateNames)); ++value) {
    if (name == kStateNames[value]) return static_cast<DiscoveryState>(value);
  }
  return std::nullopt;
}

UString StateName(DiscoveryState state) {
  const auto value = static_cast<int>(state);
  if (value >= 0 && value < static_cast<int>(std::size(kStateNames))) return kStateNames[value];
  return Format("Invalid state [%d]", value);
}

bool AutoTestMode() { return g_autotest; }

RuleCondition StateGate(ContentLink content, std::set<DiscoveryState> states, UString ruleName,
                        RuleCondition inner) {
  return
      [content = std::move(content), states = std::move(states), ruleName = std::move(ruleName),
       inner = std::move(inner)](Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule> rule) {
        const HeldContent held(content);
        if (held.content == nullptr) return false;
        const DiscoveryState state = held.content->GetDiscoveryState();
        const bool applies = states.contains(state);
        Trace("\n");
        Trace("<Rule name=\"%s\">:\n", ruleName);
        Trace("  - discovery content \"%s\" in \"%s\" state so rule %s\n", held.content->GetId(),
              StateName(state), applies ? "applies." : "does not apply.");
        return applies && inner && inner(event, rule);
      };
}

RuleCondition AnyOf(std::vector<RuleCondition> branches) {
  return [branches = std::move(branches)](Memory::SharedPtr<IEvent> event,
                                          Memory::SharedPtr<IRule> rule) {
    Trace("  - event data is \"%s\"\n", event->GetData());
    for (const RuleCondition& branch : branches) {
      if (branch(event, rule)) {
        if (rule) rule->IncrementConditionCount();
        return true;
      }
    }
    Trace("  - nothing matched\n");
    return false;
  };
}

RuleCondition CountedMatch(int count, RuleCondition inner) {
  return [count, inner = std::move(inner), matches = std::make_shared<int>(0)](
             Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule> rule) {
    if (!inner(event, rule)) return false;
    if (*matches < INT_MAX) ++*matches;
    Trace("  - match %d out of %d\n", *matches, count);
    return *matches == count;
  };
}

RuleCondition PayloadEquals(UString text) {
  return [text = std::move(text)](Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule>) {
    const bool equal = text.equal_i(event->GetData());
    Trace("  - comparing event data with \"%s\" %s\n", text, equal ? "(match)" : "(no match)");
    return equal;
  };
}

// Differences of stamps and the days in seconds are taken in 64 bits: both come from files.
RuleCondition SuppressedForDays(std::string contentId, int days) {
  return [contentId = std::move(contentId), days](Memory::SharedPtr<IEvent>,
                                                  Memory::SharedPtr<IRule>) {
    Trace("DiscoveryContentSuppressedDays: contentId = %s, days = %d\n", contentId, days);
    const Memory::SharedPtr<DiscoveryContent> content =
        DiscoveryManager::GetInstance()->GetDiscoveryContent(UString(contentId));
    if (!content || content->GetDiscoveryState() != DiscoveryState::Suppressed) return false;
    const std::int64_t since =
        std::int64_t{CLOCK_date_to_time(RuleDate())} - content->GetCurrentStateDateTime();
    return since > std::int64_t{days} * kSecondsPerDay;
  };
}

RuleCondition InDateRange(UString before, UString after) {
  return [before = std::move(before), after = std::move(after)](Memory::SharedPtr<IEvent>,
                                                                Memory::SharedPtr<IRule>) {
    const date_s today = RuleDate();
    if (Traced()) {
      const UString day = System::Time::ToFormattedString(today, kDateFormat);
      if (before.empty()) {
        Trace("  - checking if date \"%s\" is after \"%s\"\n", day, after);
      } else if (after.empty()) {
        Trace("  - checking if date \"%s\" is before \"%s\"\n", day, before);
      } else {
        Trace("  - checking if date \"%s\" is in range \"%s\" .. \"%s\"\n", day, after, before);
      }
    }
    if (!before.empty() && CLOCK_compare_dates(ParseDate(before), today) < 0) return false;
    if (!after.empty() && CLOCK_compare_dates(ParseDate(after), today) > 0) return false;
    return true;
  };
}

RuleCondition AllHaveBeenTrue(std::vector<RuleCondition> children) {
  auto flags = std::make_shared<std::vector<bool>>(children.size(), false);
  return [children = std::move(children), flags](Memory::SharedPtr<IEvent> event,
                                                 Memory::SharedPtr<IRule> rule) {
    Trace("  - AllHaveBeenTrue (\n");
    bool all = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (!(*flags)[i] && children[i](event, rule)) (*flags)[i] = true;
      all = all && (*flags)[i];
    }
    Trace("  - ) AllHaveBeenTrue => %s\n", Passed(all));
    return all;
  };
}

// "AND" stops at the first child that is false, "OR" at the first that is true.
RuleCondition ShortCircuit(std::vector<RuleCondition> children, bool stopAt, const char* opening,
                           const char* closing) {
  return [children = std::move(children), stopAt, opening, closing](Memory::SharedPtr<IEvent> event,
                                                                    Memory::SharedPtr<IRule> rule) {
    Trace(opening);
    bool stopped = false;
    for (const RuleCondition& child : children) {
      if (child(event, rule) == stopAt) {
        stopped = true;
        break;
      }
    }
    const bool answer = stopAt ? stopped : !stopped;
    Trace(closing, Passed(answer));
    return answer;
  };
}

RuleCondition AllOf(std::vector<RuleCondition> children) {
  return ShortCircuit(std::move(children), false, "  - AND (\n", "  - ) AND => %s\n");
}

RuleCondition OneOf(std::vector<RuleCondition> children) {
  return ShortCircuit(std::move(children), true, "  - OR (\n", "  - ) OR => %s\n");
}

RuleCondition Negation(RuleCondition child) {
  return
      [child = std::move(child)](Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule> rule) {
        Trace("  - NOT (\n");
        const bool inner = child(event, rule);
        Trace("  - ) NOT => %s\n", Passed(!inner));
        return !inner;
      };
}

RuleAction TriggerContent(ContentLink content, UString ruleName, UString path, bool autoTest) {
  return [content = std::move(content), ruleName = std::move(ruleName), path = std::move(path),
          autoTest](Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule> rule) {
    const HeldContent held(content);
    if (held.content == nullptr) return;
    const UString id = held.content->GetId();
    Trace("  * condition matched so triggering discovery content\n");
    TraceToConsole(Format("Trigger %A", id), Format("Rule %s from %s", ruleName, path));
    held.content->TriggerAction(event, rule);
    if (!autoTest) LogRuleAnalytics(id, "Rule:Triggered", ruleName, *event);
  };
}

RuleAction SetContentState(ContentLink content, DiscoveryState state, UString stateName,
                           UString ruleName, UString path, bool autoTest) {
  return [content = std::move(content), state, stateName = std::move(stateName),
          ruleName = std::move(ruleName), path = std::move(path),
          autoTest](Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule>) {
    const HeldContent held(content);
    if (held.content == nullptr) return;
    const UString id = held.content->GetId();
    Trace("  * condition matched so setting discovery content to %s state\n", stateName);
    TraceToConsole(Format("Set state of %A to %s", id, stateName),
                   Format("Rule %s from %s", ruleName, path));
    held.content->UpdateState(state);
    if (!autoTest) LogRuleAnalytics(id, Format("Rule:%s", stateName), ruleName, *event);
  };
}

}  // namespace RuleFiles
}  // namespace Zanth::Vaziver::Discovery
