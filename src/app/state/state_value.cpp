#include "qelutils/app/state_value.h"

#include <algorithm>
#include <iterator>

#include "korv/storage.h"
#include "state/state_algorithms.h"

namespace Zanth::State {
namespace {

// The text of each mask, by its value: the names of the bits that are on, joined by "| ".
constexpr const char* kActionTexts[] = {"", "STATE_SET_VISIBILITY_OFF", "STATE_SET_SENSITIVITY_OFF",
                                        "STATE_SET_VISIBILITY_OFF| STATE_SET_SENSITIVITY_OFF"};
static_assert(std::size(kActionTexts) == 1U << Actions().size());

}  // namespace

String ActionsText(const Actions& actions) { return kActionTexts[actions.to_ulong()]; }

Value::Value(const char* group) : m_group(group != nullptr ? group : "") {}

Value::Value(void* responder, const Actions& actions, const char* group) : Value(group) {
  m_responders.emplace_back(responder, actions);
}

int Value::Size() const { return static_cast<int>(m_responders.size()); }

void* Value::AskResponder(int index) const {
  return index >= 0 && index < Size() ? m_responders[index].first : nullptr;
}

void Value::AddResponder(void* responder, const Actions& actions) {
  const auto entry = std::find_if(m_responders.begin(), m_responders.end(),
                                  [&](const Entry& e) { return e.first == responder; });
  if (entry != m_responders.end()) {
    entry->second |= actions;
  } else {
    m_responders.emplace_back(responder, actions);
  }
}

bool Value::RemoveResponder(void* responder) {
  return std::erase_if(m_responders, [&](const Entry& e) { return e.first == responder; }) > 0;
}

bool Value::AskState() const { return m_state; }
void Value::SetState(bool on) { m_state = on; }

Actions Value::AskStateActions(const void* responder) const {
  const auto entry = std::find_if(m_responders.begin(), m_responders.end(),
                                  [&](const Entry& e) { return e.first == responder; });
  return entry != m_responders.end() ? entry->second : Actions{};
}

char* Value::AskStateActionsStr(const void* responder) const {
  const String text = ActionsText(AskStateActions(responder));
  return text.empty() ? nullptr : SM_string_copy(std::string_view(text));
}

void Value::RemoveActions(void* responder, const Actions& actions) {
  const auto entry = std::find_if(m_responders.begin(), m_responders.end(),
                                  [&](const Entry& e) { return e.first == responder; });
  if (entry == m_responders.end()) return;
  entry->second &= ~actions;
  if (entry->second.none()) m_responders.erase(entry);
}

const char* Value::AskMutuallyExclusiveGroup() const { return m_group.c_str(); }
void Value::SetMutuallyExclusiveGroup(const char* name) { m_group = name != nullptr ? name : ""; }

}  // namespace Zanth::State
