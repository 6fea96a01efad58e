// The major numbers of releases that the stamps and their labels treat on their own.
#pragma once

#include <cstdint>

namespace Zanth::System {

/// Every release before 11 shares this major number.
inline constexpr std::int16_t kBeforeEleven = 1;
inline constexpr std::int16_t kEleven = 1100;
inline constexpr std::int16_t kTwelve = 1200;

}  // namespace Zanth::System
