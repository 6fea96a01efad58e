#include "qelutils/vaziver/discovery_rule_loader.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "discovery/debug_tokens.h"
#include "discovery/rule_conditions.h"
#include "discovery/severe_error.h"
#include "korv/clock.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/library_callbacks.h"
#include "korv/log.h"
#include "korv/xml.h"
#include "qelutils/app/toggles.h"
#include "qelutils/vaziver/console.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kSourceName = "Vaziver_Discovery_RuleLoader";

using Node = QELXML_node_s;
using RuleFiles::ContentLink;

constexpr const char* kDateFormat = "%Y-%m-%d";
// How deep conditions may nest inside one another.
constexpr int kMaxConditionDepth = 100;

// What one reading of a file knows, handed to every element reader.
struct Closure {
  UString filePath;
  DiscoveryContent* content = nullptr;
  std::string contentId;
  UString ruleName;
  std::vector<int> requiredStates;
  RuleCondition condition;
  RuleAction action;
  std::vector<RuleCondition> conditionList;
  std::set<int> statesMade;
  std::map<UString, UString> translations;
  bool error = false;
  bool trace = false;
  bool autoTest = false;
  int depth = 0;
};

const QELXML_table_s& Xml() { return *pvtbl_qelxml; }

UString Tag(const Node* element) { return Xml().node_name(element); }
UString Attribute(const Node* element, const char* name) {
  return Xml().get_attribute(element, name);
}
int IntAttribute(const Node* element, const char* name, int missing) {
  int value = missing;
  return Xml().get_int_attribute(element, name, &value) ? value : missing;
}
UString TrimmedText(const Node* element) {
  const Node* text = Xml().first_child_of_type(element, QELXML_TEXT);
  return text != nullptr ? UString(Xml().node_value(text)).trim() : UString();
}

void FileError(Closure& closure, const UString& message) {
  closure.error = true;
  ERROR_lprintf("ERROR: %s in %s\n", message, closure.filePath);
  if (closure.trace) {
    Console::Write(Console::Priority::Error, message, Format("File %s", closure.filePath));
  }
}

void ElementError(Closure& closure, const Node* element, const UString& message) {
  closure.error = true;
  const UString tag = Tag(element);
  ERROR_lprintf("ERROR: <%s> %s in %s\n", tag, message, closure.filePath);
  if (closure.trace) {
    Console::Write(Console::Priority::Error, Format("<%s> %s", tag, message),
                   Format("File %s", closure.filePath));
  }
}

using ElementReader = void (*)(const Node*, Closure&);

void ReadCondition(const Node* element, Closure& closure);
void ReadConditionChildren(const Node* parent, Closure& closure);

// The children of a composite element, read into a list of their own.
std::vector<RuleCondition> ReadNested(const Node* element, Closure& closure) {
  std::vector<RuleCondition> outer = std::move(closure.conditionList);
  closure.conditionList.clear();
  ReadConditionChildren(element, closure);
  std::vector<RuleCondition> children = std::move(closure.conditionList);
  closure.conditionList = std::move(outer);
  return children;
}

void ReadData(const Node* element, Closure& closure) {
  UString text = TrimmedText(element);
  constexpr std::string_view kOpen = "{{i18n.";
  constexpr std::string_view kClose = "}}";
  if (text.size() >= kOpen.size() + kClose.size() && text.str().starts_with(kOpen) &&
      text.str().ends_with(kClose)) {
    const UString id = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
    const auto found = closure.translations.find(id);
    if (found == closure.translations.end()) {
      ElementError(closure, element, Format("No translation for id %s", id));
      return;
    }
    text = found->second;
  }
  if (text.empty()) ElementError(closure, element, "Missing text for comparison string");
  if (closure.error) return;
  RuleCondition check = RuleFiles::PayloadEquals(text);
  if (const int count = IntAttribute(element, "count", 1); count > 1) {
    check = RuleFiles::CountedMatch(count, std::move(check));
  }
  closure.conditionList.push_back(std::move(check));
}

void ReadSuppressedDays(const Node* element, Closure& closure) {
  const UString contentId = Attribute(element, "content-id");
  const int days = IntAttribute(element, "days", 0);
  if (contentId.empty()) ElementError(closure, element, "Missing/invalid content-id attribute");
  if (days < 1) ElementError(closure, element, "Missing/invalid days attribute");
  if (closure.error) return;
  closure.conditionList.push_back(RuleFiles::SuppressedForDays(contentId.str(), days));
}

bool IsDate(const UString& text) {
  date_s date;
  return System::Time::FromFormattedString(text.str(), kDateFormat, &date) &&
         CLOCK_valid_date(date);
}

void ReadDateRange(const Node* element, Closure& closure) {
  const UString before = Attribute(element, "before");
  const UString after = Attribute(element, "after");
  if (before.empty() && after.empty()) {
    ElementError(closure, element, "Missing \"before\" / \"after\" attributes");
  }
  if (!before.empty() && !IsDate(before))
    ElementError(closure, element, "Invalid \"before\" attribute");
  if (!after.empty() && !IsDate(after))
    ElementError(closure, element, "Invalid \"after\" attribute");
  if (closure.error) return;
  closure.conditionList.push_back(RuleFiles::InDateRange(before, after));
}

