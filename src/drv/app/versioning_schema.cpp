// The object-manager classes of release stamps and of the versioning service. Stamps are
// sub-objects, owned through the references of the object that lists them.
#include "korv/om/registration.h"
#include "qelutils/app/versioning_service.h"

namespace Zanth::System {

struct VersioningSchema {
  static constexpr const char* kSchema = "Zanth::System::NativeVersioningService";
  static constexpr std::uint32_t kPersistent = 512;
  static constexpr const char* kObjectInput = "Zanth::BaseTypes::IsObjectInputType";
  static constexpr const char* kMinorityObjectInput = "Zanth::BaseTypes::IsMinorityObjectInputType";
  /// Stored, though the application's schema gives it no number.
  static constexpr std::uint32_t kUnnumbered = 0;
};

using OM::Attribute;
using S = VersioningSchema;

const OM::ClassRegistrant NativeVersion::kRegistrant = OM::Register<NativeVersion>({
    .name = "Zanth::System::NativeVersion",
    .parent = "Zanth::OM::SubObject",
    .number = 200,
    .flags = S::kPersistent,
    .schema = S::kSchema,
    .attributes =
        {
            Attribute<&NativeVersion::m_versionOption>("m_versionOption", 202, m_versionOptionAttId,
                                                       OM::kVariableLength),
            Attribute<&NativeVersion::m_versions>("m_versions", 201, m_versionsAttId),
            Attribute<&NativeVersion::m_releaseChannel>("m_releaseChannel", 203,
                                                        m_releaseChannelAttId),
        },
});

const OM::ClassRegistrant RenewRecord::kRegistrant = OM::Register<RenewRecord>({
    .name = "Zanth::System::RenewRecord",
    .parent = "Zanth::System::NativeVersion",
    .number = 300,
    .flags = S::kPersistent,
    .schema = S::kSchema,
    .attributes =
        {
            Attribute<&RenewRecord::m_preRenewVersion>("m_preRenewVersion", 301,
                                                       m_preRenewVersionAttId, OM::kOwned,
                                                       "Zanth::System::NativeVersion"),
            Attribute<&RenewRecord::m_preRenewUpdateHistory>(
                "m_preRenewUpdateHistory", 302, m_preRenewUpdateHistoryAttId,
                OM::kOwned | OM::kVariableLength, "Zanth::System::NativeVersion"),
        },
});

const OM::ClassRegistrant
    NativeVersioningService::kRegistrant =
        OM::Register<NativeVersioningService>(
            {
                .name = "Zanth::System::NativeVersioningService",
                .parent = "Zanth::OM::SubObject",
                .number = 100,
                .flags = S::kPersistent,
                .schema = S::kSchema,
                .properties = {S::kMinorityObjectInput},
                .attributes =
                    {
                        Attribute<&NativeVersioningService::m_versionOption>(
                            "m_versionOption", 103, m_versionOptionAttId, OM::kVariableLength)
                            .With({S::kObjectInput}),
                        Attribute<&NativeVersioningService::m_vyrnUpdateHistory>(
                            "m_vyrnUpdateHistory", 106, m_vyrnUpdateHistoryAttId,
                            OM::kOwned | OM::kVariableLength, "Zanth::System::NativeVersion"),
                        Attribute<&NativeVersioningService::m_vyrnRenewHistory>(
                            "m_vyrnRenewHistory", 107, m_vyrnRenewHistoryAttId,
                            OM::kOwned | OM::kVariableLength, "Zanth::System::RenewRecord"),
                        Attribute<&NativeVersioningService::om_opt_att_values>(
                            "om_opt_att_values", 100, om_opt_att_valuesAttId, OM::kOwned),
                        Attribute<&NativeVersioningService::m_majorAlgorithmVersion>(
                            "m_majorAlgorithmVersion", 101, m_majorAlgorithmVersionAttId)
                            .With({S::kObjectInput}),
                        Attribute<&NativeVersioningService::m_minorAlgorithmVersion>(
                            "m_minorAlgorithmVersion", 102, m_minorAlgorithmVersionAttId)
                            .With({S::kObjectInput}),
                        Attribute<&NativeVersioningService::m_backwardCompatibilityRisk>(
                            "m_backwardCompatibilityRisk", 108, m_backwardCompatibilityRiskAttId),
                        Attribute<&NativeVersioningService::m_releaseChannel>(
                            "m_releaseChannel", 109, m_releaseChannelAttId),
                        Attribute<&NativeVersioningService::m_enableVersioningInPatchOrHotFix>(
                            "m_enableVersioningInPatchOrHotFix",
                            S::kUnnumbered, m_enableVersioningInPatchOrHotFixAttId),
                        OM::OptionalAttribute<std::int16_t[2]>("m_lastUpdatedVyrnVersions", 104,
                                                               m_lastUpdatedVyrnVersionsAttId),
                        OM::OptionalAttribute<OM::Vla<std::int64_t>>(
                            "m_lastUpdatedVersionOption", 105, m_lastUpdatedVersionOptionAttId),
                    },
            });

}  // namespace Zanth::System
