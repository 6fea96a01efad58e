// The object-manager classes of release stamps. Stamps are sub-objects, owned through the
// references of the object that lists them.
#include "korv/om/registration.h"
#include "qelutils/app/release_stamps.h"

namespace Zanth::System {

struct VersioningSchema {
  static constexpr const char* kSchema = "Zanth::System::NativeVersioningService";
  static constexpr std::uint32_t kPersistent = 512;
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

}  // namespace Zanth::System
