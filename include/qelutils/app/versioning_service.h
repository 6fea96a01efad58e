// The release history of a persistent object: the release in which it was created, the later
// releases in which it was updated, and its renews, each a stamp of release_stamps.h.
//
//   NativeVersioningService* history = NativeVersioningServiceFactory::CreateWithLatestVersion();
//   ...
//   history->AddUpdateHistoryWithCurrentVersion();  // when the object changes in a later build
//   std::vector<Zanth::UString> lines;
//   history->GetObjectInceptionAndEvolutionHistory(lines);  // "Current: Vyrn 2206 (Main)", ...
//
// The service is a sub-object, stored, undone and deleted with the object that owns it, together
// with its stamps. Questions read the created stamp's first option word, and raise the object
// manager's index error when there is none. Everything here belongs to the thread that works with
// the object manager.
#pragma once

#include <vector>

#include "qelutils/app/release_stamps.h"

namespace Zanth::System {

inline constexpr int kErrorLegacyMigration = 690034;

/// Its meaning lies with the callers; the service only stores it.
enum BackwardCompatibilityRiskLevel : std::int16_t {};

QELUTILS_API extern int NativeVersioningServiceClassId;

class QELUTILS_API NativeVersioningService : public OM::SubObject {
  KORV_OM_CLASS(NativeVersioningService, OM::SubObject);

 public:
  static inline OM::AttributeId m_versionOptionAttId, m_vyrnUpdateHistoryAttId,
      m_vyrnRenewHistoryAttId, om_opt_att_valuesAttId, m_majorAlgorithmVersionAttId,
      m_minorAlgorithmVersionAttId, m_backwardCompatibilityRiskAttId, m_releaseChannelAttId,
      m_enableVersioningInPatchOrHotFixAttId, m_lastUpdatedVyrnVersionsAttId,
      m_lastUpdatedVersionOptionAttId;

  /// Appends a stamp of the running build, unless it would repeat the last one or the object was
  /// made in this build and never updated.
  virtual void AddUpdateHistoryWithCurrentVersion();
  /// Records a renew in the running build, and moves the update stamps into it.
  virtual void AddRenewHistoryWithCurrentVersion();
  /// Converts the legacy last-updated release of an old part file into the update history.
  virtual void PartConvert();
  /// Only for objects from before 11.0: they become (1100, 0). Raises kErrorLegacyMigration for
  /// any other.
  virtual void ForceMigratePreVyrn11VersionToVyrn11();
  virtual bool WasUpdatedInVersionOlderThanVersionCreated(bool withOptions) const;
  virtual bool WasUpdatedInVersionNewerThanVersionCreated(bool withOptions) const;

  /// The base's answer, and renewable unless it refused.
  void CanRenewObjectVersion(OM::RenewAssistant* assistant, OM::RenewableStatus* status) override;
  /// The base's renew, then the service's own.
  void RenewObjectVersion(OM::RenewAssistant* assistant, OM::MethodicObject** renewed) override;
  /// What the service adds to the base's answer.
  void ImplementCanRenewObjectVersion(OM::RenewAssistant* assistant, OM::RenewableStatus* status);
  /// Records the renew, empties the update history and stamps the object with the running build.
  void ImplementRenewObjectVersion(OM::RenewAssistant* assistant, OM::MethodicObject** renewed);

  /// Copies the stamps and histories, but not the compatibility risk.
  void CopyNativeVersioningObject(NativeVersioningService* source);

  void EnableVersioningInPatchOrHotFix() { SetVersioningInPatchOrHotFixEnabled(true); }
  bool GetVersioningInPatchOrHotFixEnabled() const { return m_enableVersioningInPatchOrHotFix; }
  void SetVersioningInPatchOrHotFixEnabled(bool enabled) {
    Write(m_enableVersioningInPatchOrHotFix, enabled);
  }

  bool IsNativeVersionSameAsCurrentVersion() const;
  /// Also true when only the channel differs.
  bool IsNativeVersionLaterThanCurrentVersion() const;
  bool IsNativeVersionOptionRecognizable() const;

