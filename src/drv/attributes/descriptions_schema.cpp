// The object-manager class of the set that collects the attribute description depositories.
#include "korv/om/registration.h"
#include "qelutils/attributes/depository_collector.h"
#include "schema_flags.h"

namespace Zanth::Attr {

constexpr const char* kCollector = "Zanth::Attr::TAttributeDescriptionDepositoryCollector";

const OM::ClassRegistrant TAttributeDescriptionDepositoryCollector::kRegistrant =
    OM::Register<TAttributeDescriptionDepositoryCollector>({
        .name = kCollector,
        .parent = "Zanth::OM::HashSet",
        .number = Registration::Transient(0),
        .flags = OM::kTransientClass,
        .schema = kCollector,
    });

}  // namespace Zanth::Attr
