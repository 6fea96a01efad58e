// The debug tokens that switch on the discovery traces. The discovery manager and the rule manager
// register them when they start, so that they can be set by name.
#pragma once

namespace Zanth::Vaziver::Discovery {

/// Each event, the rules that it fires, the rules loaded and the contents triggered.
inline constexpr const char* kEventsToken = "RuleManager_events";
/// A performance report of the handling of each event.
inline constexpr const char* kMonitoringToken = "RuleManager_ipa_events";
/// The data of each event that goes to the analytics.
inline constexpr const char* kAnalyticsToken = "Discovery_Analytics";
/// Why no content could be loaded.
inline constexpr const char* kDebugToken = "Discovery_Debug";
/// The feed, and a search for "@all", take every content whatever its state.
inline constexpr const char* kDisplayAllToken = "Discovery_DisplayAll";

}  // namespace Zanth::Vaziver::Discovery
