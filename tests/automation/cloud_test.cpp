#include "qelutils/automation/cloud.h"

#include <gmock/gmock.h>

#include <string>

#include "automation/fixture_libraries.h"
#include "kog/session.h"
#include "korv/callback.h"
#include "korv/environment.h"
#include "korv/feature_toggles.h"
#include "korv/file_system.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "korv/windows.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/descriptions.h"
#include "support/errors.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

namespace Cloud = Zanth::DataManagement::Services::Cloud;
using Cloud::PartOperationUtils;
using Cloud::ServiceFactory;
using Cloud::Utils;
using testing::HasSubstr;
using Zanth::UString;

constexpr const char* kLostServer =
    "\n=========================================================\n"
    "+++ Connector has stopped responding to requests"
    "\n=========================================================\n";

void InstallConnector() {
  test::SetMachineValue(R"(Software\Halvex\Connector)", "INSTALLDIR", "/opt/connector");
}

void SetPartsControl() {
  Zanth::Toggles::FeatureToggleManager::GetInstance().SetState("Cloud_PartsControlToggle", "On");
}

template <class Function>
Function* Vostrel(const char* name) {
  return test::FixtureFunction<Function>("libvostrel", name);
}

// A session that may run in cloud mode: the preference is on and the fixtures are there.
class CloudMode : public testing::Test {
 protected:
  CloudMode() {
    test::UseAutomationFixtures();
    YOXT_set_logical("Vyrn_AmbrionShareEnable", true);
    CALLBACK_add_function(CALLBACK_add_reason("Cloud: On Server Disconnection"),
                          [this](int, const void*) { ++m_disconnections; });
  }

  // Cloud mode with the cloud vaziver gate (parts control on) or file collaboration.
  static void Enter(bool partsControl) {
    InstallConnector();
    if (partsControl) SetPartsControl();
    ASSERT_TRUE(Utils::IsCloudModeEnabled());
  }

  int m_disconnections = 0;
  test::LogCapture m_log;
};

TEST_F(CloudMode, IsNeverOnInManagedMode) {
  InstallConnector();
  RTENV_set_qelmanager_active(true);
  EXPECT_FALSE(Utils::IsCloudModeEnabled());
  EXPECT_EQ(ServiceFactory::GetSessionService(), nullptr);
  EXPECT_EQ(ServiceFactory::GetCoreService(), nullptr);
  EXPECT_EQ(ServiceFactory::GetSearchService(), nullptr);
  EXPECT_EQ(ServiceFactory::m_serviceFactory, nullptr);
  EXPECT_TRUE(Utils::IsOffline());
}

TEST_F(CloudMode, IsDecidedOnceFromTheConnectorInstallation) {
  MACH__checking_level = 1;
  EXPECT_FALSE(Utils::IsCloudModeEnabled());
  EXPECT_THAT(m_log.log(), HasSubstr("Connector installation registry entry is not found."));
  InstallConnector();
  EXPECT_TRUE(Utils::IsVarnockInstalled());
  EXPECT_FALSE(Utils::IsCloudModeEnabled());
  EXPECT_EQ(ServiceFactory::GetSaveService(), nullptr);
}

TEST_F(CloudMode, NeedsThePreference) {
  YOXT_set_logical("Vyrn_AmbrionShareEnable", false);
  InstallConnector();
  EXPECT_FALSE(Utils::IsCloudModeEnabled());
}

TEST_F(CloudMode, AReplayedTestDecidesByItsVariables) {
  test::SetVariable("RIZED_CLOUDDM_INTEGRATION_TEST_MODE", "1");
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Playing);
  EXPECT_TRUE(Utils::IsCloudModeEnabled());
  EXPECT_EQ(m_log.log(), "Cloud mode is enabled for Vyrn session\n");
}

