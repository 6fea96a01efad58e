#include <algorithm>

#include "korv/error.h"
#include "qelutils/app/versioning_service.h"
#include "state/stored_arrays.h"
#include "versioning/release_numbers.h"

namespace Zanth::System {
namespace {

// The refused migration is known by the module name and line that it has always been raised at.
constexpr const char* kSourceName = "System_NativeVersioningService";
constexpr int kRefusedMigrationLine = 1600;

constexpr int kElevenLegacyCode = 11000;
constexpr int kElevenBit = 0x100000;
constexpr std::int64_t k1101Packs = 0x105E;
constexpr std::int64_t k1201Packs = 0xA000;

std::int16_t Major(const NativeVersion& stamp) { return stamp.GetVyrnVersionAt(0); }
std::int16_t Minor(const NativeVersion& stamp) { return stamp.GetVyrnVersionAt(1); }
bool Is(const NativeVersion& stamp, std::int16_t major, std::int16_t minor) {
  return Major(stamp) == major && Minor(stamp) == minor;
}
/// The first option word, 0 when there is none.
std::int64_t OptionsOf(const NativeVersion& stamp) {
  return stamp.GetVyrnVersionOptionLength() > 0 ? stamp.GetVyrnVersionOptionAt(0) : 0;
}
const char* LabelOf(const NativeVersion* stamp, UString& kept) {
  kept = stamp != nullptr ? stamp->FormatLabel() : UString();
  return kept.c_str();
}

/// Sizes a list of owned stamps, deleting those that fall off its end.
template <class Stamp>
void Resize(NativeVersioningService& service, const OM::PointerVla<Stamp>& list,
            void (NativeVersioningService::*setCount)(int), int count) {
  for (int i = count; i < list.size(); ++i) OM_delete_object(list[i]);
  (service.*setCount)(count);
}

}  // namespace

// Creation.

void NativeVersioningService::InitCreate(int legacyCode) {
  if (legacyCode == kElevenLegacyCode || (legacyCode & kElevenBit) != 0) {
    SetMajorAlgorithmVersion(kEleven);
    SetMinorAlgorithmVersion(0);
  } else {
    SetMajorAlgorithmVersion(kBeforeEleven);
  }
  SetVersionOptionLength(1);
  SetVersionOptionAt(0, 0);
}

void NativeVersioningService::InitCreateWithLatestVersion() {
  std::int16_t running[3];
  GetRunningRelease(running);
  SetMajorAlgorithmVersion(running[0]);
  SetMinorAlgorithmVersion(running[1]);
  SetReleaseChannel(static_cast<VyrnReleaseChannel>(running[2]));
  SetVersionOptionLength(1);
  SetVersionOptionAt(0, GetRunningReleaseOptions());
}

NativeVersioningService* NativeVersioningServiceFactory::Create(int legacyCode) {
  auto* service = static_cast<NativeVersioningService*>(
      OM::ObjectFactory::CreateObject(NativeVersioningServiceClassId, 1, nullptr));
  service->InitCreate(legacyCode);
  return service;
}

NativeVersioningService* NativeVersioningServiceFactory::CreateWithLatestVersion() {
  auto* service = static_cast<NativeVersioningService*>(
      OM::ObjectFactory::CreateObject(NativeVersioningServiceClassId, 1, nullptr));
  service->InitCreateWithLatestVersion();
  return service;
}

// Accessors.

void NativeVersioningService::SetVersionOptionAt(int index, std::int64_t value) {
  State::SetChecked(this, m_versionOptionAttId, index, GetVersionOptionLength(), value);
}
void NativeVersioningService::SetVersionOptionLength(int length) {
  OM_set_array_length(this, m_versionOptionAttId, length);
}
void NativeVersioningService::SetVyrnUpdateHistoryAt(int index, NativeVersion* stamp) {
  State::SetChecked(this, m_vyrnUpdateHistoryAttId, index, GetVyrnUpdateHistoryCount(), stamp);
}
void NativeVersioningService::SetVyrnUpdateHistoryCount(int count) {
  OM_set_array_length(this, m_vyrnUpdateHistoryAttId, count);
}
void NativeVersioningService::SetVyrnRenewHistoryAt(int index, RenewRecord* record) {
  State::SetChecked(this, m_vyrnRenewHistoryAttId, index, GetVyrnRenewHistoryCount(), record);
}
void NativeVersioningService::SetVyrnRenewHistoryCount(int count) {
  OM_set_array_length(this, m_vyrnRenewHistoryAttId, count);
}

bool NativeVersioningService::HasLastUpdatedVyrnVersions() const {
  return OM::HasOptionalValue(this, m_lastUpdatedVyrnVersionsAttId);
}
bool NativeVersioningService::HasLastUpdatedVersionOption() const {
  return OM::HasOptionalValue(this, m_lastUpdatedVersionOptionAttId);
}
void NativeVersioningService::RemoveLastUpdatedVyrnVersions() {
  OM::RemoveOptionalValue(this, m_lastUpdatedVyrnVersionsAttId);
}
void NativeVersioningService::RemoveLastUpdatedVersionOption() {
  OM::RemoveOptionalValue(this, m_lastUpdatedVersionOptionAttId);
}
std::int16_t NativeVersioningService::GetObsoleteLastUpdatedVyrnVersionAt(int index) const {
  if (index < 0 || index > 1) OM::ThrowIndexOutOfRange(index, 0, 2);
  return static_cast<std::int16_t>(
      OM::GetElement(this, m_lastUpdatedVyrnVersionsAttId, index).AsInteger());
}

// Stamping.

NativeVersion* NativeVersioningService::RunningStamp() const {
  std::int16_t running[3];
  GetRunningRelease(running);
  const std::int64_t options = GetRunningReleaseOptions();
  return NativeVersionFactory::Create(
      running, options != 0 ? std::vector{options} : std::vector<std::int64_t>{});
}

void NativeVersioningService::AddUpdateHistoryWithCurrentVersion() {
  const int count = GetVyrnUpdateHistoryCount();
  if (count == 0 && IsNativeVersionSameAsCurrentVersion()) return;
  NativeVersion* stamp = RunningStamp();
  if (count > 0 && IsSameNativeVersion(GetVyrnUpdateHistoryAt(count - 1), stamp)) {
    OM_delete_object(stamp);
    return;
  }
  SetVyrnUpdateHistoryAt(count, stamp);
}

void NativeVersioningService::AddRenewHistoryWithCurrentVersion() {
  if (IsNativeVersionSameAsCurrentVersion()) return;
  std::int16_t running[3];
  GetRunningRelease(running);
  const std::int64_t options = GetRunningReleaseOptions();
  RenewRecord* record = RenewRecordFactory::Create(
      running, options != 0 ? std::vector{options} : std::vector<std::int64_t>{});
  const int renews = GetVyrnRenewHistoryCount();
  if (renews > 0 && IsSameNativeVersion(GetVyrnRenewHistoryAt(renews - 1), record)) {
    OM_delete_object(record);
    return;
  }
  std::vector<std::int64_t> words;
  for (const std::int64_t word : m_versionOption) {
    if (word != 0) words.push_back(word);
  }
  std::int16_t created[3] = {GetMajorAlgorithmVersion(), GetMinorAlgorithmVersion(),
                             m_releaseChannel};
  record->SetPreRenewVersion(NativeVersionFactory::Create(created, std::move(words)));
  const int updates = GetVyrnUpdateHistoryCount();
  record->SetPreRenewUpdateHistoryCount(updates);
  for (int i = 0; i < updates; ++i) {
    NativeVersion* stamp = GetVyrnUpdateHistoryAt(i);
    SetVyrnUpdateHistoryAt(i, nullptr);
    record->SetPreRenewUpdateHistoryAt(i, stamp);
  }
  SetVyrnRenewHistoryAt(renews, record);
}

void NativeVersioningService::CanRenewObjectVersion(OM::RenewAssistant* assistant,
                                                    OM::RenewableStatus* status) {
  BASE_CLASS::CanRenewObjectVersion(assistant, status);
  ImplementCanRenewObjectVersion(assistant, status);
}

void NativeVersioningService::ImplementCanRenewObjectVersion(OM::RenewAssistant*,
                                                             OM::RenewableStatus* status) {
  if (*status != OM::kNotRenewable) *status = OM::kRenewable;
}

void NativeVersioningService::RenewObjectVersion(OM::RenewAssistant* assistant,
                                                 OM::MethodicObject** renewed) {
  BASE_CLASS::RenewObjectVersion(assistant, renewed);
  ImplementRenewObjectVersion(assistant, renewed);
}

void NativeVersioningService::ImplementRenewObjectVersion(OM::RenewAssistant*,
                                                          OM::MethodicObject**) {
  AddRenewHistoryWithCurrentVersion();
  Resize(*this, m_vyrnUpdateHistory, &NativeVersioningService::SetVyrnUpdateHistoryCount, 0);
  InitCreateWithLatestVersion();
}

// Conversion.

void NativeVersioningService::PartConvert() {
  if (HasLastUpdatedVersionOption()) RemoveLastUpdatedVersionOption();
  if (!HasLastUpdatedVyrnVersions()) return;
  std::int16_t updated[3] = {GetObsoleteLastUpdatedVyrnVersionAt(0),
                             GetObsoleteLastUpdatedVyrnVersionAt(1), kMainChannel};
  if (updated[0] >= 1 && GetMajorAlgorithmVersion() < kEleven) {
    NativeVersion* stamp = NativeVersionFactory::Create(updated, {});
    Resize(*this, m_vyrnUpdateHistory, &NativeVersioningService::SetVyrnUpdateHistoryCount, 2);
    OM_delete_object(GetVyrnUpdateHistoryAt(1));
    SetVyrnUpdateHistoryAt(1, stamp);
  }
  RemoveLastUpdatedVyrnVersions();
}

void NativeVersioningService::ForceMigratePreVyrn11VersionToVyrn11() {
  if (GetMajorAlgorithmVersion() > kBeforeEleven) {
    ERROR_severe(kSourceName, kRefusedMigrationLine, kErrorLegacyMigration,
                 "This function is restricted to provide compatibility for legacy MIGRATE "
                 "functionality. Was it called for a Vyrn11 or newer object version?");
  }
  InitCreate(kElevenBit);
}

namespace {

/// Sizes `to` like `from` and copies each entry into a stamp of its own; an empty entry stays
/// empty, and what the copy drops is deleted.
template <class Stamp, class Factory>
void CopyList(NativeVersioningService& service, const OM::PointerVla<Stamp>& to,
              const OM::PointerVla<Stamp>& from, void (NativeVersioningService::*setCount)(int),
              void (NativeVersioningService::*setAt)(int, Stamp*), Factory make) {
  const int count = from.size();
  Resize(service, to, setCount, count);
  for (int i = 0; i < count; ++i) {
    Stamp* source = from[i];
    Stamp* mine = to[i];
    if (source == nullptr) {
      OM_delete_object(mine);
      (service.*setAt)(i, nullptr);
      continue;
    }
    if (mine == nullptr) mine = make();
    mine->Copy(source);
    (service.*setAt)(i, mine);
  }
}

}  // namespace

void NativeVersioningService::CopyNativeVersioningObject(NativeVersioningService* source) {
  if (source == nullptr) return;
  SetMajorAlgorithmVersion(source->GetMajorAlgorithmVersion());
  SetMinorAlgorithmVersion(source->GetMinorAlgorithmVersion());
  SetReleaseChannel(source->GetReleaseChannel());
  SetVersionOptionLength(source->GetVersionOptionLength());
  for (int i = 0; i < source->GetVersionOptionLength(); ++i) {
    SetVersionOptionAt(i, source->GetVersionOptionAt(i));
  }
  std::int16_t blank[3] = {};
  CopyList(*this, m_vyrnUpdateHistory, source->m_vyrnUpdateHistory,
           &NativeVersioningService::SetVyrnUpdateHistoryCount,
           &NativeVersioningService::SetVyrnUpdateHistoryAt,
           [&] { return NativeVersionFactory::Create(blank, {}); });
  CopyList(*this, m_vyrnRenewHistory, source->m_vyrnRenewHistory,
           &NativeVersioningService::SetVyrnRenewHistoryCount,
           &NativeVersioningService::SetVyrnRenewHistoryAt,
           [&] { return RenewRecordFactory::Create(blank, {}); });
  SetVersioningInPatchOrHotFixEnabled(source->GetVersioningInPatchOrHotFixEnabled());
}

// Questions against the running build.

bool NativeVersioningService::IsNativeVersionSameAsCurrentVersion() const {
  std::int16_t running[3];
  GetRunningRelease(running);
  return GetMajorAlgorithmVersion() == running[0] && GetMinorAlgorithmVersion() == running[1] &&
         CreatedOptions() == GetRunningReleaseOptions() && m_releaseChannel == running[2];
}

bool NativeVersioningService::IsNativeVersionLaterThanCurrentVersion() const {
  if (IsNativeVersionSameAsCurrentVersion()) return false;
  std::int16_t running[3];
  GetRunningRelease(running);
  const std::int16_t major = GetMajorAlgorithmVersion(), minor = GetMinorAlgorithmVersion();
  if (major != running[0]) return major > running[0];
  if (minor == running[1] && running[2] == kMainChannel && m_releaseChannel > kMainChannel) {
    return true;
  }
  if (minor > running[1]) return true;
  const std::int64_t wanted = GetRunningReleaseOptions();
  return minor == running[1] && (CreatedOptions() & wanted) == wanted;
}

bool NativeVersioningService::IsNativeVersionOptionRecognizable() const {
  return (CreatedOptions() & ~GetRecognizedVersionOptions()) == 0;
}

// Release and option predicates.

bool NativeVersioningService::IsRelease(std::int16_t major, std::int16_t minor) const {
  return GetMajorAlgorithmVersion() == major && GetMinorAlgorithmVersion() == minor;
}

bool NativeVersioningService::IsReleaseOrLater(std::int16_t major, std::int16_t minor) const {
  const std::int16_t created = GetMajorAlgorithmVersion();
  if (minor == 0) return created >= major;
  return created > major || (created == major && GetMinorAlgorithmVersion() >= minor);
}

bool NativeVersioningService::HasOption(int bit) const {
  return (CreatedOptions() >> bit & 1) != 0;
}

bool NativeVersioningService::IsVyrn11Version() const { return IsRelease(kEleven, 0); }
bool NativeVersioningService::IsVyrn11OrLaterVersion() const {
  return IsReleaseOrLater(kEleven, 0);
}
bool NativeVersioningService::IsVyrn1101Version() const { return IsRelease(kEleven, 1); }
bool NativeVersioningService::IsVyrn1101OrLaterVersion() const {
  return IsReleaseOrLater(kEleven, 1);
}
bool NativeVersioningService::IsVyrn1102Version() const { return IsRelease(kEleven, 2); }
bool NativeVersioningService::IsVyrn1102OrLaterVersion() const {
  return IsReleaseOrLater(kEleven, 2);
}
bool NativeVersioningService::IsVyrn12Version() const { return IsRelease(kTwelve, 0); }
bool NativeVersioningService::IsVyrn12OrLaterVersion() const {
  return IsReleaseOrLater(kTwelve, 0);
}
bool NativeVersioningService::IsVyrn1201Version() const { return IsRelease(kTwelve, 1); }
bool NativeVersioningService::IsVyrn1201OrLaterVersion() const {
  return IsReleaseOrLater(kTwelve, 1);
}
bool NativeVersioningService::IsVyrn1202Version() const { return IsRelease(kTwelve, 2); }
bool NativeVersioningService::IsVyrn1202OrLaterVersion() const {
  return IsReleaseOrLater(kTwelve, 2);
}
bool NativeVersioningService::IsVyrn1847Version() const { return IsRelease(1847, 0); }
bool NativeVersioningService::IsVyrn1847OrLaterVersion() const { return IsReleaseOrLater(1847, 0); }
bool NativeVersioningService::IsVyrn1851OrLaterVersion() const { return IsReleaseOrLater(1847, 1); }
bool NativeVersioningService::IsVyrn1859OrLaterVersion() const { return IsReleaseOrLater(1847, 2); }
bool NativeVersioningService::IsVyrn1867OrLaterVersion() const { return IsReleaseOrLater(1847, 3); }
bool NativeVersioningService::IsVyrn1872Version() const { return IsRelease(1872, 0); }
bool NativeVersioningService::IsVyrn1872OrLaterVersion() const { return IsReleaseOrLater(1872, 0); }
bool NativeVersioningService::IsVyrn1876OrLaterVersion() const { return IsReleaseOrLater(1872, 1); }
bool NativeVersioningService::IsVyrn1899Version() const { return IsRelease(1899, 0); }
bool NativeVersioningService::IsVyrn1899OrLaterVersion() const { return IsReleaseOrLater(1899, 0); }
bool NativeVersioningService::IsVyrn1903OrLaterVersion() const { return IsReleaseOrLater(1899, 1); }
bool NativeVersioningService::IsVyrn1907OrLaterVersion() const { return IsReleaseOrLater(1899, 2); }
bool NativeVersioningService::IsVyrn1915OrLaterVersion() const { return IsReleaseOrLater(1899, 3); }
bool NativeVersioningService::IsVyrn1926Version() const { return IsRelease(1926, 0); }
bool NativeVersioningService::IsVyrn1926OrLaterVersion() const { return IsReleaseOrLater(1926, 0); }
bool NativeVersioningService::IsVyrn1930OrLaterVersion() const { return IsReleaseOrLater(1926, 1); }
bool NativeVersioningService::IsVyrn1953Version() const { return IsRelease(1953, 0); }
bool NativeVersioningService::IsVyrn1953OrLaterVersion() const { return IsReleaseOrLater(1953, 0); }
bool NativeVersioningService::IsVyrn1957OrLaterVersion() const { return IsReleaseOrLater(1953, 1); }
bool NativeVersioningService::IsVyrn1965OrLaterVersion() const { return IsReleaseOrLater(1953, 2); }
bool NativeVersioningService::IsVyrn1969OrLaterVersion() const { return IsReleaseOrLater(1953, 3); }
bool NativeVersioningService::IsVyrn1980Version() const { return IsRelease(1980, 0); }
bool NativeVersioningService::IsVyrn1980OrLaterVersion() const { return IsReleaseOrLater(1980, 0); }
bool NativeVersioningService::IsVyrn1984OrLaterVersion() const { return IsReleaseOrLater(1980, 1); }
bool NativeVersioningService::IsVyrn1988OrLaterVersion() const { return IsReleaseOrLater(1980, 2); }
bool NativeVersioningService::IsVyrn2007Version() const { return IsRelease(2007, 0); }
bool NativeVersioningService::IsVyrn2007OrLaterVersion() const { return IsReleaseOrLater(2007, 0); }
bool NativeVersioningService::IsVyrn2206Version() const { return IsRelease(2206, 0); }
bool NativeVersioningService::IsVyrn2206OrLaterVersion() const { return IsReleaseOrLater(2206, 0); }
bool NativeVersioningService::IsVyrn1953Series() const {
  return GetMajorAlgorithmVersion() == 1953;
}
bool NativeVersioningService::IsOptionSetForVyrn11MP0KorvathHF3() const {
  return IsVyrn11Version() && HasOption(kOptionVyrn11MP0KorvathHF3);
}
bool NativeVersioningService::IsOptionSetForVyrn1101KorvathHF2() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101KorvathHF2);
}
bool NativeVersioningService::IsOptionSetForVyrn1101MP3() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101MP3);
}
bool NativeVersioningService::IsOptionSetForVyrn1101YRTHF2() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101YRTHF2);
}
bool NativeVersioningService::IsOptionSetForVyrn1101MP6() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101MP6);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP1() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP1);
}
bool NativeVersioningService::IsOptionSetForVyrn1101KorvathHF5Delta() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101KorvathHF5Delta);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP2() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP2);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP1KorvathHF1() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP1KorvathHF1);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP1YRTHF1() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP1YRTHF1);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP4() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP4);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP7() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP7);
}
bool NativeVersioningService::IsOptionSetForVyrn1101MP8() const {
  return IsVyrn1101Version() && HasOption(kOptionVyrn1101MP8);
}
bool NativeVersioningService::IsOptionSetForVyrn1201MP1() const {
  return IsVyrn1201Version() && HasOption(kOptionVyrn1201MP1);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP8() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP8);
}
bool NativeVersioningService::IsOptionSetForVyrn1201MP3() const {
  return IsVyrn1201Version() && HasOption(kOptionVyrn1201MP3);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP2() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP2);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP3() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP3);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP12() const {
  return IsVyrn1102Version() && HasOption(kOptionVyrn1102MP12);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP1RZHF1() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP1RZHF1);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP5() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP5);
}
bool NativeVersioningService::IsOptionSetForVyrn1102MP8SelmarHF1() const {
  return IsOptionSetForVyrn1102MP8() && HasOption(kOptionVyrn1102MP8SelmarHF1);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP7() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP7);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP9() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP9);
}
bool NativeVersioningService::IsOptionSetForVyrn1202MP13() const {
  return IsVyrn1202Version() && HasOption(kOptionVyrn1202MP13);
}
bool NativeVersioningService::IsOptionSetForVyrn1946B3700() const {
  return GetMajorAlgorithmVersion() == 1926 && HasOption(kOptionVyrn1946B3700);
}
bool NativeVersioningService::IsOptionSetForVyrn1965TavorinHF4() const {
  return IsVyrn1965OrLaterVersion() && HasOption(kOptionVyrn1965TavorinHF4);
}

