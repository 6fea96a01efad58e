#include "qelutils/core/qel_trcol.h"

#include "korv/om/registration.h"

namespace Zanth {
namespace {

constexpr std::uint32_t kUntypedReference = 0x1000000;

}  // namespace

const OM::ClassRegistrant QEL_TRCOL::kRegistrant = OM::Register<QEL_TRCOL>({
    .name = "Zanth::QEL_TRCOL",
    .aliases = {"QEL_TRCOL"},
    .parent = "Zanth::OM::TaggedObject",
    .number = 0x80000001,
    .flags = OM::kTransientClass,
    .schema = "Zanth::QEL_TRCOL",
    .schema_aliases = {"Zanth::QEL_TRCOL", "QEL_TRCOL"},
    .attributes = {OM::Attribute<&QEL_TRCOL::orphans>(
        "orphans", 0x80000000, orphansAttId,
        OM::kTransient | OM::kVariableLength | kUntypedReference, "Zanth::OM::Object")},
});

}  // namespace Zanth