  // Of the created stamp: the release, or that release or a later one.
  bool IsVyrn11Version() const;
  bool IsVyrn11OrLaterVersion() const;
  bool IsVyrn1101Version() const;
  bool IsVyrn1101OrLaterVersion() const;
  bool IsVyrn1102Version() const;
  bool IsVyrn1102OrLaterVersion() const;
  bool IsVyrn12Version() const;
  bool IsVyrn12OrLaterVersion() const;
  bool IsVyrn1201Version() const;
  bool IsVyrn1201OrLaterVersion() const;
  bool IsVyrn1202Version() const;
  bool IsVyrn1202OrLaterVersion() const;
  bool IsVyrn1847Version() const;
  bool IsVyrn1847OrLaterVersion() const;
  bool IsVyrn1851OrLaterVersion() const;
  bool IsVyrn1859OrLaterVersion() const;
  bool IsVyrn1867OrLaterVersion() const;
  bool IsVyrn1872Version() const;
  bool IsVyrn1872OrLaterVersion() const;
  bool IsVyrn1876OrLaterVersion() const;
  bool IsVyrn1899Version() const;
  bool IsVyrn1899OrLaterVersion() const;
  bool IsVyrn1903OrLaterVersion() const;
  bool IsVyrn1907OrLaterVersion() const;
  bool IsVyrn1915OrLaterVersion() const;
  bool IsVyrn1926Version() const;
  bool IsVyrn1926OrLaterVersion() const;
  bool IsVyrn1930OrLaterVersion() const;
  bool IsVyrn1953Version() const;
  bool IsVyrn1953OrLaterVersion() const;
  bool IsVyrn1957OrLaterVersion() const;
  bool IsVyrn1965OrLaterVersion() const;
  bool IsVyrn1969OrLaterVersion() const;
  bool IsVyrn1980Version() const;
  bool IsVyrn1980OrLaterVersion() const;
  bool IsVyrn1984OrLaterVersion() const;
  bool IsVyrn1988OrLaterVersion() const;
  bool IsVyrn2007Version() const;
  bool IsVyrn2007OrLaterVersion() const;
  bool IsVyrn2206Version() const;
  bool IsVyrn2206OrLaterVersion() const;
  bool IsVyrn1953Series() const;
  bool IsOptionSetForVyrn11MP0KorvathHF3() const;
  bool IsOptionSetForVyrn1101KorvathHF2() const;
  bool IsOptionSetForVyrn1101MP3() const;
  bool IsOptionSetForVyrn1101YRTHF2() const;
  bool IsOptionSetForVyrn1101MP6() const;
  bool IsOptionSetForVyrn1102MP1() const;
  bool IsOptionSetForVyrn1101KorvathHF5Delta() const;
  bool IsOptionSetForVyrn1102MP2() const;
  bool IsOptionSetForVyrn1102MP1KorvathHF1() const;
  bool IsOptionSetForVyrn1102MP1YRTHF1() const;
  bool IsOptionSetForVyrn1102MP4() const;
  bool IsOptionSetForVyrn1102MP7() const;
  bool IsOptionSetForVyrn1101MP8() const;
  bool IsOptionSetForVyrn1201MP1() const;
  bool IsOptionSetForVyrn1102MP8() const;
  bool IsOptionSetForVyrn1201MP3() const;
  bool IsOptionSetForVyrn1202MP2() const;
  bool IsOptionSetForVyrn1202MP3() const;
  bool IsOptionSetForVyrn1102MP12() const;
  bool IsOptionSetForVyrn1202MP1RZHF1() const;
  bool IsOptionSetForVyrn1202MP5() const;
  bool IsOptionSetForVyrn1102MP8SelmarHF1() const;
  bool IsOptionSetForVyrn1202MP7() const;
  bool IsOptionSetForVyrn1202MP9() const;
  bool IsOptionSetForVyrn1202MP13() const;
  bool IsOptionSetForVyrn1946B3700() const;
  bool IsOptionSetForVyrn1965TavorinHF4() const;

  // Whether an update, or failing any the creation, happened in the release.
  bool WasUpdatedInVyrn11(bool onlyLast) const;
  bool WasUpdatedInVyrn1101(bool onlyLast) const;
  bool WasUpdatedInVyrn1102(bool onlyLast) const;
  bool WasUpdatedInVyrn12(bool onlyLast) const;
  bool WasUpdatedInVyrn1201(bool onlyLast) const;
  bool WasUpdatedInVyrn1202(bool onlyLast) const;
  bool WasUpdatedInVyrn1847OrLater() const;
  bool WasUpdatedInVyrn1847Series() const;
  bool WasUpdatedInVyrn1872Series() const;
  bool WasUpdatedInVyrn1899Series() const;
  bool WasUpdatedInVyrn1926Series() const;
  /// 11.0.1 and 12.0.1 without their maintenance packs and fixes, and 12.0.1 with them.
  bool WasUpdatedInVyrn1101BaseVersion(bool onlyLast) const;
  bool WasUpdatedInVyrn1201BaseVersion() const;
  bool WasUpdatedInVyrn1201MPs() const;

  /// Appends "Current: ...", then for each renew its moved updates and "Renewed: ..., Was: ...",
  /// then "Updated: ..." for each update.
  void GetObjectInceptionAndEvolutionHistory(std::vector<UString>& lines) const;

