#include "discovery/discovery_clock.h"
#include "korv/clock.h"
#include "korv/error.h"
#include "qelutils/vaziver/discovery_rule.h"

namespace Zanth::Vaziver::Discovery {

namespace {

void CheckEventId(const UString& eventId) { Error::Check(!eventId.empty(), "!eventId.empty()"); }

}  // namespace

std::int32_t DiscoveryNow() {
  int day = 0;
  int time = 0;
  CLOCK_ask_qel_comp_time(&day, &time);
  date_s date;
  CLOCK_qel_comp_to_date(day, time, &date);
  return CLOCK_date_to_time(date);
}

Event::Event(const UString& eventId, const UString& data) : m_id(eventId), m_data(data) {
  CheckEventId(m_id);
}

void Event::IncrementCount() { m_clocks.push_back(DiscoveryNow()); }

Rule::Rule(const UString& eventId, std::vector<int> states, RuleCondition condition,
           RuleAction action)
    : m_eventId(eventId),
      m_condition(std::move(condition)),
      m_action(std::move(action)),
      m_states(std::move(states)) {
  CheckEventId(m_eventId);
}

Rule::Rule(const UString& eventId, RuleCondition condition, RuleAction action)
    : Rule(eventId, {}, std::move(condition), std::move(action)) {}

int Rule::IncrementConditionCount() {
  m_clocks.push_back(DiscoveryNow());
  return static_cast<int>(m_clocks.size());
}

const std::vector<UString>& NamedApplicationEvents() {
  static const auto& names = *new std::vector<UString>{
      "Event:UI:Startup:Complete",    "Event:UI:Dialog:OK",       "Event:UI:Dialog:Apply",
      "Event:UI:Dialog:Cancel",       "Event:UI:Search:Activate", "Event:UI:Command:Activate",
      "Event:UI:Application:Changed", "Event:Autotest:Event:1",   "Event:Autotest:Event:2",
  };
  return names;
}

}  // namespace Zanth::Vaziver::Discovery
