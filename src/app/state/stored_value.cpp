#include <iterator>
#include <stdexcept>

#include "korv/error.h"
#include "korv/storage.h"
#include "qelutils/app/stored_state.h"
#include "state/state_algorithms.h"

namespace Zanth::State {
namespace {

// The text of each mask, by its value, with the names that stored tables use.
constexpr const char* kStoredActionTexts[] = {
    "", "STATE_SET_VISIBILITY_OFF_MASK", "STATE_SET_SENSITIVITY_OFF_MASK",
    "STATE_SET_VISIBILITY_OFF_MASK| STATE_SET_SENSITIVITY_OFF_MASK"};
static_assert(std::size(kStoredActionTexts) == 1U << Actions().size());

OM::Object* AsObject(const void* responder) {
  return static_cast<OM::Object*>(const_cast<void*>(responder));
}

/// The stored form has exactly two characters; a bitset alone would accept "1" and "011".
Actions ParseActions(const char* text) {
  const std::string_view stored(text);
  if (stored.size() != 2) throw std::invalid_argument("a stored action mask has two characters");
  return Actions(std::string(stored));
}

}  // namespace

String StoredActionsText(const Actions& actions) { return kStoredActionTexts[actions.to_ulong()]; }

void OValue::InitCreate(const char* group) { SetMutuallyExclusiveGroup(group); }

int OValue::Size() const { return m_responders.size(); }

void* OValue::AskResponder(int index) const {
  return index >= 0 && index < Size() ? static_cast<OM::Object*>(m_responders[index]) : nullptr;
}

int OValue::IndexOf(const void* responder) const {
  return m_responders.IndexOf(AsObject(responder));
}

void OValue::AddResponder(void* responder, const Actions& actions) {
  if (Error::IsChecking()) OM_check_ptr_class(AsObject(responder), OM::ObjectClassId);
  const String text = actions.to_string<char, std::char_traits<char>, Memory::SMAlloc<char>>();
  const int index = IndexOf(responder);
  if (index >= 0) {
    OM_set_string_elem(this, m_actionsAttId, index, text.c_str());
    return;
  }
  const int end = Size();
  OM_set_pointer_elem(this, m_respondersAttId, end, AsObject(responder));
  OM_set_string_elem(this, m_actionsAttId, end, text.c_str());
}

template <class Keep>
void OValue::KeepEntries(Keep keep) {
  std::vector<OM::Object*> responders;
  std::vector<OM::Utf8String> actions;
  for (int i = 0; i < Size(); ++i) {
    const OM::Utf8String text = i < m_actions.size() ? m_actions[i] : OM::Utf8String();
    if (!keep(i, text)) continue;
    responders.push_back(m_responders[i]);
    actions.push_back(text);
  }
  OM_set_array_length(this, m_respondersAttId, static_cast<int>(responders.size()));
  OM_set_array_length(this, m_actionsAttId, static_cast<int>(actions.size()));
  for (std::size_t i = 0; i < responders.size(); ++i) {
    OM_set_pointer_elem(this, m_respondersAttId, static_cast<int>(i), responders[i]);
    OM_set_string_elem(this, m_actionsAttId, static_cast<int>(i), actions[i]);
  }
}

bool OValue::RemoveResponder(void* responder) {
  const int index = IndexOf(responder);
  if (index < 0) return false;
  KeepEntries([&](int i, const OM::Utf8String&) { return i != index; });
  return true;
}

bool OValue::AskState() const { return m_state; }

void OValue::SetState(bool on) { OM_set_logical(this, m_stateAttId, on); }

Actions OValue::AskStateActions(const void* responder) const {
  const int index = IndexOf(responder);
  if (index < 0) return {};
  return ParseActions(m_actions[index].GetChars());
}

char* OValue::AskStateActionsStr(const void* responder) const {
  const String text = StoredActionsText(AskStateActions(responder));
  return text.empty() ? nullptr : SM_string_copy(std::string_view(text));
}

void OValue::RemoveActions(void* responder, const Actions& actions) {
  const int index = IndexOf(responder);
  if (index < 0) return;
  const Actions left = AskStateActions(responder) & ~actions;
  if (left.any()) {
    OM_set_string_elem(
        this, m_actionsAttId, index,
        left.to_string<char, std::char_traits<char>, Memory::SMAlloc<char>>().c_str());
  } else {
    KeepEntries([&](int i, const OM::Utf8String&) { return i != index; });
  }
}

const char* OValue::AskMutuallyExclusiveGroup() const {
  return m_mutuallyExclusiveGroupName.GetChars();
}

void OValue::SetMutuallyExclusiveGroup(const char* name) {
  OM_set_string(this, m_mutuallyExclusiveGroupNameAttId, name);
}

OValue* OValueFactory::Create(const char* group) {
  auto* value = static_cast<OValue*>(OM::ObjectFactory::CreateObject(OValueClassId, 1));
  value->InitCreate(group);
  return value;
}

}  // namespace Zanth::State