// A child that failed made no condition, so the element reports its own count of children too.
template <RuleCondition (*Make)(std::vector<RuleCondition>)>
void ReadComposite(const Node* element, Closure& closure) {
  std::vector<RuleCondition> children = ReadNested(element, closure);
  if (children.empty()) ElementError(closure, element, "Missing child elements");
  if (closure.error) return;
  closure.conditionList.push_back(Make(std::move(children)));
}

void ReadNot(const Node* element, Closure& closure) {
  std::vector<RuleCondition> children = ReadNested(element, closure);
  if (children.size() != 1) ElementError(closure, element, "Only a single child element allowed.");
  if (closure.error) return;
  closure.conditionList.push_back(RuleFiles::Negation(std::move(children.front())));
}

const std::map<std::string, ElementReader, std::less<>> kConditionReaders = {
    {"Data", ReadData},
    {"DiscoveryContentSuppressedDays", ReadSuppressedDays},
    {"DateRange", ReadDateRange},
    {"AllHaveBeenTrue", ReadComposite<RuleFiles::AllHaveBeenTrue>},
    {"And", ReadComposite<RuleFiles::AllOf>},
    {"Or", ReadComposite<RuleFiles::OneOf>},
    {"Not", ReadNot},
};

// Each known child appends one condition or records an error; the first error ends the walk.
void ReadConditionChildren(const Node* parent, Closure& closure) {
  if (closure.depth >= kMaxConditionDepth) {
    ElementError(closure, parent, "Conditions nested too deeply");
    return;
  }
  ++closure.depth;
  const int count = Xml().child_count(parent);
  for (int i = 0; i < count && !closure.error; ++i) {
    const Node* child = Xml().child_at(parent, i);
    if (Xml().node_type(child) != QELXML_ELEMENT) continue;
    const auto reader = kConditionReaders.find(std::string_view(Xml().node_name(child)));
    if (reader == kConditionReaders.end()) {
      ElementError(closure, parent, Format("Unknown child tag '%s'", Xml().node_name(child)));
    } else {
      reader->second(child, closure);
    }
  }
  --closure.depth;
}

void ReadCondition(const Node* element, Closure& closure) {
  std::vector<RuleCondition> branches = ReadNested(element, closure);
  closure.condition = RuleFiles::AnyOf(std::move(branches));
  if (const int count = IntAttribute(element, "count", 1); count > 1) {
    closure.condition = RuleFiles::CountedMatch(count, std::move(closure.condition));
  }
}

ContentLink LinkOf(const Closure& closure) { return closure.content->GetLink(); }

void ReadTrigger(const Node*, Closure& closure) {
  if (closure.error) return;
  closure.action = RuleFiles::TriggerContent(LinkOf(closure), closure.ruleName, closure.filePath,
                                             closure.autoTest);
}

void ReadSetState(const Node* element, Closure& closure) {
  const UString name = Attribute(element, "state");
  const std::optional<DiscoveryState> state = RuleFiles::StateFromName(name);
  if (!state) ElementError(closure, element, Format("Invalid state name '%s'", name));
  if (closure.error) return;
  closure.action = RuleFiles::SetContentState(LinkOf(closure), *state, name, closure.ruleName,
                                              closure.filePath, closure.autoTest);
}

const std::map<std::string, ElementReader, std::less<>> kActionReaders = {
    {"TriggerContent", ReadTrigger},
    {"SetState", ReadSetState},
};

void ReadAction(const Node* element, Closure& closure) {
  const Node* child = Xml().first_child_of_type(element, QELXML_ELEMENT);
  if (child == nullptr) {
    ElementError(closure, element, "Missing child elements");
    return;
  }
  const auto reader = kActionReaders.find(std::string_view(Xml().node_name(child)));
  if (reader == kActionReaders.end()) {
    ElementError(closure, element, Format("Unknown child tag '%s'", Xml().node_name(child)));
    return;
  }
  reader->second(child, closure);
}

bool IsNamedEvent(const UString& id) {
  const std::vector<UString>& names = NamedApplicationEvents();
  return std::find(names.begin(), names.end(), id) != names.end();
}

// The states that a rule applies to; an error at the first name that is none.
std::set<DiscoveryState> ReadStates(const Node* element, Closure& closure) {
  std::set<DiscoveryState> states;
  for (const UString& item : Attribute(element, "states").split(",")) {
    const std::optional<DiscoveryState> state = RuleFiles::StateFromName(item.trim());
    if (!state) {
      ElementError(closure, element, "Invalid states");
      break;
    }
    states.insert(*state);
  }
  if (states.empty()) ElementError(closure, element, "Missing states");
  return states;
}

