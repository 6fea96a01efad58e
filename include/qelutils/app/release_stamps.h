// Release stamps: the release of the application in which a persistent object was created,
// updated or renewed. A release is a pair of signed 16-bit codes, major and minor, with a release
// channel and words of option bits that mark maintenance packs and hot fixes built on it.
//
//   std::int16_t version[3];
//   Zanth::System::GetRunningRelease(version);
//   NativeVersion* stamp = NativeVersionFactory::Create(version, {});
//   Zanth::UString label = Zanth::System::FormatReleaseLabel(2206, 0, 0, 0);  // "Vyrn 2206 (Main)"
//
// Stamps are sub-objects that the object manager creates and deletes with the object that lists
// them. Only the first option word is ever read; a stamp without one counts as word 0 for its
// label. Setters record the stamp for undo first. Everything here belongs to the thread that works
// with the object manager.
#pragma once

#include <cstdint>
#include <vector>

#include "korv/om/attributes.h"
#include "korv/om/object.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::System {

enum VyrnReleaseChannel : std::int16_t {
  kMainChannel = 0,
  kDeferredChannel = 1,
  kBetaChannel = 2,
  kEvaluationChannel = 4,
  kHotfixChannel = 8,
};

/// The option bits that this release knows.
QELUTILS_API std::int64_t GetRecognizedVersionOptions();
/// Major, minor and channel of the running build. The channel is that of the platform's version
/// information, asked once.
QELUTILS_API void GetRunningRelease(std::int16_t version[3]);
/// The option bits of the running build.
QELUTILS_API std::int64_t GetRunningReleaseOptions();
/// " (Main)", " (Deferred)", " (Beta)", " (Evaluation)", " (Hotfix)", or the empty text.
QELUTILS_API const char* ReleaseChannelSuffix(std::int16_t channel);
/// The label of a release, such as "Vyrn 11.0.2 MP7", "Pre Vyrn 11.0" or "Vyrn 1965 (Beta)".
QELUTILS_API UString FormatReleaseLabel(std::int16_t major, std::int16_t minor,
                                        std::int16_t channel, std::int64_t options);

QELUTILS_API extern int NativeVersionClassId;
QELUTILS_API extern int RenewRecordClassId;

/// One release.
class QELUTILS_API NativeVersion : public OM::SubObject {
  KORV_OM_CLASS(NativeVersion, OM::SubObject);

 public:
  static inline OM::AttributeId m_versionOptionAttId, m_versionsAttId, m_releaseChannelAttId;

  /// Takes over major, minor, channel and option words; no source changes nothing.
  virtual void Copy(NativeVersion* source);

  /// Index 0 is the major code, 1 the minor; any other raises the object manager's index error.
  std::int16_t GetVyrnVersionAt(int index) const;
  void SetVyrnVersionAt(int index, std::int16_t value);
  /// Raises the array's index error beyond the count.
  std::int64_t GetVyrnVersionOptionAt(int index) const;
  /// At the count it appends; beyond it raises.
  void SetVyrnVersionOptionAt(int index, std::int64_t value);
  void SetVyrnVersionOptionLength(int length);
  int GetVyrnVersionOptionLength() const { return m_versionOption.size(); }
  const OM::Vla<std::int64_t>& GetVersionOptionRange() const { return m_versionOption; }
  std::int16_t GetReleaseChannel() const { return m_releaseChannel; }
  void SetReleaseChannel(std::int16_t channel) { Write(m_releaseChannel, channel); }

  /// The label of the stamp, from its first option word or 0.
  UString FormatLabel() const;

 protected:
  friend struct NativeVersionFactory;
  friend struct RenewRecordFactory;
  /// Major, minor and channel, and the option words in order.
  void InitCreate(std::int16_t version[3], std::vector<std::int64_t> options);

 private:
  friend struct VersioningSchema;
  OM::Vla<std::int64_t> m_versionOption;
  std::int16_t m_versions[2] = {};
  std::int16_t m_releaseChannel = kMainChannel;
};

/// One renew: its own stamp is the release of the renew, and it keeps the stamps that the object
/// had before.
class QELUTILS_API RenewRecord : public NativeVersion {
  KORV_OM_CLASS(RenewRecord, NativeVersion);

 public:
  static inline OM::AttributeId m_preRenewVersionAttId, m_preRenewUpdateHistoryAttId;

  /// From another renew record only: its stamp and copies of its pre-renew stamps. An empty
  /// entry of its history gives an empty entry here.
  void Copy(NativeVersion* source) override;

  NativeVersion* GetPreRenewVersion() const { return m_preRenewVersion; }
  void SetPreRenewVersion(NativeVersion* version);
  /// Oldest first; an entry may be empty.
  NativeVersion* GetPreRenewUpdateHistoryAt(int index) const;
  int GetPreRenewUpdateHistoryCount() const { return m_preRenewUpdateHistory.size(); }
  const OM::PointerVla<NativeVersion>& GetPreRenewUpdateHistoryRange() const {
    return m_preRenewUpdateHistory;
  }
  /// At the count it appends; beyond it raises.
  void SetPreRenewUpdateHistoryAt(int index, NativeVersion* version);
  void SetPreRenewUpdateHistoryCount(int count);

 private:
  friend struct VersioningSchema;
  OM::Ref<NativeVersion> m_preRenewVersion;
  OM::PointerVla<NativeVersion> m_preRenewUpdateHistory;
};

struct QELUTILS_API NativeVersionFactory {
  static NativeVersion* Create(std::int16_t version[3], std::vector<std::int64_t> options);
};

struct QELUTILS_API RenewRecordFactory {
  static RenewRecord* Create(std::int16_t version[3], std::vector<std::int64_t> options);
};

/// False when either is missing; else whether release, channel and every option word agree.
QELUTILS_API bool IsSameNativeVersion(const NativeVersion* a, const NativeVersion* b);

}  // namespace Zanth::System