// Update predicates.

std::vector<NativeVersion*> NativeVersioningService::UpdateStamps() const {
  std::vector<NativeVersion*> stamps;
  for (NativeVersion* stamp : m_vyrnUpdateHistory) {
    if (stamp != nullptr) stamps.push_back(stamp);
  }
  return stamps;
}

bool NativeVersioningService::WasUpdatedIn(std::int16_t major, std::int16_t minor, bool onlyLast,
                                           bool created) const {
  const int count = GetVyrnUpdateHistoryCount();
  if (count == 0) return created;
  if (onlyLast) {
    const NativeVersion* last = GetVyrnUpdateHistoryAt(count - 1);
    return last != nullptr && Is(*last, major, minor);
  }
  const std::vector<NativeVersion*> stamps = UpdateStamps();
  return std::any_of(stamps.begin(), stamps.end(),
                     [&](const NativeVersion* stamp) { return Is(*stamp, major, minor); }) ||
         created;
}

bool NativeVersioningService::WasUpdatedInVyrn11(bool onlyLast) const {
  return WasUpdatedIn(kEleven, 0, onlyLast, IsVyrn11Version());
}
bool NativeVersioningService::WasUpdatedInVyrn1101(bool onlyLast) const {
  return WasUpdatedIn(kEleven, 1, onlyLast, IsVyrn1101Version());
}
bool NativeVersioningService::WasUpdatedInVyrn1102(bool onlyLast) const {
  return WasUpdatedIn(kEleven, 2, onlyLast, IsVyrn1102Version());
}
bool NativeVersioningService::WasUpdatedInVyrn12(bool onlyLast) const {
  return WasUpdatedIn(kTwelve, 0, onlyLast, IsVyrn12Version());
}
bool NativeVersioningService::WasUpdatedInVyrn1201(bool onlyLast) const {
  return WasUpdatedIn(kTwelve, 1, onlyLast, IsVyrn1201Version());
}
bool NativeVersioningService::WasUpdatedInVyrn1202(bool onlyLast) const {
  return WasUpdatedIn(kTwelve, 2, onlyLast, IsVyrn1202Version());
}

