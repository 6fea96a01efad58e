// The labels of releases, and what the running build is.
#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <iterator>

#include "korv/format.h"
#include "korv/product.h"
#include "qelutils/app/release_stamps.h"
#include "versioning/release_numbers.h"

namespace Zanth::System {
namespace {

constexpr std::int16_t kRunningMajor = 2206;
constexpr std::int16_t kRunningMinor = 0;
constexpr std::int64_t kRunningOptions = 0;

constexpr std::int16_t kLastNumbered = 1099;
constexpr std::int16_t kFirstSeries = 1847;

/// The label that each option bit gives, by bit.
constexpr const char* kOptionLabels[] = {
    "Vyrn 11.0 MP0 K3 / MP4 / MP5 / MP6",
    "Vyrn 11.0.1 K2 / K3 / K4 / K5",
    "Vyrn 11.0.1 MP3 / MP4 / MP5",
    "Vyrn 11.0.1 YRT HF2",
    "Vyrn 11.0.1 MP6 / MP7",
    "Vyrn 11.0.2 MP1",
    "Vyrn 11.0.1 K5A",
    "Vyrn 11.0.2 MP2 / MP3",
    "Vyrn 11.0.2 MP1 K1 / K2",
    "Vyrn 11.0.2 YRT HF1",
    "Vyrn 11.0.2 MP4 / MP5 / MP6",
    "Vyrn 11.0.2 MP7",
    "Vyrn 11.0.1 MP8",
    "Vyrn 12.0.1 MP1 / MP2",
    "Vyrn 11.0.2 MP8 / MP9 / MP10 / MP11",
    "Vyrn 12.0.1 MP3 / MP4 / MP5",
    "Vyrn 12.0.2 MP2",
    "Vyrn 12.0.2 MP3",
    "Vyrn 11.0.2 MP12",
    "Vyrn 12.0.2 MP1 RZ HF1",
    "Vyrn 12.0.2 MP5",
    "Vyrn 11.0.2 MP8 Selmar HF1",
    "Vyrn 12.0.2 MP7",
    "Vyrn 12.0.2 MP9",
    "Vyrn 12.0.2 MP13",
    "Vyrn 1946.3700",
    "Vyrn 1965 Tavorin HF4",
};
static_assert(std::size(kOptionLabels) == kReleaseOptionCount);

/// One bit for each option that this build knows.
constexpr std::int64_t kRecognizedOptions = (std::int64_t{1} << kReleaseOptionCount) - 1;

bool Has(std::int64_t options, int bit) { return (options >> bit & 1) != 0; }

/// The label of the first of `bits` that is set, else `otherwise`.
const char* FirstSet(std::int64_t options, std::initializer_list<int> bits, const char* otherwise) {
  for (const int bit : bits) {
    if (Has(options, bit)) return kOptionLabels[bit];
  }
  return otherwise;
}

const char* ElevenLabel(std::int16_t minor, std::int64_t options) {
  switch (minor) {
    case 0:
      return FirstSet(options, {kOptionVyrn11MP0KorvathHF3}, "Vyrn 11.0");
    case 1:
      return FirstSet(
          options,
          {kOptionVyrn1101MP8, kOptionVyrn1101MP6, kOptionVyrn1101MP3,
           kOptionVyrn1101KorvathHF5Delta, kOptionVyrn1101YRTHF2, kOptionVyrn1101KorvathHF2},
          "Vyrn 11.0.1");
    case 2:
      return FirstSet(options,
                      {kOptionVyrn1102MP12, kOptionVyrn1102MP8SelmarHF1, kOptionVyrn1102MP8,
                       kOptionVyrn1102MP7, kOptionVyrn1102MP4, kOptionVyrn1102MP2,
                       kOptionVyrn1102MP1KorvathHF1, kOptionVyrn1102MP1YRTHF1, kOptionVyrn1102MP1},
                      "Vyrn 11.0.2");
    default:
      return "Unknown";
  }
}

const char* TwelveLabel(std::int16_t minor, std::int64_t options) {
  switch (minor) {
    case 0:
      return "Vyrn 12.0";
    case 1:
      return FirstSet(options, {kOptionVyrn1201MP3, kOptionVyrn1201MP1}, "Vyrn 12.0.1");
    case 2:
      return FirstSet(
          options,
          {kOptionVyrn1202MP13, kOptionVyrn1202MP9, kOptionVyrn1202MP7, kOptionVyrn1202MP1RZHF1,
           kOptionVyrn1202MP5, kOptionVyrn1202MP3, kOptionVyrn1202MP2},
          "Vyrn 12.0.2");
    default:
      return "Unknown";
  }
}

/// The releases of one series, by minor code: the first for 0 or less, the last for the rest.
const char* InSeries(std::int16_t minor, std::initializer_list<const char*> names) {
  const int index = std::clamp<int>(minor, 0, static_cast<int>(names.size()) - 1);
  return names.begin()[index];
}

/// Null for a major code that names no series.
const char* SeriesName(std::int16_t major, std::int16_t minor, std::int64_t options) {
  switch (major) {
    case 1847:
      return InSeries(minor, {"Vyrn 1847", "Vyrn 1851", "Vyrn 1859", "Vyrn 1867"});
    case 1872:
      return InSeries(minor, {"Vyrn 1872", "Vyrn 1876"});
    case 1899:
      return InSeries(minor, {"Vyrn 1899", "Vyrn 1903", "Vyrn 1907", "Vyrn 1915"});
    case 1926:
      if (minor <= 0) return "Vyrn 1926";
      return Has(options, kOptionVyrn1946B3700) ? kOptionLabels[kOptionVyrn1946B3700] : "Vyrn 1930";
    case 1953:
      if (minor == 2 && Has(options, kOptionVyrn1965TavorinHF4))
        return kOptionLabels[kOptionVyrn1965TavorinHF4];
      return InSeries(minor, {"Vyrn 1953", "Vyrn 1957", "Vyrn 1965", "Vyrn 1969"});
    case 1980:
      return InSeries(minor, {"Vyrn 1980", "Vyrn 1984", "Vyrn 1988"});
    case 2007:
      return "Vyrn 2007";
    case 2206:
      return "Vyrn 2206";
    default:
      return nullptr;
  }
}

std::int16_t ChannelOf(const UString& type) {
  constexpr struct {
    const char* type;
    std::int16_t channel;
  } kChannels[] = {{"Beta", kBetaChannel},
                   {"Evaluation", kEvaluationChannel},
                   {"Deferred", kDeferredChannel},
                   {"Hotfix", kHotfixChannel}};
  for (const auto& row : kChannels) {
    if (type == row.type) return row.channel;
  }
  return kMainChannel;
}

}  // namespace

std::int64_t GetRecognizedVersionOptions() { return kRecognizedOptions; }

std::int64_t GetRunningReleaseOptions() { return kRunningOptions; }

void GetRunningRelease(std::int16_t version[3]) {
  // Asked once; every thread that asks first finds the same answer.
  static std::atomic<int> channel = -1;
  if (channel.load(std::memory_order_relaxed) < 0) {
    channel.store(ChannelOf(VersionInformation::GetInstance().GetReleaseChannelType()),
                  std::memory_order_relaxed);
  }
  version[0] = kRunningMajor;
  version[1] = kRunningMinor;
  version[2] = static_cast<std::int16_t>(channel.load(std::memory_order_relaxed));
}

const char* ReleaseChannelSuffix(std::int16_t channel) {
  switch (channel) {
    case kMainChannel:
      return " (Main)";
    case kDeferredChannel:
      return " (Deferred)";
    case kBetaChannel:
      return " (Beta)";
    case kEvaluationChannel:
      return " (Evaluation)";
    case kHotfixChannel:
      return " (Hotfix)";
    default:
      return "";
  }
}

UString FormatReleaseLabel(std::int16_t major, std::int16_t minor, std::int16_t channel,
                           std::int64_t options) {
  if (major == kBeforeEleven) return "Pre Vyrn 11.0";
  if (major > kBeforeEleven && major <= kLastNumbered) {
    return minor / 10 == 0 ? Format("Vyrn %d.%d", major / 10, major % 10)
                           : Format("Vyrn %d.%d.%d", major / 10, major % 10, minor / 10);
  }
  if (major == kEleven) return ElevenLabel(minor, options);
  if (major == kTwelve) return TwelveLabel(minor, options);
  if (const char* name = SeriesName(major, minor, options)) {
    return UString(name) + ReleaseChannelSuffix(channel);
  }
  if (major < kFirstSeries) return "Unknown";
  return ReleaseChannelSuffix(channel);
}

}  // namespace Zanth::System
