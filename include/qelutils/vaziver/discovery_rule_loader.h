// Rule files of discovery content: XML that says on which application events a content shows or
// changes its state.
//
//   <DiscoveryContent id="Tips.HoleWizard">
//     <TranslationTable><text id="hole">Hole</text></TranslationTable>
//     <RuleList>
//       <Rule name="ThirdHole" event-id="Event:UI:Command:Activate" states="New, Normal">
//         <Condition><Data count="3">{{i18n.hole}}</Data></Condition>
//         <Action><TriggerContent/></Action>
//       </Rule>
//     </RuleList>
//   </DiscoveryContent>
//
// docs/discovery.md describes every element. Errors go to the log as "ERROR:" lines, and to the
// console while "RuleManager_events" is on. Everything belongs to the UI thread.
#pragma once

#include <vector>

#include "korv/content_repository.h"
#include "qelutils/vaziver/discovery_content.h"

namespace Zanth::Vaziver::Discovery {

struct QELUTILS_API RuleLoader {
  /// Adds the rules of the file at `path` to the loaded `content`, and lets it listen when its
  /// state is one that a new rule applies to. False after any error; rules made before it stay. An
  /// exception from reading is passed on as a severe error.
  static bool LoadDiscoveryContentRulesFromFile(DiscoveryContent* content, const char* path);
};

/// A loader of rules from the structured "rules" value of a repository content, offered by the
/// application's logic-editor library "libmirtholm".
class QELUTILS_API IDiscoveryContentRuleLoader {
 public:
  static constexpr const char* kLibraryName = "libmirtholm";

  /// Null while the feature toggle Architecture_UseLogicEditorForDiscoveryRules is off, or when the
  /// library offers no loader.
  static IDiscoveryContentRuleLoader* GetInstance();

  virtual std::vector<Memory::SharedPtr<IRule>> LoadRules(
      const UString& contentId,
      Memory::SharedPtr<ContentManager::Repository::IContentProperty> rules) = 0;
  virtual ~IDiscoveryContentRuleLoader() = default;
};

/// For automatic tests of rule files.
struct QELUTILS_API RuleLoaderDebug {
  /// While on, the date of the date conditions is the one set below, and actions of files read
  /// meanwhile record nothing in the analytics. Either way the date is cleared.
  static void SetAutoTestMode(bool on);
  /// A date written "%Y-%m-%d"; null, or a text that names no date, clears it. Only in the mode.
  static void SetAutoTestDate(const char* date);
};

}  // namespace Zanth::Vaziver::Discovery