bool NativeVersioningService::WasUpdatedInVyrn1847OrLater() const {
  const std::vector<NativeVersion*> stamps = UpdateStamps();
  return std::any_of(stamps.begin(), stamps.end(),
                     [](const NativeVersion* stamp) { return Major(*stamp) >= 1847; }) ||
         IsVyrn1847OrLaterVersion();
}

namespace {

bool AnyOfMajor(const std::vector<NativeVersion*>& stamps, std::int16_t major) {
  return std::any_of(stamps.begin(), stamps.end(),
                     [&](const NativeVersion* stamp) { return Major(*stamp) == major; });
}

}  // namespace

bool NativeVersioningService::WasUpdatedInVyrn1847Series() const {
  return AnyOfMajor(UpdateStamps(), 1847) || GetMajorAlgorithmVersion() == 1847;
}
bool NativeVersioningService::WasUpdatedInVyrn1872Series() const {
  return AnyOfMajor(UpdateStamps(), 1872) || GetMajorAlgorithmVersion() == 1872;
}
bool NativeVersioningService::WasUpdatedInVyrn1899Series() const {
  return AnyOfMajor(UpdateStamps(), 1899) || GetMajorAlgorithmVersion() == 1899;
}
bool NativeVersioningService::WasUpdatedInVyrn1926Series() const {
  return AnyOfMajor(UpdateStamps(), 1926) || GetMajorAlgorithmVersion() == 1926;
}

