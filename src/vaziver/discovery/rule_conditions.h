// The conditions and actions that rule files are made of, each a callable of a Rule. Conditions
// that keep running state (counters, flags) share it between the copies that rules hand out.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qelutils/vaziver/discovery_content.h"

namespace Zanth::Vaziver::Discovery::RuleFiles {

using ContentLink = std::shared_ptr<DiscoveryContent::Link>;

/// The state of that name, matched exactly.
std::optional<DiscoveryState> StateFromName(const UString& name);
/// The name of a state, or "Invalid state [n]".
UString StateName(DiscoveryState state);

/// Whether rule files read now make actions that leave the analytics alone.
bool AutoTestMode();

/// The inner condition, while the content lives and is in one of the states.
RuleCondition StateGate(ContentLink content, std::set<DiscoveryState> states, UString ruleName,
                        RuleCondition inner);
/// True at the first branch that is; counts the match on the rule.
RuleCondition AnyOf(std::vector<RuleCondition> branches);
/// True only at the count-th time that the inner condition is.
RuleCondition CountedMatch(int count, RuleCondition inner);
/// The event's payload equals the text, whatever the letter case.
RuleCondition PayloadEquals(UString text);
/// The named content has been Suppressed for more than the days, counted to the rule date.
RuleCondition SuppressedForDays(std::string contentId, int days);
/// The rule date lies within the bounds, each written "%Y-%m-%d" or empty.
RuleCondition InDateRange(UString before, UString after);
/// Every child has been true at some evaluation.
RuleCondition AllHaveBeenTrue(std::vector<RuleCondition> children);
RuleCondition AllOf(std::vector<RuleCondition> children);
RuleCondition OneOf(std::vector<RuleCondition> children);
RuleCondition Negation(RuleCondition child);

RuleAction TriggerContent(ContentLink content, UString ruleName, UString path, bool autoTest);
RuleAction SetContentState(ContentLink content, DiscoveryState state, UString stateName,
                           UString ruleName, UString path, bool autoTest);

}  // namespace Zanth::Vaziver::Discovery::RuleFiles
