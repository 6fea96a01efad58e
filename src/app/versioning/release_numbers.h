// The release majors and the option bits that the stamps and their labels single out.
#pragma once

#include <cstdint>

namespace Zanth::System {

/// Every release before 11 shares this major number.
inline constexpr std::int16_t kBeforeEleven = 1;
inline constexpr std::int16_t kEleven = 1100;
inline constexpr std::int16_t kTwelve = 1200;

/// The option bits of a stamp, each a maintenance release or fix of its release, by bit.
enum ReleaseOption : int {
  kOptionVyrn11MP0KorvathHF3 = 0,
  kOptionVyrn1101KorvathHF2,
  kOptionVyrn1101MP3,
  kOptionVyrn1101YRTHF2,
  kOptionVyrn1101MP6,
  kOptionVyrn1102MP1,
  kOptionVyrn1101KorvathHF5Delta,
  kOptionVyrn1102MP2,
  kOptionVyrn1102MP1KorvathHF1,
  kOptionVyrn1102MP1YRTHF1,
  kOptionVyrn1102MP4,
  kOptionVyrn1102MP7,
  kOptionVyrn1101MP8,
  kOptionVyrn1201MP1,
  kOptionVyrn1102MP8,
  kOptionVyrn1201MP3,
  kOptionVyrn1202MP2,
  kOptionVyrn1202MP3,
  kOptionVyrn1102MP12,
  kOptionVyrn1202MP1RZHF1,
  kOptionVyrn1202MP5,
  kOptionVyrn1102MP8SelmarHF1,
  kOptionVyrn1202MP7,
  kOptionVyrn1202MP9,
  kOptionVyrn1202MP13,
  kOptionVyrn1946B3700,
  kOptionVyrn1965TavorinHF4,
  kReleaseOptionCount,
};

}  // namespace Zanth::System
