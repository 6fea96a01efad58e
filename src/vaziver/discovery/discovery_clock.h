// The time base of discovery: stamps of events, rules and content states.
#pragma once

#include <cstdint>

namespace Zanth::Vaziver::Discovery {

/// The present local time in seconds from the start of 2000, from the library's clock.
std::int32_t DiscoveryNow();

}  // namespace Zanth::Vaziver::Discovery