TEST_F(CloudMode, FileCollaborationOpensTheServicesThatItNeeds) {
  Enter(false);
  EXPECT_TRUE(Utils::IsFileCollaborationEnabled());
  EXPECT_FALSE(Utils::IsConnectedWithCloudVaziver());
  EXPECT_FALSE(Utils::UseCloudModeFileNewUi());
  EXPECT_EQ(ServiceFactory::GetBasicPartService(), fixture::ServiceMark(fixture::kCloud, 1));
  EXPECT_EQ(ServiceFactory::GetDebugService(), fixture::ServiceMark(fixture::kCloud, 3));
  EXPECT_EQ(ServiceFactory::GetExternalChangesService(), fixture::ServiceMark(fixture::kCloud, 4));
  EXPECT_EQ(ServiceFactory::GetReservationService(), fixture::ServiceMark(fixture::kCloud, 7));
  EXPECT_EQ(ServiceFactory::GetSaveService(), fixture::ServiceMark(fixture::kCloud, 8));
  EXPECT_NE(ServiceFactory::GetCoreService(), nullptr);
  EXPECT_NE(ServiceFactory::GetSessionService(), nullptr);
  EXPECT_EQ(ServiceFactory::GetOperationService(), nullptr);
  EXPECT_EQ(ServiceFactory::GetRelationService(), nullptr);
  EXPECT_EQ(ServiceFactory::GetSearchService(), nullptr);
  EXPECT_FALSE(Utils::CheckDuplicateFileName("taken.prt"));
  EXPECT_EQ(Utils::GetTemplateDir(), nullptr);
}

TEST_F(CloudMode, TheVaziverGateOpensTheRest) {
  Enter(true);
  EXPECT_FALSE(Utils::IsFileCollaborationEnabled());
  EXPECT_TRUE(Utils::IsConnectedWithCloudVaziver());
  EXPECT_EQ(ServiceFactory::GetRelationService(), fixture::ServiceMark(fixture::kCloud, 6));
  EXPECT_EQ(ServiceFactory::GetSearchService(), fixture::ServiceMark(fixture::kCloud, 9));
  EXPECT_TRUE(Utils::CheckDuplicateFileName("taken.prt"));
  EXPECT_FALSE(Utils::CheckDuplicateFileName("free.prt"));
  EXPECT_FALSE(Utils::CheckDuplicateFileName(""));
}

TEST_F(CloudMode, EitherGateMakesTheRunManagedOutsideManagedMode) {
  for (const bool partsControl : {false, true}) {
    test::InNewProcess([&] {
      Enter(partsControl);
      EXPECT_TRUE(RTENV_ask_is_managed());
    });
  }
}

TEST_F(CloudMode, ALostServerIsReportedOncePerGate) {
  for (const bool partsControl : {false, true}) {
    test::InNewProcess([&] {
      Enter(partsControl);
      bool (*gate)() =
          partsControl ? &Utils::IsConnectedWithCloudVaziver : &Utils::IsFileCollaborationEnabled;
      EXPECT_TRUE(gate());
      Vostrel<void(bool)>("VOSTREL_fixture_set_responding")(false);
      m_log.Clear();
      EXPECT_FALSE(gate());
      EXPECT_EQ(m_log.log(), kLostServer);
      EXPECT_EQ(m_disconnections, 1);
      const int questions = Vostrel<int()>("VOSTREL_fixture_response_questions")();
      EXPECT_FALSE(gate());
      EXPECT_EQ(ServiceFactory::GetCoreService(), nullptr);
      EXPECT_TRUE(Utils::IsOffline());
      EXPECT_EQ(m_log.log(), kLostServer);
      EXPECT_EQ(m_disconnections, 1);
      EXPECT_EQ(Vostrel<int()>("VOSTREL_fixture_response_questions")(), questions);
    });
  }
}

TEST_F(CloudMode, AClosingSessionClosesTheGateWhileItCloses) {
  Enter(false);
  Vostrel<void(int)>("VOSTREL_fixture_set_closing")(1);
  EXPECT_FALSE(Utils::IsFileCollaborationEnabled());
  Vostrel<void(int)>("VOSTREL_fixture_set_closing")(0);
  EXPECT_TRUE(Utils::IsFileCollaborationEnabled());
  EXPECT_EQ(m_disconnections, 0);
}

