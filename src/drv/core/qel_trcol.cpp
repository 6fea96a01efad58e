#include "qelutils/core/qel_trcol.h"

#include "korv/om/registration.h"
#include "schema_flags.h"

namespace Zanth {

using Registration::Transient;

const OM::ClassRegistrant QEL_TRCOL::kRegistrant = OM::Register<QEL_TRCOL>({
    .name = "Zanth::QEL_TRCOL",
    .aliases = {"QEL_TRCOL"},
    .parent = "Zanth::OM::TaggedObject",
    .number = Transient(1),
    .flags = OM::kTransientClass,
    .schema = "Zanth::QEL_TRCOL",
    .schema_aliases = {"Zanth::QEL_TRCOL", "QEL_TRCOL"},
    .attributes = {OM::Attribute<&QEL_TRCOL::orphans>(
        "orphans", Transient(0), orphansAttId,
        OM::kTransient | OM::kVariableLength | Registration::kUntyped, "Zanth::OM::Object")},
});

}  // namespace Zanth
