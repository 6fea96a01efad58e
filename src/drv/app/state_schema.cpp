// The object-manager classes of the stored dialog state data. The application's schema marks them
// and their attributes transient; they are stored all the same, with the part of the object that
// owns the table, together with the maps, values and lists that they refer to.
#include "korv/om/registration.h"
#include "qelutils/app/stored_state.h"

namespace Zanth::State {

struct StateSchema {
  static constexpr const char* kSchema = "Zanth::State::OData";
  static constexpr std::uint32_t kDataFlags = 4608;
  static constexpr std::uint32_t kClassFlags = 4096;
  static constexpr std::uint32_t kPlain = 0x1;
  static constexpr std::uint32_t kOwnedPlain = 0x10001;
  static constexpr std::uint32_t kArray = 0x201;

  static OM::ClassDescription Describe(const char* name, const char* parent, std::uint32_t number,
                                       std::uint32_t flags,
                                       std::vector<OM::AttributeInfo> attributes) {
    return {.name = name,
            .parent = parent,
            .number = number,
            .flags = flags,
            .schema = kSchema,
            .always_stored = true,
            .attributes = std::move(attributes)};
  }
};

using OM::Attribute;
using S = StateSchema;

const OM::ClassRegistrant OData::kRegistrant = OM::Register<OData>(S::Describe(
    "Zanth::State::OData", "Zanth::OM::SubObject", 0x80000009, S::kDataFlags,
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
    "Zanth::State::SList", "Zanth::OM::Object", 0x8000000a, S::kClassFlags,
    {Attribute<&SList::m_stateIDs>("m_stateIDs", 0x80000004, m_stateIDsAttId, S::kArray)}));

const OM::ClassRegistrant OValue::kRegistrant = OM::Register<OValue>(S::Describe(
    "Zanth::State::OValue", "Zanth::OM::MethodicObject", 0x8000000b, S::kClassFlags,
    {
        Attribute<&OValue::m_responders>("m_responders", 0x80000005, m_respondersAttId, S::kArray),
        Attribute<&OValue::m_actions>("m_actions", 0x80000006, m_actionsAttId, S::kArray),
        Attribute<&OValue::m_mutuallyExclusiveGroupName>("m_mutuallyExclusiveGroupName", 0x80000007,
                                                         m_mutuallyExclusiveGroupNameAttId,
                                                         S::kArray),
        Attribute<&OValue::m_state>("m_state", 0x80000008, m_stateAttId, S::kPlain),
    }));

}  // namespace Zanth::State
