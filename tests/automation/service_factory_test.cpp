/*
 * Checks the service factories that hand out services by slot from libraries loaded at run time.
 * The main factory needs `Initialize` before its getters work, while the Lumbra and JWZ families
 * load on their first getter. Gates decide whether a getter may answer at all, mostly by managed
 * mode, and a closed gate gives null instead of an error. The fixture libraries answer most slots
 * with a mark made from family and slot number, which exposes a getter wired to the wrong slot.
 * The last test covers the separately registered positioning-group service.
 */
#include "qelutils/automation/service_factory.h"

#include <gmock/gmock.h>

#include "automation/fixture_libraries.h"
#include "automation/positioning_groups.h"
#include "korv/error.h"
#include "korv/loader.h"
#include "qelutils/app/rtenv.h"
#include "support/errors.h"
#include "support/process.h"

namespace {

namespace Services = Zanth::DataManagement::Services;
namespace Application = Zanth::DataManagement::Application;
using Services::ServiceFactory;
using testing::HasSubstr;

constexpr const char* kNotInitialized =
    "NULL ServiceFactory. DataManagement::ServiceFactory::Initialize() hasn't occurred. Ensure "
    "that the initialization happened.";

// What one getter answered, with the slot and gate that the slot list gives for it, so that the
// expected answer can be worked out without naming services.
struct SlotAnswer {
  const char* getter;
  int slot;
  bool managedOnly;
  void* answer;
};

// Every getter of the main factory with what it answers now.
std::vector<SlotAnswer> AskEveryGetter() {
  // The slot list is included as code: reserved slots expand to nothing, and each service slot
  // expands to one immediate call of its getter. The mode and the load state must therefore be set
  // before this function is called.
  std::vector<SlotAnswer> answers;
#define QEL_DM_RESERVED_SLOT(slot)
#define QEL_DM_SERVICE_SLOT(slot, getter, interface, gate) \
  answers.push_back({#getter, slot, #gate != std::string("Open"), ServiceFactory::getter()});
#include "qelutils/automation/service_slots.inc"
#undef QEL_DM_RESERVED_SLOT
#undef QEL_DM_SERVICE_SLOT
  return answers;
}

TEST(ServiceFactory, GettersBeforeInitializeRaiseUnlessTheirGateIsClosed) {
  EXPECT_EQ(test::RaisedMessage([] { ServiceFactory::GetSessionService(); }), kNotInitialized);
  EXPECT_EQ(test::RaisedCode([] { ServiceFactory::GetSessionService(); }), 68);
  // The gate is tested before the missing factory: outside managed mode this getter answers null,
  // and once managed mode opens the gate the same call raises 68.
  EXPECT_EQ(ServiceFactory::GetBasicPartService(), nullptr);
  RTENV_set_qelmanager_active(true);
  EXPECT_EQ(test::RaisedCode([] { ServiceFactory::GetBasicPartService(); }), 68);
}

TEST(ServiceFactory, EachGetterAnswersItsOwnSlotAndManagedOnesOnlyInManagedMode) {
  test::UseAutomationFixtures();
  test::LogCapture log;
  ServiceFactory::Initialize(false);
  // The order is part of the expectation: libsorrant is loaded before libquarnel.
  EXPECT_EQ(log.log(),
            "Attempting to load module libsorrant\nAttempting to load module libquarnel\n");
  for (const bool managed : {false, true}) {
    RTENV_set_qelmanager_active(managed);
    for (const auto& answer : AskEveryGetter()) {
      if (answer.slot == 45) continue;  // gated by libqelmr, below
      // The fixture serves the session and the attribute mapping for real.
      const bool real = answer.slot == 1 || answer.slot == 18;
      // A closed gate comes first and gives null. Of the open slots, 1 and 18 are compared with
      // the objects the fixture really serves, and the others with their marks.
      void* expected = !managed && answer.managedOnly ? nullptr
                       : real                         ? test::FixtureFunction<void*(int)>(
                                    "libquarnel", "QUARNEL_fixture_service")(answer.slot)
                              : fixture::ServiceMark(fixture::kMain, answer.slot);
      EXPECT_EQ(answer.answer, expected) << answer.getter << (managed ? " managed" : "");
    }
  }
  // Guards against a shortened slot list, which the loop above would accept. The count includes
  // the external file getter that the loop skips.
  EXPECT_EQ(AskEveryGetter().size(), 88u);
}

TEST(ServiceFactory, InitializeLoadsOnceAndRefusesTheNativeService) {
  // Asking for the native service raises only while nothing is loaded.
  EXPECT_EQ(test::RaisedMessage([] { ServiceFactory::Initialize(true); }),
            "ServiceFactory::LoadNativeService not implemented");
  test::UseAutomationFixtures();
  ServiceFactory::Initialize(false);
  test::LogCapture log;
  // The check for a loaded factory comes before the look at the argument, so even `true` returns
  // quietly and nothing more is logged.
  ServiceFactory::Initialize(true);
  ServiceFactory::Initialize(false);
  EXPECT_EQ(log.log(), "");
  EXPECT_NE(ServiceFactory::m_serviceFactory, nullptr);
}

TEST(ServiceFactory, AFailedLoadIsLoggedLeavesItUnloadedAndIsTriedAgain) {
  test::LogCapture log;
  // No fixture folder has been added yet, so the load stops at the first library.
  EXPECT_EQ(test::RaisedCode([] { ServiceFactory::Initialize(false); }), LDR_ERROR_LOAD_FAILED);
  EXPECT_THAT(log.log(), HasSubstr("Failed to load module libsorrant: "));
  // The pointer stays null after a failure, which is what lets the next `Initialize` try again
  // instead of returning early.
  EXPECT_EQ(ServiceFactory::m_serviceFactory, nullptr);
  test::UseAutomationFixtures();
  ServiceFactory::Initialize(false);
  EXPECT_EQ(ServiceFactory::GetSessionService(),
            test::FixtureFunction<void*(int)>("libquarnel", "QUARNEL_fixture_service")(18));
}

TEST(ServiceFactory, AnInitEntryThatAnswersNullRaises68) {
  // Must be set before the load, since the factory is fetched while loading. It affects the Lumbra
  // fixture as well, so both families are seen to refuse a null factory.
  test::SetVariable(fixture::kNullFactoryVariable, "1");
  test::UseAutomationFixtures();
  EXPECT_EQ(test::RaisedMessage([] { ServiceFactory::Initialize(false); }), "NULL ServiceFactory");
  EXPECT_EQ(test::RaisedMessage([] { Services::Lumbra::ServiceFactory::GetUtilityService(); }),
            "NULL ServiceFactory");
  EXPECT_EQ(Services::Lumbra::ServiceFactory::m_serviceFactory, nullptr);
}

TEST(ServiceFactory, ALibraryWithoutItsInitEntryIsAFailedLoadThatRaises68) {
  using Jwz = Services::JWZ::ServiceFactory;
  // The library exists in this folder but lacks its init entry. This ends as a null factory with
  // code 68, unlike a missing library, which raises the loader's code.
  LDR_add_search_folder(
      (test::LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER "/partial").c_str());
  // Outside managed mode the JWZ getter would answer null without trying to load anything.
  RTENV_set_qelmanager_active(true);
  test::LogCapture log;
  // Repeating the calls shows that a failed load is not mistaken for a finished one: every getter
  // call raises again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(test::RaisedMessage([] { Jwz::GetStructureService(); }), "NULL ServiceFactory");
    EXPECT_EQ(test::RaisedCode([] { Jwz::GetStructureService(); }), 68);
  }
  EXPECT_THAT(log.log(), HasSubstr("Attempting to load module libjwzservices\n"
                                   "Failed to load module libjwzservices: "));
  EXPECT_EQ(Jwz::m_serviceFactory, nullptr);
}

TEST(ServiceFactory, ExternalFileServiceOutsideManagedModeNeedsAnImportLoad) {
  // Outside managed mode the gate has to ask libqelmr whether an import load is running. Without
  // that library the question itself fails, so the loader's code comes out and not 68.
  EXPECT_EQ(test::RaisedCode([] { ServiceFactory::GetExternalFileService(); }),
            LDR_ERROR_LOAD_FAILED);
  test::UseAutomationFixtures();
  ServiceFactory::Initialize(false);
  EXPECT_EQ(ServiceFactory::GetExternalFileService(), nullptr);
  test::FixtureFunction<void(bool)>("libqelmr", "QELMR_fixture_set_import_load")(true);
  EXPECT_EQ(ServiceFactory::GetExternalFileService(), fixture::ServiceMark(fixture::kMain, 45));
  test::FixtureFunction<void(bool)>("libqelmr", "QELMR_fixture_set_import_load")(false);
  // With the import load switched off again, managed mode alone is enough to open the gate.
  RTENV_set_qelmanager_active(true);
  EXPECT_EQ(ServiceFactory::GetExternalFileService(), fixture::ServiceMark(fixture::kMain, 45));
}

TEST(ServiceFactory, TheLumbraFamilyLoadsOnItsFirstGetter) {
  using Lumbra = Services::Lumbra::ServiceFactory;
  test::LogCapture log;
  // No `Initialize` call is needed here: the getter starts the load itself. The missing library is
  // both logged and raised, and the next getter tries again.
  EXPECT_EQ(test::RaisedCode([] { Lumbra::GetConnectionService(); }), LDR_ERROR_LOAD_FAILED);
  EXPECT_THAT(log.log(), HasSubstr("Attempting to load module liblumbraservices\n"
                                   "Failed to load module liblumbraservices: "));
  test::UseAutomationFixtures();
  EXPECT_EQ(Lumbra::GetConnectionService(), fixture::ServiceMark(fixture::kLumbra, 1));
  EXPECT_EQ(Lumbra::GetUtilityService(), fixture::ServiceMark(fixture::kLumbra, 2));
}

TEST(ServiceFactory, TheJwzFamilyLoadsOnlyInManagedMode) {
  using Jwz = Services::JWZ::ServiceFactory;
  test::UseAutomationFixtures();
  test::LogCapture log;
  // The closed gate returns before the library is touched, hence the empty log. The same getter
  // loads it once managed mode is on.
  EXPECT_EQ(Jwz::GetStructureService(), nullptr);
  EXPECT_EQ(log.log(), "");
  RTENV_set_qelmanager_active(true);
  EXPECT_EQ(Jwz::GetStructureService(), fixture::ServiceMark(fixture::kJwz, 1));
  EXPECT_EQ(log.log(), "Attempting to load module libjwzservices\n");
}

TEST(ServiceFactory, ASecondPositioningGroupServiceReplacesTheFirst) {
  test::PositioningGroups first, second;
  test::LogCapture log;
  EXPECT_EQ(Application::GetPositioningGroupService(), nullptr);
  Application::RegisterPositioningGroupService(&first);
  Application::RegisterPositioningGroupService(&second);
  EXPECT_EQ(Application::GetPositioningGroupService(), &second);
  // Until the checking level is raised, neither asking for an absent service nor replacing a
  // registered one is reported.
  EXPECT_EQ(log.assertions(), "");

  MACH__checking_level = 1;
  // Registering null over a service is reported at this level but still carried out. It also
  // clears the register before the two local services go out of scope.
  Application::RegisterPositioningGroupService(nullptr);
  EXPECT_THAT(log.assertions(), HasSubstr("instance == 0"));
  EXPECT_EQ(Application::GetPositioningGroupService(), nullptr);
  EXPECT_THAT(log.assertions(), HasSubstr("instance != 0"));
}

}  // namespace