TEST_F(CloudMode, PellowModeOpensTheVaziverGateWithoutAskingTheServer) {
  SetPartsControl();
  LDR_load_image("libpellow", LDR_RAISE_ON_FAILURE);
  EXPECT_TRUE(Utils::IsRunningInPellowMode());
  EXPECT_TRUE(Utils::IsCloudModeEnabled());
  EXPECT_TRUE(Utils::IsConnectedWithCloudVaziver());
  EXPECT_FALSE(Utils::IsFileCollaborationEnabled());
  EXPECT_EQ(Utils::GetTemplateDir(), nullptr);
  EXPECT_EQ(Vostrel<int()>("VOSTREL_fixture_response_questions")(), 0);
}

TEST_F(CloudMode, PellowModeCanBeForcedWhenTheSessionDoesNotReportIt) {
  test::SetVariable("QEL_FIXTURE_PELLOW_KIND", "1");
  LDR_load_image("libpellow", LDR_RAISE_ON_FAILURE);
  EXPECT_FALSE(Utils::IsRunningInPellowMode());
  Utils::ForcePellowMode();
  EXPECT_TRUE(Utils::IsRunningInPellowMode());
  EXPECT_FALSE(Utils::IsCloudModeEnabled());  // the toggle is off
}

TEST_F(CloudMode, TheTemplatesFolderIsFoundOnce) {
  YOXT_set_string("QEL_CloudTemplates", "Templates");
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("Parts", "/cloud/Parts");
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("Templates",
                                                                         "/cloud/Templates");
  Enter(true);
  const char* folder = Utils::GetTemplateDir();
  ASSERT_NE(folder, nullptr);
  EXPECT_STREQ(folder, "/cloud/Templates");
  EXPECT_EQ(Utils::GetTemplateDir(), nullptr);
}

TEST_F(CloudMode, AMissingTemplatesContainerIsLogged) {
  YOXT_set_string("QEL_CloudTemplates", "Nowhere");
  Enter(true);
  EXPECT_EQ(Utils::GetTemplateDir(), nullptr);
  EXPECT_THAT(m_log.log(), HasSubstr("No Cloud Project or Library found by name"));
}

TEST_F(CloudMode, ConnectionStatusAndOfflineFollowTheSession) {
  Enter(false);
  const struct {
    int status;
    int code;
    bool offline;
  } cases[] = {{3, 0, false}, {2, 4521009, true}, {1, 4521006, false}, {0, 4524999, true}};
  for (const auto& c : cases) {
    Vostrel<void(int)>("VOSTREL_fixture_set_status")(c.status);
    EXPECT_EQ(Utils::CheckConnectionStatus(), c.code) << c.status;
    EXPECT_EQ(Utils::IsOffline(), c.offline) << c.status;
  }
}

TEST(Cloud, AMissingCloudLibraryRaisesFromTheGateAndIsTriedAgain) {
  YOXT_set_logical("Vyrn_AmbrionShareEnable", true);
  InstallConnector();
  test::LogCapture log;
  EXPECT_EQ(test::RaisedCode([] { Utils::IsFileCollaborationEnabled(); }), LDR_ERROR_LOAD_FAILED);
  EXPECT_THAT(log.log(), HasSubstr("Failed to load module libvostrel: "));
  EXPECT_EQ(ServiceFactory::m_serviceFactory, nullptr);
  test::UseAutomationFixtures();
  EXPECT_TRUE(Utils::IsFileCollaborationEnabled());
}

TEST(Cloud, WithoutCloudModeTheQuestionsAnswerTheirNeutralValues) {
  EXPECT_EQ(Utils::CheckConnectionStatus(), 4524999);
  EXPECT_TRUE(Utils::AskCloudWriteAccess("/cloud/readonly.prt", 0));
  EXPECT_FALSE(Utils::DoesFileExistInCloudDir("/cloud/a.prt"));
  EXPECT_FALSE(Utils::IsPathFromCloudRootDir("/cloud/a.prt"));
  EXPECT_EQ(PartOperationUtils::GetCloudProjectName("/cloud/a.prt"), UString("No Project"));
  EXPECT_EQ(ServiceFactory::m_serviceFactory, nullptr);
}

