// The object-manager classes of the attribute groups: the hash sets that find an object by its
// key attributes, the set that collects the description depositories, and the result of a
// validation. None of them is ever stored. They register in this order, which gives them their
// class numbers.
#include "korv/om/registration.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/key_sets.h"
#include "qelutils/attributes/validation.h"
#include "schema_flags.h"

namespace Zanth::Attr {
namespace {

using Registration::kText;
using Registration::Transient;

constexpr const char* kKeySet = "Zanth::Attr::ObjectByKeyAttributesHashSet";
constexpr const char* kKeySetWithoutRevision =
    "Zanth::Attr::ObjectByKeyAttributesWithoutRevHashSet";
constexpr const char* kCollector = "Zanth::Attr::TAttributeDescriptionDepositoryCollector";
constexpr const char* kValidationResult = "Zanth::Attr::ValidationResult";

}  // namespace

const OM::ClassRegistrant ObjectByKeyAttributesHashSet::kRegistrant =
    OM::Register<ObjectByKeyAttributesHashSet>({
        .name = kKeySet,
        .parent = "Zanth::OM::HashSet",
        .number = Transient(1),
        .flags = OM::kTransientClass,
        .schema = kKeySet,
        .attributes = {OM::Attribute<&ObjectByKeyAttributesHashSet::m_setByPointer>(
            "m_setByPointer", Transient(0), m_setByPointerAttId, 0x800001, "Zanth::OM::Set")},
    });

const OM::ClassRegistrant ObjectByKeyAttributesWithoutRevHashSet::kRegistrant =
    OM::Register<ObjectByKeyAttributesWithoutRevHashSet>({
        .name = kKeySetWithoutRevision,
        .parent = kKeySet,
        .number = Transient(0),
        .flags = OM::kTransientClass,
        .schema = kKeySetWithoutRevision,
    });

const OM::ClassRegistrant TAttributeDescriptionDepositoryCollector::kRegistrant =
    OM::Register<TAttributeDescriptionDepositoryCollector>({
        .name = kCollector,
        .parent = "Zanth::OM::HashSet",
        .number = Transient(0),
        .flags = OM::kTransientClass,
        .schema = kCollector,
    });

const OM::ClassRegistrant ValidationResult::kRegistrant = OM::Register<ValidationResult>({
    .name = kValidationResult,
    .parent = "Zanth::OM::MethodicObject",
    .number = Transient(4),
    .flags = OM::kTransientClass,
    .schema = kValidationResult,
    .attributes =
        {
            OM::Attribute<&ValidationResult::m_attributeOwner>("m_attributeOwner", Transient(0),
                                                               m_attributeOwnerAttId, 0x2404001,
                                                               "Zanth::OM::Object"),
            OM::Attribute<&ValidationResult::m_title>("m_title", Transient(1), m_titleAttId,
                                                      kText | OM::kTransient),
            OM::Attribute<&ValidationResult::m_errorCode>("m_errorCode", Transient(2),
                                                          m_errorCodeAttId,
                                                          OM::kVariableLength | OM::kTransient),
            OM::Attribute<&ValidationResult::m_errorMessage>(
                "m_errorMessage", Transient(3), m_errorMessageAttId, kText | OM::kTransient),
        },
});

}  // namespace Zanth::Attr