bool NativeVersioningService::WasUpdatedInVyrn1101BaseVersion(bool onlyLast) const {
  const bool created = IsVyrn1101Version() && (CreatedOptions() & k1101Packs) == 0;
  const int count = GetVyrnUpdateHistoryCount();
  if (count == 0) return created;
  if (onlyLast) {
    const NativeVersion* last = GetVyrnUpdateHistoryAt(count - 1);
    return last != nullptr && Is(*last, kEleven, 1) && (OptionsOf(*last) & k1101Packs) == 0;
  }
  const std::vector<NativeVersion*> stamps = UpdateStamps();
  return std::any_of(stamps.begin(), stamps.end(),
                     [](const NativeVersion* stamp) {
                       return Is(*stamp, kEleven, 1) && (OptionsOf(*stamp) & k1101Packs) == 0;
                     }) ||
         created;
}

bool NativeVersioningService::WasUpdatedInVyrn1201BaseVersion() const {
  const std::vector<NativeVersion*> stamps = UpdateStamps();
  return std::any_of(stamps.begin(), stamps.end(),
                     [](const NativeVersion* stamp) {
                       return Is(*stamp, kTwelve, 1) && (OptionsOf(*stamp) & k1201Packs) == 0;
                     }) ||
         (IsVyrn1201Version() && (CreatedOptions() & k1201Packs) == 0);
}