TEST_F(CloudMode, FileQuestionsGoToTheCoreService) {
  Enter(false);
  EXPECT_FALSE(Utils::AskCloudWriteAccess("/cloud/readonly/a.prt", 0));
  EXPECT_TRUE(Utils::AskCloudWriteAccess("/cloud/readonly/unknown.prt", 0));
  EXPECT_TRUE(Utils::AskCloudWriteAccess("/cloud/a.prt", 0));
  EXPECT_TRUE(Utils::DoesFileExistInCloudDir("/cloud/a.prt"));
  EXPECT_FALSE(Utils::DoesFileExistInCloudDir("/cloud/a.txt"));
  EXPECT_TRUE(Utils::IsPathFromCloudRootDir("/cloud/a.prt"));
  EXPECT_FALSE(Utils::IsPathFromCloudRootDir("/home/a.prt"));
}

TEST_F(CloudMode, AProjectHoldsOnlyThePathsBelowItsFolder) {
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("A", "/cloud/A");
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("AB", "/cloud/AB");
  Enter(false);
  EXPECT_EQ(PartOperationUtils::GetCloudProjectName("/cloud/ab/bracket.prt"), UString("AB"));
  EXPECT_EQ(PartOperationUtils::GetCloudProjectName("/cloud/a/bracket.prt"), UString("A"));
  EXPECT_EQ(PartOperationUtils::GetCloudProjectName("/cloud/ABC/bracket.prt"),
            UString("No Project"));
  EXPECT_EQ(PartOperationUtils::GetCloudProjectName(R"(/cloud/A\bracket.prt)"), UString("A"));
  EXPECT_EQ(PartOperationUtils::GetCloudProjectFolder("AB"), UString("/cloud/AB"));
  char* working = nullptr;
  ASSERT_EQ(CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &working), 0);
  EXPECT_EQ(PartOperationUtils::GetCloudProjectFolder("C"), UString(working));
  SM_free(working);
}

Zanth::Attr::Desc Described(Zanth::Attr::IDescriptionDepository* depository, const char* title) {
  Zanth::Attr::Desc desc;
  const Zanth::Attr::IDescription* stored =
      depository->GetUserAttributeDescription(Zanth::Attr::Desc(title, Zanth::Attr::String));
  if (stored != nullptr) stored->GetDesc(&desc);
  return desc;
}

TEST_F(CloudMode, ThePartOperationDepositoryHoldsTheProjectFolderAndFileName) {
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("A", "/cloud/A");
  Vostrel<void(const char*, const char*)>("VOSTREL_fixture_add_project")("B", "/cloud/B");
  Enter(false);
  const int mark = UNDO_set_mark();
  Zanth::Attr::IDescriptionDepository* depository =
      PartOperationUtils::GetPartOperationDepository();
  ASSERT_NE(depository, nullptr);
  EXPECT_EQ(PartOperationUtils::GetPartOperationDepository(), depository);
  const Zanth::Attr::TypeKey key("CloudAttributeDepository", "PartOperation");
  EXPECT_EQ(Zanth::Attr::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key),
            depository);

  const Zanth::Attr::Desc project = Described(depository, "PART_OPERATION_PROJECT");
  EXPECT_EQ(project.GetCategory(), UString("Location and Filename"));
  EXPECT_EQ(project.GetCategoryLocalizedAlias(), UString("Location and Filename"));
  EXPECT_EQ(project.GetLocalizedAlias(), UString("Project"));
  ASSERT_EQ(project.GetValueListSize(), 3);
  EXPECT_EQ(project.GetValueListItemAsAttr(1).GetUserStringValue(), UString("B"));
  EXPECT_EQ(project.GetValueListItemAsAttr(2).GetUserStringValue(), UString("No Project"));
  EXPECT_TRUE(project.HasEnforcedConstraints() && project.IsLockedOnSave() &&
              project.IsPdmBased() && project.IsDeletionDisallowed());
  EXPECT_EQ(project.GetPrimaryDialogOrder(), 1);

  const Zanth::Attr::Desc folder = Described(depository, "PART_OPERATION_FOLDER");
  EXPECT_EQ(folder.GetLocalizedAlias(), UString("Folder"));
  EXPECT_EQ(folder.GetUIComponent(), UString("Zanth::CloudDM::UI::SelectNativeDirectory"));
  EXPECT_FALSE(folder.IsLockedOnSave() || folder.HasEnforcedConstraints());
  EXPECT_EQ(folder.GetPrimaryDialogOrder(), 2);

  const Zanth::Attr::Desc file = Described(depository, "PART_OPERATION_FILENAME");
  EXPECT_TRUE(file.IsAutoAssignByPdm() && !file.IsAutoAssign() && file.IsPdmBased() &&
              file.IsDeletionDisallowed());
  EXPECT_THAT(file.GetRequiredWithKeys(), testing::ElementsAre(2));
  EXPECT_EQ(file.GetPrimaryDialogOrder(), 3);

  // An undo past the first call forgets the answer, so that none that the undo removed is kept.
  UNDO_to_mark(mark);
  Zanth::Attr::IDescriptionDepository* again = PartOperationUtils::GetPartOperationDepository();
  EXPECT_EQ(Zanth::Attr::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key),
            again);
  EXPECT_EQ(Described(again, "PART_OPERATION_FOLDER").GetPrimaryDialogOrder(), 2);
}

