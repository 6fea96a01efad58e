// Writing a stored dialog state table out as source text that rebuilds it.
#include <algorithm>
#include <string_view>

#include "kog/properties.h"
#include "korv/format.h"
#include "qelutils/app/stored_state_manager.h"

namespace Zanth::State {
namespace {

using Lines = std::vector<String, Memory::SMAlloc<String>>;
using Infos = std::list<Property::Info>;

constexpr const char* kDialogGroup = "Dialog";
constexpr const char* kTypesBlock = "(OM_object_p_t)ask_types_block()";

constexpr const char* kHeader[] = {
    "// Acquire the state manager for this block.",
    "State::OManager *mgr = GetStateMgr();",
};

constexpr const char* kEnablerComment[] = {
    "//Add the State id and bind the enabler that causes this state to be set.",
    "//For example, a unique state id of 500 might be bound to a toggle called m_reset when the "
    "toggle is set.",
    "//Another unique id of 501 might be bound to an enumeration called m_curveTypes when the "
    "value "
    "of the",
    "//enumeration is set to \"Arc\".",
    "//These states will be set/unset in the state table based on the condition of object.",
    "//Strings provided in AddStateAndEnable should NOT be translated.  Do not call LOCALIZE or "
    "GETMSG on them.",
    "//They should, however, match a pretranslated item within the m_<object>.",
};

constexpr const char* kBindingComment[] = {
    "//Bind a responder (a block that will react to a state) to a particular State id.",
    "//For example, a responder such as a push button might be bound to a state id of 500 "
    "(mentioned above).",
    "//   {m_pushbutton, 500, STATE_SET_VISIBILITY_OFF_MASK},",
    "//This indicates that m_pushbutton (a state responder) will respond when state 500 is set "
    "(m_reset is set)",
    "//and become invisible.",
    "State::BindingTable stateTable[] = {",
};

/// A text that goes between double quotes of the generated source, so that no value can end the
/// literal early or change the code around it.
std::string InLiteral(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '"':
        escaped += "\\\"";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

const Property::Info* InfoOf(const Infos* infos, const void* block) {
  if (infos == nullptr) return nullptr;
  const auto found = std::find_if(infos->begin(), infos->end(), [&](const Property::Info& info) {
    return info.AskBlock() == block;
  });
  return found != infos->end() ? &*found : nullptr;
}

std::string PropertyOf(const Property::Info* info, const char* name) {
  return info != nullptr ? info->AskList().GetString(name) : std::string();
}

template <class... Args>
void Append(Lines& lines, const char* format, const Args&... args) {
  lines.emplace_back(Format(format, args...).c_str());
}

void AppendEnablerLines(Lines& lines, const IData& data, const Infos* infos, int c, int stateId,
                        const EnablerData& record) {
  const char* stored_group = data.AskMutuallyExclusiveGroup(stateId);
  const std::string group = stored_group != nullptr ? stored_group : "";
  const std::string value = record.GetValue();
  std::string name, state_line;
  if (group.empty() || group == kDialogGroup) {
    name = Format("%s_%d", group.empty() ? "dialog" : kDialogGroup, c);
    state_line = Format("mgr->AddStateAndEnablerLocalized (%d, \"%s\", %s, m_%s);", stateId,
                        kDialogGroup, kTypesBlock, name);
  } else {
    const Property::Info* info = InfoOf(infos, record.GetEnabler());
    const std::string api_name = PropertyOf(info, "API Name");
    const std::string enum_name = PropertyOf(info, "API Enumeration Type Name");
    if (api_name.empty() && enum_name.empty() && group.find(kDialogGroup) != std::string::npos) {
      Append(lines, "%s", "// Warning : Variable Name is Empty, So code might not build");
    }
    name = Format("%s_%d", enum_name.empty() ? api_name : enum_name, c);
    state_line = Format("mgr->AddStateAndEnablerLocalized(%d, \"%s\", m_%s, m_%s);", stateId,
                        InLiteral(group), api_name, name);
  }
  Append(lines, "#define m_%s LOCALIZE(\"%s\", \"%s\", lcx)", name, name, InLiteral(value));
  Append(lines, "%s", state_line);
  Append(lines, "%s", "\n");
}

/// Answers the number of rows written.
int AppendBindingRows(Lines& lines, const IData& data, const Infos* infos, const IdVector& ids) {
  int rows = 0;
  for (std::size_t s = 0; s < ids.size(); ++s) {
    const IValue* value = data.AskRespondersOnState(ids[s]);
    const int size = value != nullptr ? value->Size() : 0;
    for (int r = 0; r < size; ++r) {
      void* responder = value->AskResponder(r);
      if (responder == nullptr) continue;
      const Memory::SMPtr<char> actions(value->AskStateActionsStr(responder));
      if (actions == nullptr) continue;
      const std::string api_name = PropertyOf(InfoOf(infos, responder), "API Name");
      const std::string reference = api_name == kDialogGroup ? kTypesBlock : "m_" + api_name;
      const bool last = s + 1 == ids.size() && r + 1 == size;
      Append(lines, "{(Zanth::OM::Object*)(%s), %d, %s}%s", reference, ids[s], actions.get(),
             last ? " " : ",");
      ++rows;
    }
  }
  return rows;
}

}  // namespace

void OManager::GenerateTableStrings(Lines& lines, std::list<Property::Info>* infos) const {
  const IData* data = AskStateData();
  IdVector ids;
  if (data == nullptr || data->AskAllStates(ids) == 0) return;
  for (const char* line : kHeader) lines.emplace_back(line);
  const OM_int_object_map* enablers = AskEnablers();
  const std::vector<int> enabled = enablers != nullptr ? enablers->keys() : std::vector<int>{};
  if (!enabled.empty()) {
    for (const char* line : kEnablerComment) lines.emplace_back(line);
  }
  int c = 0;
  for (const int stateId : enabled) {
    if (const auto* record = OM::Cast<EnablerData>(enablers->find(stateId))) {
      AppendEnablerLines(lines, *data, infos, c, stateId, *record);
    }
    ++c;
  }
  for (const char* line : kBindingComment) lines.emplace_back(line);
  const int rows = AppendBindingRows(lines, *data, infos, ids);
  lines.emplace_back("};");
  Append(lines, "mgr->BindResponders(stateTable, %d);", rows);
}

}  // namespace Zanth::State