void ReadRule(const Node* element, Closure& closure) {
  const UString name = Attribute(element, "name");
  const UString eventId = Attribute(element, "event-id");
  if (name.empty()) ElementError(closure, element, "Invalid rule name");
  if (!IsNamedEvent(eventId))
    ElementError(closure, element, "Missing or invalid event-id attribute");
  const std::set<DiscoveryState> states = ReadStates(element, closure);
  if (closure.error) return;

  closure.ruleName = name;
  closure.condition = nullptr;
  closure.action = nullptr;
  if (const Node* condition = Xml().first_child_element(element, "Condition")) {
    ReadCondition(condition, closure);
  } else {
    ElementError(closure, element, "Missing <Condition>");
  }
  if (const Node* action = Xml().first_child_element(element, "Action")) {
    ReadAction(action, closure);
  } else {
    ElementError(closure, element, "Missing <Action>");
  }
  if (closure.error) return;

  RuleCondition gate =
      RuleFiles::StateGate(LinkOf(closure), states, name, std::move(closure.condition));
  closure.content->AddRule(std::make_shared<Rule>(eventId, closure.requiredStates, std::move(gate),
                                                  std::move(closure.action)));
  for (const DiscoveryState state : states) closure.statesMade.insert(static_cast<int>(state));
}

// Once one of its rules has failed, the list's later rules are still checked, so that each of their
// errors is logged, but none of them is made.
void ReadRuleList(const Node* element, Closure& closure) {
  bool partRequired = false;
  if (Xml().get_bool_attribute(element, "part-required", &partRequired) && partRequired) {
    closure.requiredStates = {-1, 1};
  }
  if (closure.error) return;
  Xml().for_each_child_element(element, "Rule", [&](Node* rule) { ReadRule(rule, closure); });
}

void ReadText(const Node* element, Closure& closure) {
  const UString id = Attribute(element, "id");
  const UString text = TrimmedText(element);
  if (id.empty()) ElementError(closure, element, "Missing id");
  if (text.empty())
    ElementError(closure, element, Format("Missing text for translation with id %s", id));
  if (closure.error) return;
  if (!closure.translations.emplace(id, text).second) {
    ElementError(closure, element, Format("Multiple translations for id %s", id));
  }
}

void ReadRoot(const Node* root, Closure& closure) {
  if (!Xml().has_attribute(root, "id")) {
    ElementError(closure, root, "Missing id attribute");
  } else if (Attribute(root, "id").str() != closure.contentId) {
    ElementError(closure, root, "Incorrect id");
  }
  if (closure.error) return;
  Xml().for_each_child_element(root, "TranslationTable", [&](Node* table) {
    Xml().for_each_child_element(table, "text", [&](Node* text) { ReadText(text, closure); });
  });
  Xml().for_each_child_element(root, "RuleList", [&](Node* list) { ReadRuleList(list, closure); });

  const DiscoveryState state = closure.content->GetDiscoveryState();
  const bool listens = closure.statesMade.contains(static_cast<int>(state));
  if (listens) closure.content->SetEventsActive(true);
  if (!closure.trace) return;
  if (listens) {
    ERROR_lprintf("Loaded rules for DiscoveryContent %s - listening for events\n",
                  closure.contentId);
  } else {
    ERROR_lprintf(
        "Loaded rules for DiscoveryContent %s - not listening for events. No rule applied for "
        "state %s\n",
        closure.contentId, RuleFiles::StateName(state));
  }
}

}  // namespace

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr const char* IDiscoveryContentRuleLoader::kLibraryName;

bool RuleLoader::LoadDiscoveryContentRulesFromFile(DiscoveryContent* content, const char* path) {
  if (Error::Never(content == nullptr, "content == nullptr", kSourceName, __LINE__)) return false;
  const bool trace = RDEBUG_is_on(kEventsToken);
  if (trace) ERROR_lprintf("LoadDiscoveryContentRulesFromFile: %s\n", path);
  QELXML_init();
  int status = 0;
  const QELXML_handle_ptr parser(Xml().create_handle(&status));
  // The report names the failing condition bare, as the reader has always written it.
  if (!Error::Assert(parser != nullptr && status == 0, "ctx == 0 || status != 0", kSourceName,
                     __LINE__)) {
    return false;
  }

  Closure closure;
  closure.filePath = path != nullptr ? path : "";
  closure.content = content;
  closure.contentId = content->GetId().str();
  closure.trace = trace;
  closure.autoTest = RuleFiles::AutoTestMode();
  try {
    if (Xml().parse_file(parser.get(), closure.filePath.c_str(), "UTF-8") != 0) {
      FileError(closure, Xml().last_error(parser.get()));
    } else if (const Node* root = Xml().root_element(Xml().document(parser.get()));
               Tag(root) != "DiscoveryContent") {
      FileError(closure, "Missing <DiscoveryContent>");
    } else {
      ReadRoot(root, closure);
    }
  } catch (const std::exception& caught) {
    AsSevereError(caught, kSourceName, __LINE__).Rethrow();
  }
  return !closure.error;
}

IDiscoveryContentRuleLoader* IDiscoveryContentRuleLoader::GetInstance() {
  if (!Toggles::Architecture_UseLogicEditorForDiscoveryRules::IsEnabled()) return nullptr;
  return System::LibraryCallbackRegistrant::GetInterface<IDiscoveryContentRuleLoader>(kLibraryName);
}

}  // namespace Zanth::Vaziver::Discovery