bool NativeVersioningService::WasUpdatedInVyrn1201MPs() const {
  const std::vector<NativeVersion*> stamps = UpdateStamps();
  return std::any_of(stamps.begin(), stamps.end(),
                     [](const NativeVersion* stamp) {
                       return Is(*stamp, kTwelve, 1) && (OptionsOf(*stamp) & k1201Packs) != 0;
                     }) ||
         IsOptionSetForVyrn1201MP1() || IsOptionSetForVyrn1201MP3();
}

bool NativeVersioningService::WasUpdatedInVersionNewerThanVersionCreated(bool withOptions) const {
  const std::int16_t major = GetMajorAlgorithmVersion(), minor = GetMinorAlgorithmVersion();
  for (const NativeVersion* stamp : UpdateStamps()) {
    if (Major(*stamp) > major && Major(*stamp) > kBeforeEleven) return true;
    if (Major(*stamp) == major && Minor(*stamp) > minor) return true;
    if (Major(*stamp) == major && Minor(*stamp) == minor && m_releaseChannel == kMainChannel &&
        stamp->GetReleaseChannel() > kMainChannel) {
      return true;
    }
    if (withOptions && OptionsOf(*stamp) > CreatedOptions()) return true;
  }
  return false;
}

bool NativeVersioningService::WasUpdatedInVersionOlderThanVersionCreated(bool withOptions) const {
  const std::int16_t major = GetMajorAlgorithmVersion(), minor = GetMinorAlgorithmVersion();
  // An update of the same release in another channel is no older one.
  for (const NativeVersion* stamp : UpdateStamps()) {
    if (Major(*stamp) < major && major > kBeforeEleven) return true;
    if (Major(*stamp) == major && Minor(*stamp) < minor) return true;
    if (withOptions && OptionsOf(*stamp) < CreatedOptions()) return true;
  }
  return false;
}

// The history as text.

void NativeVersioningService::GetObjectInceptionAndEvolutionHistory(
    std::vector<UString>& lines) const {
  const UString created =
      FormatReleaseLabel(GetMajorAlgorithmVersion(), GetMinorAlgorithmVersion(), m_releaseChannel,
                         GetVersionOptionLength() > 0 ? CreatedOptions() : 0);
  lines.push_back(Format(GetVyrnRenewHistoryCount() > 0 ? "Current: %s (renewed)" : "Current: %s",
                         created.c_str()));
  UString first, second;
  for (const RenewRecord* record : m_vyrnRenewHistory) {
    if (record == nullptr) continue;
    for (const NativeVersion* stamp : record->GetPreRenewUpdateHistoryRange()) {
      if (stamp != nullptr)
        lines.push_back(Format("Updated (pre-renew): %s", LabelOf(stamp, first)));
    }
    lines.push_back(Format("Renewed: %s, Was: %s", LabelOf(record, first),
                           LabelOf(record->GetPreRenewVersion(), second)));
  }
  for (const NativeVersion* stamp : UpdateStamps()) {
    lines.push_back(Format("Updated: %s", LabelOf(stamp, first)));
  }
}

}  // namespace Zanth::System