  std::int16_t GetMajorAlgorithmVersion() const { return m_majorAlgorithmVersion; }
  void SetMajorAlgorithmVersion(std::int16_t major) { Write(m_majorAlgorithmVersion, major); }
  std::int16_t GetMinorAlgorithmVersion() const { return m_minorAlgorithmVersion; }
  void SetMinorAlgorithmVersion(std::int16_t minor) { Write(m_minorAlgorithmVersion, minor); }
  VyrnReleaseChannel GetReleaseChannel() const {
    return static_cast<VyrnReleaseChannel>(m_releaseChannel);
  }
  void SetReleaseChannel(VyrnReleaseChannel channel) {
    Write(m_releaseChannel, static_cast<std::int16_t>(channel));
  }
  BackwardCompatibilityRiskLevel GetBackwardCompatibilityRisk() const {
    return static_cast<BackwardCompatibilityRiskLevel>(m_backwardCompatibilityRisk);
  }
  void SetBackwardCompatibilityRisk(BackwardCompatibilityRiskLevel risk) {
    Write(m_backwardCompatibilityRisk, static_cast<std::int16_t>(risk));
  }

  std::int64_t GetVersionOptionAt(int index) const { return m_versionOption[index]; }
  /// At the count it appends; beyond it raises.
  void SetVersionOptionAt(int index, std::int64_t value);
  int GetVersionOptionLength() const { return m_versionOption.size(); }
  void SetVersionOptionLength(int length);
  const OM::Vla<std::int64_t>& GetVersionOptionRange() const { return m_versionOption; }

  NativeVersion* GetVyrnUpdateHistoryAt(int index) const { return m_vyrnUpdateHistory[index]; }
  int GetVyrnUpdateHistoryCount() const { return m_vyrnUpdateHistory.size(); }
  const OM::PointerVla<NativeVersion>& GetVyrnUpdateHistoryRange() const {
    return m_vyrnUpdateHistory;
  }
  void SetVyrnUpdateHistoryAt(int index, NativeVersion* stamp);
  void SetVyrnUpdateHistoryCount(int count);
  RenewRecord* GetVyrnRenewHistoryAt(int index) const { return m_vyrnRenewHistory[index]; }
  int GetVyrnRenewHistoryCount() const { return m_vyrnRenewHistory.size(); }
  const OM::PointerVla<RenewRecord>& GetVyrnRenewHistoryRange() const { return m_vyrnRenewHistory; }
  void SetVyrnRenewHistoryAt(int index, RenewRecord* record);
  void SetVyrnRenewHistoryCount(int count);

  OM::OptAttValue* GetOptionalAttributes() const { return om_opt_att_values; }
  bool HasLastUpdatedVyrnVersions() const;
  bool HasLastUpdatedVersionOption() const;
  void RemoveLastUpdatedVyrnVersions();
  void RemoveLastUpdatedVersionOption();
  /// 0 the major, 1 the minor code; any other index raises the object manager's index error.
  std::int16_t GetObsoleteLastUpdatedVyrnVersionAt(int index) const;

 protected:
  friend struct NativeVersioningServiceFactory;
  /// 11000, or a code with bit 20, gives (1100, 0); any other the releases before 11.0.
  void InitCreate(int legacyCode);
  void InitCreateWithLatestVersion();

 private:
  friend struct VersioningSchema;
  bool IsRelease(std::int16_t major, std::int16_t minor) const;
  bool IsReleaseOrLater(std::int16_t major, std::int16_t minor) const;
  bool HasOption(int bit) const;
  std::int64_t CreatedOptions() const { return GetVersionOptionAt(0); }
  bool WasUpdatedIn(std::int16_t major, std::int16_t minor, bool onlyLast, bool created) const;
  std::vector<NativeVersion*> UpdateStamps() const;
  NativeVersion* RunningStamp() const;

  OM::Vla<std::int64_t> m_versionOption;
  OM::PointerVla<NativeVersion> m_vyrnUpdateHistory;
  OM::PointerVla<RenewRecord> m_vyrnRenewHistory;
  OM::Ref<OM::OptAttValue> om_opt_att_values;
  std::int16_t m_majorAlgorithmVersion = 0;
  std::int16_t m_minorAlgorithmVersion = 0;
  std::int16_t m_backwardCompatibilityRisk = 0;
  std::int16_t m_releaseChannel = kMainChannel;
  bool m_enableVersioningInPatchOrHotFix = false;
};

struct QELUTILS_API NativeVersioningServiceFactory {
  static NativeVersioningService* Create(int legacyCode);
  /// Stamped with the running build.
  static NativeVersioningService* CreateWithLatestVersion();
};

}  // namespace Zanth::System