TEST(Cloud, ADepositoryRegisteredBeforeIsTakenAsItIs) {
  const Zanth::Attr::TypeKey key("CloudAttributeDepository", "PartOperation");
  Zanth::Attr::IDescriptionDepository* made =
      Zanth::Attr::CreateAttributeDescriptionDepository(key, false);
  EXPECT_EQ(PartOperationUtils::GetPartOperationDepository(), made);
  EXPECT_EQ(made->GetUserAttributeDescription(
                Zanth::Attr::Desc("PART_OPERATION_FOLDER", Zanth::Attr::String)),
            nullptr);
}

TEST(Cloud, CapabilitiesAreNoneAndListedOnce) {
  test::LogCapture log;
  EXPECT_FALSE(Utils::IsCapabilityEnabled("DM"));
  EXPECT_FALSE(Utils::IsCapabilityEnabled(""));
  EXPECT_EQ(log.log(),
            "\n=========================================================\n"
            "Enabled following cloud capabilities: "
            "\n=========================================================\n");
}

TEST(Cloud, ImportFlagsAreKeptForTheRun) {
  EXPECT_FALSE(Utils::IsImportOperationInProgress());
  Utils::SetImportOperationInProgress(true, false);
  EXPECT_TRUE(Utils::IsImportOperationInProgress());
  EXPECT_FALSE(Utils::ShouldUploadFilesDuringImport());
  Utils::SetImportOperationInProgress(false, true);
  EXPECT_FALSE(Utils::IsImportOperationInProgress());
  EXPECT_TRUE(Utils::ShouldUploadFilesDuringImport());
  Utils::SetCloudTemplatesFound(true);
  EXPECT_TRUE(Utils::GetCloudTemplatesFound());
}

TEST(Cloud, AForcedImportIsAlwaysInProgress) {
  EXPECT_FALSE(Utils::IsImportOperationInProgress());
  ENV_set_variable("RIZED_CLOUD_ForceSaveAll_For_Import", "1");
  EXPECT_TRUE(Utils::IsImportOperationInProgress());
}

TEST(Cloud, RemoveQuotesIfAnyAnswersTheLastToken) {
  const struct {
    const char* text;
    const char* answer;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {R"("/My Parts/a.prt")", "/My Parts/a.prt"},
      {"first second", "second"},
      {R"(word")", R"(word")"},
      {R"("")", R"(")"},
      {R"("say ""hi""")", R"(say "hi")"},
      {R"("a"x b)", "b"},
      {R"(a""b)", R"(a"b)"},
      {R"("""x")", R"("x)"},
      {"trailing ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::RemoveQuotesIfAny(c.text), UString(c.answer)) << c.text;
  }
}

}  // namespace
