// The object-manager classes of the stored dialog state tables: the state data with its values and
// lists, and the manager with its enabler records. The application's schemas mark them and their
// attributes transient; they are stored all the same, with the part of the object that owns the
// table, together with the maps and records that they refer to.
#include "korv/om/registration.h"
#include "qelutils/app/stored_state_manager.h"

namespace Zanth::State {

struct StateSchema {
  static constexpr const char* kDataSchema = "Zanth::State::OData";
  static constexpr const char* kManagerSchema = "Zanth::State::OManager";
  static constexpr std::uint32_t kDataFlags = 4608;
  static constexpr std::uint32_t kClassFlags = 4096;
  static constexpr std::uint32_t kPlain = 0x1;
  static constexpr std::uint32_t kOwnedPlain = 0x10001;
  static constexpr std::uint32_t kReference = 0x800001;
  static constexpr std::uint32_t kArray = 0x201;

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
using S = StateSchema;

const OM::ClassRegistrant OData::kRegistrant = OM::Register<OData>(S::Describe(
    S::kDataSchema, "Zanth::State::OData", "Zanth::OM::SubObject", 0x80000009, S::kDataFlags,
    {
        Attribute<&OData::m_enablerToStatePlusValueMap>("m_enablerToStatePlusValueMap", 0x80000000,
                                                        m_enablerToStatePlusValueMapAttId,
                                                        S::kOwnedPlain, "Zanth::State::OData"),
        Attribute<&OData::m_stateToValueMap>("m_stateToValueMap", 0x80000001,
                                             m_stateToValueMapAttId, S::kPlain,
                                             "Zanth::OM_int_object_map"),
        Attribute<&OData::m_responders>("m_responders", 0x80000002, m_respondersAttId, S::kArray),
        Attribute<&OData::m_stateLists>("m_stateLists", 0x80000003, m_stateListsAttId, S::kArray,
                                        "Zanth::State::SList"),
    }));

const OM::ClassRegistrant SList::kRegistrant = OM::Register<SList>(S::Describe(
    S::kDataSchema, "Zanth::State::SList", "Zanth::OM::Object", 0x8000000a, S::kClassFlags,
    {Attribute<&SList::m_stateIDs>("m_stateIDs", 0x80000004, m_stateIDsAttId, S::kArray)}));

const OM::ClassRegistrant OValue::kRegistrant = OM::Register<OValue>(S::Describe(
    S::kDataSchema, "Zanth::State::OValue", "Zanth::OM::MethodicObject", 0x8000000b, S::kClassFlags,
    {
        Attribute<&OValue::m_responders>("m_responders", 0x80000005, m_respondersAttId, S::kArray),
        Attribute<&OValue::m_actions>("m_actions", 0x80000006, m_actionsAttId, S::kArray),
        Attribute<&OValue::m_mutuallyExclusiveGroupName>("m_mutuallyExclusiveGroupName", 0x80000007,
                                                         m_mutuallyExclusiveGroupNameAttId,
                                                         S::kArray),
        Attribute<&OValue::m_state>("m_state", 0x80000008, m_stateAttId, S::kPlain),
    }));

const OM::ClassRegistrant EnablerDataEv::kRegistrant = OM::Register<EnablerDataEv>(S::Describe(
    S::kManagerSchema, "Zanth::State::EnablerDataEv", "Zanth::OM::Object", 0x8000000d,
    S::kClassFlags,
    {
        Attribute<&EnablerDataEv::m_state>("m_state", 0x80000008, m_stateAttId, S::kArray),
        Attribute<&EnablerDataEv::m_enablerValue>("m_enablerValue", 0x80000009, m_enablerValueAttId,
                                                  S::kArray),
        Attribute<&EnablerDataEv::m_valueLocalized>("m_valueLocalized", 0x8000000a,
                                                    m_valueLocalizedAttId, S::kArray),
    }));

const OM::ClassRegistrant EnablerData::kRegistrant = OM::Register<EnablerData>(S::Describe(
    S::kManagerSchema, "Zanth::State::EnablerData", "Zanth::OM::Object", 0x8000000c, S::kClassFlags,
    {
        Attribute<&EnablerData::m_enabler>("m_enabler", 0x80000005, m_enablerAttId, S::kReference),
        Attribute<&EnablerData::m_enablerValue>("m_enablerValue", 0x80000006, m_enablerValueAttId,
                                                S::kArray),
        Attribute<&EnablerData::m_valueLocalized>("m_valueLocalized", 0x80000007,
                                                  m_valueLocalizedAttId, S::kPlain),
    }));

const OM::ClassRegistrant OManager::kRegistrant = OM::Register<OManager>(S::Describe(
    S::kManagerSchema, "Zanth::State::OManager", "Zanth::OM::SubObject", 0x8000000b, S::kDataFlags,
    {
        Attribute<&OManager::m_stateData>("m_stateData", 0x80000000, m_stateDataAttId,
                                          S::kOwnedPlain, "Zanth::State::OData"),
        Attribute<&OManager::m_stateNotifier>("m_stateNotifier", 0x80000001, m_stateNotifierAttId,
                                              S::kPlain),
        Attribute<&OManager::m_enablerMap>("m_enablerMap", 0x80000002, m_enablerMapAttId, S::kPlain,
                                           "Zanth::OM_int_object_map"),
        Attribute<&OManager::m_enablers>("m_enablers", 0x80000003, m_enablersAttId, S::kArray),
        Attribute<&OManager::m_enablerDataEvs>("m_enablerDataEvs", 0x80000004,
                                               m_enablerDataEvsAttId, S::kArray,
                                               "Zanth::State::EnablerDataEv"),
    }));

}  // namespace Zanth::State
