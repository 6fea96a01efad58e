// The object-manager classes of the stored dialog state manager and its enabler records. Like the
// state data, they are marked transient by the application's schema and stored all the same.
#include "korv/om/registration.h"
#include "qelutils/app/stored_state_manager.h"

namespace Zanth::State {

struct StateManagerSchema {
  static constexpr const char* kSchema = "Zanth::State::OManager";
  static constexpr std::uint32_t kManagerFlags = 4608;
  static constexpr std::uint32_t kClassFlags = 4096;
  static constexpr std::uint32_t kPlain = 0x1;
  static constexpr std::uint32_t kOwnedPlain = 0x10001;
  static constexpr std::uint32_t kReference = 0x800001;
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
using S = StateManagerSchema;

const OM::ClassRegistrant EnablerDataEv::kRegistrant = OM::Register<EnablerDataEv>(S::Describe(
    "Zanth::State::EnablerDataEv", "Zanth::OM::Object", 0x8000000d, S::kClassFlags,
    {
        Attribute<&EnablerDataEv::m_state>("m_state", 0x80000008, m_stateAttId, S::kArray),
        Attribute<&EnablerDataEv::m_enablerValue>("m_enablerValue", 0x80000009, m_enablerValueAttId,
                                                  S::kArray),
        Attribute<&EnablerDataEv::m_valueLocalized>("m_valueLocalized", 0x8000000a,
                                                    m_valueLocalizedAttId, S::kArray),
    }));

const OM::ClassRegistrant EnablerData::kRegistrant = OM::Register<EnablerData>(S::Describe(
    "Zanth::State::EnablerData", "Zanth::OM::Object", 0x8000000c, S::kClassFlags,
    {
        Attribute<&EnablerData::m_enabler>("m_enabler", 0x80000005, m_enablerAttId, S::kReference),
        Attribute<&EnablerData::m_enablerValue>("m_enablerValue", 0x80000006, m_enablerValueAttId,
                                                S::kArray),
        Attribute<&EnablerData::m_valueLocalized>("m_valueLocalized", 0x80000007,
                                                  m_valueLocalizedAttId, S::kPlain),
    }));

const OM::ClassRegistrant OManager::kRegistrant = OM::Register<OManager>(S::Describe(
    "Zanth::State::OManager", "Zanth::OM::SubObject", 0x8000000b, S::kManagerFlags,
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
