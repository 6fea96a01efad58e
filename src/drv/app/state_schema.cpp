// The object-manager classes of the stored dialog state tables: the state data with its values and
// lists, and the manager with its enabler records. The application's schemas mark them and their
// attributes transient; they are stored all the same, with the part of the object that owns the
// table, together with the maps and records that they refer to.
#include "korv/om/registration.h"
#include "qelutils/app/stored_state_manager.h"
#include "schema_flags.h"

namespace Zanth::State {

struct StateSchema {
  static constexpr const char* kDataSchema = "Zanth::State::OData";
  static constexpr const char* kManagerSchema = "Zanth::State::OManager";
  static constexpr std::uint32_t kDataFlags = OM::kTransientClass | OM::kSubObject;
  static constexpr std::uint32_t kClassFlags = OM::kTransientClass;
  static constexpr std::uint32_t kPlain = OM::kTransient;
  static constexpr std::uint32_t kOwnedPlain = OM::kOwned | OM::kTransient;
  static constexpr std::uint32_t kReference = 0x800000 | OM::kTransient;
  static constexpr std::uint32_t kArray = OM::kTransient | OM::kVariableLength;
  // The texts of these classes are handed over as the manager's plain texts (code 13), although
  // their members are the UTF-8 text objects.
  static constexpr OM::AttributeType kText = OM::AttributeType::String;

  static OM::ClassDescription Describe(const char* schema, const char* name, const char* parent,
                                       std::uint32_t number, std::uint32_t flags,
                                       std::vector<OM::AttributeInfo> attributes) {
    return {.name = name,
            .parent = parent,
            .number = number,
            .flags = flags,
            .schema = schema,
            .always_stored = true,
            .attributes = std::move(attributes)};
  }
};

using OM::Attribute;
using Registration::Transient;
using S = StateSchema;

const OM::ClassRegistrant OData::kRegistrant = OM::Register<OData>(S::Describe(
    S::kDataSchema, "Zanth::State::OData", "Zanth::OM::SubObject", Transient(9), S::kDataFlags,
    {
        Attribute<&OData::m_enablerToStatePlusValueMap>(
            "m_enablerToStatePlusValueMap", Transient(0), m_enablerToStatePlusValueMapAttId,
            S::kOwnedPlain, "Zanth::State::OData"),
        Attribute<&OData::m_stateToValueMap>("m_stateToValueMap", Transient(1),
                                             m_stateToValueMapAttId, S::kPlain,
                                             "Zanth::OM_int_object_map"),
        Attribute<&OData::m_responders>("m_responders", Transient(2), m_respondersAttId, S::kArray),
        Attribute<&OData::m_stateLists>("m_stateLists", Transient(3), m_stateListsAttId, S::kArray,
                                        "Zanth::State::SList"),
    }));

const OM::ClassRegistrant SList::kRegistrant = OM::Register<SList>(S::Describe(
    S::kDataSchema, "Zanth::State::SList", "Zanth::OM::Object", Transient(10), S::kClassFlags,
    {Attribute<&SList::m_stateIDs>("m_stateIDs", Transient(4), m_stateIDsAttId, S::kArray)}));

const OM::ClassRegistrant OValue::kRegistrant = OM::Register<OValue>(S::Describe(
    S::kDataSchema, "Zanth::State::OValue", "Zanth::OM::MethodicObject", Transient(11),
    S::kClassFlags,
    {
        Attribute<&OValue::m_responders>("m_responders", Transient(5), m_respondersAttId,
                                         S::kArray),
        Attribute<&OValue::m_actions>("m_actions", Transient(6), m_actionsAttId, S::kArray)
            .As(S::kText),
        Attribute<&OValue::m_mutuallyExclusiveGroupName>(
            "m_mutuallyExclusiveGroupName", Transient(7), m_mutuallyExclusiveGroupNameAttId,
            S::kArray)
            .As(S::kText),
        Attribute<&OValue::m_state>("m_state", Transient(8), m_stateAttId, S::kPlain),
    }));

const OM::ClassRegistrant EnablerDataEv::kRegistrant = OM::Register<EnablerDataEv>(S::Describe(
    S::kManagerSchema, "Zanth::State::EnablerDataEv", "Zanth::OM::Object", Transient(13),
    S::kClassFlags,
    {
        Attribute<&EnablerDataEv::m_state>("m_state", Transient(8), m_stateAttId, S::kArray),
        Attribute<&EnablerDataEv::m_enablerValue>("m_enablerValue", Transient(9),
                                                  m_enablerValueAttId, S::kArray)
            .As(S::kText),
        Attribute<&EnablerDataEv::m_valueLocalized>("m_valueLocalized", Transient(10),
                                                    m_valueLocalizedAttId, S::kArray),
    }));

const OM::ClassRegistrant EnablerData::kRegistrant = OM::Register<EnablerData>(
    S::Describe(S::kManagerSchema, "Zanth::State::EnablerData", "Zanth::OM::Object", Transient(12),
                S::kClassFlags,
                {
                    Attribute<&EnablerData::m_enabler>("m_enabler", Transient(5), m_enablerAttId,
                                                       S::kReference),
                    Attribute<&EnablerData::m_enablerValue>("m_enablerValue", Transient(6),
                                                            m_enablerValueAttId, S::kArray)
                        .As(S::kText),
                    Attribute<&EnablerData::m_valueLocalized>("m_valueLocalized", Transient(7),
                                                              m_valueLocalizedAttId, S::kPlain),
                }));

const OM::ClassRegistrant OManager::kRegistrant = OM::Register<OManager>(S::Describe(
    S::kManagerSchema, "Zanth::State::OManager", "Zanth::OM::SubObject", Transient(11),
    S::kDataFlags,
    {
        Attribute<&OManager::m_stateData>("m_stateData", Transient(0), m_stateDataAttId,
                                          S::kOwnedPlain, "Zanth::State::OData"),
        Attribute<&OManager::m_stateNotifier>("m_stateNotifier", Transient(1), m_stateNotifierAttId,
                                              S::kPlain),
        Attribute<&OManager::m_enablerMap>("m_enablerMap", Transient(2), m_enablerMapAttId,
                                           S::kPlain, "Zanth::OM_int_object_map"),
        Attribute<&OManager::m_enablers>("m_enablers", Transient(3), m_enablersAttId, S::kArray),
        Attribute<&OManager::m_enablerDataEvs>("m_enablerDataEvs", Transient(4),
                                               m_enablerDataEvsAttId, S::kArray,
                                               "Zanth::State::EnablerDataEv"),
    }));

}  // namespace Zanth::State
