// Managed applications over several runs, each in a process of its own, against a data-management
// library that serves its items from a folder.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "automation/archives.h"
#include "automation/directory_checks.h"
#include "korv/file_system.h"
#include "korv/loader.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/packages.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using test::Entries;
using test::Exists;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Downloads() {
  return test::Lines(test::ReadFile(test::TempPath("server/downloads")));
}

// An item of the server at its revision, with an archive that holds "startup/<file>".
void Serve(const std::string& item, const std::string& revision, const std::string& archive,
           const std::string& file) {
  test::WriteTempFile("server/items/" + item + "/revision", revision + "\n");
  std::filesystem::remove_all(test::TempPath("server/items/" + item + "/files"));
  test::Archive("server/items/" + item + "/files/" + archive, {{"startup/" + file, revision}});
}

std::string UseManagedMode(const std::string& list) {
  test::SetVariable("QELMR_FIXTURE_SERVER", test::TempPath("server").c_str());
  const std::string managed = test::TempPath("site/managed");
  CFI_create_directory(managed.c_str());
  test::SetVariable("RIZED_MANAGED_APPS_DIR", managed.c_str());
  test::SetVariable("RIZED_MANAGED_APPS_LIST", test::WriteTempFile("apps.txt", list).c_str());
  YOXT_set_string("QEL_kf_ApplicationPackageExtractor", test::kExtractor);
  return managed;
}

void StartManaged() {
  LDR_add_search_folder((test::LibraryFolder() + "/automation_fixtures/managed").c_str());
  RTENV_set_qelmanager_active(true);
}

void Build() {
  QELOPEN_process_sub_directory("startup", [](char*) { return false; });
}

// One run of the application: the library starts afresh and builds its list.
void RunOnce(const std::function<void()>& checks = {}) {
  test::InNewProcess([&] {
    StartManaged();
    Build();
    if (checks) checks();
  });
}

TEST(ManagedApplications, AnItemIsFetchedAgainOnlyForANewRevision) {
  const std::string managed =
      UseManagedMode("ITEM=QA-1\nITEM = QA-2;\nITEM=0123456789ABCDEF\nno more\nITEM=QA-3\n");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  Serve("QA-2", "A", "Other.zip", "other.txt");
  Serve("QA-3", "A", "Never.zip", "never.txt");
  Serve("0123456789ABCDEF", "A", "Long.zip", "long.txt");
  RunOnce([&] {
    EXPECT_THAT(Entries(), ElementsAre(managed + "/Other", managed + "/Tool"));
    EXPECT_FALSE(QELOPEN_ask_user_apps());
  });
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-2"));
  EXPECT_EQ(test::ReadFile(managed + "/Tool/startup/first.txt"), "A");
  EXPECT_FALSE(Exists(managed + "/Tool.zip"));
  RunOnce();
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-2"));
  Serve("QA-1", "B", "Tool.zip", "second.txt");
  RunOnce();
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-2", "QA-1"));
  EXPECT_EQ(test::ReadFile(managed + "/Tool/startup/second.txt"), "B");
  EXPECT_FALSE(Exists(managed + "/Tool/startup/first.txt"));
  EXPECT_THAT(test::ReadFile(managed + "/REGISTRY.reg"), HasSubstr("QA-1;B;Tool\n"));
}

TEST(ManagedApplications, ADownloadWithoutAUsableNameDeletesNothing) {
  const std::string managed = UseManagedMode("ITEM=QA-1\nITEM=QA-2\n");
  test::WriteTempFile("site/keep.txt", "keep");
  test::WriteTempFile("site/managed/Tool/startup/keep.txt", "keep");
  // The registry names the old directory "..", and the new download is "...zip": "..". The
  // next item's new revision downloads nothing, so its old directory stays.
  test::WriteTempFile("site/managed/REGISTRY.reg", "QA-1;A;..\nQA-2;A;Tool\n");
  Serve("QA-1", "B", "...zip", "evil.txt");
  test::WriteTempFile("server/items/QA-2/revision", "B\n");
  RunOnce([] {
    const char* managed = std::getenv("RIZED_MANAGED_APPS_DIR");
    EXPECT_THAT(Entries(), ElementsAre(std::string(managed) + "/Tool"));
  });
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-2"));
  EXPECT_EQ(test::ReadFile(test::TempPath("site/keep.txt")), "keep");
  EXPECT_EQ(test::ReadFile(managed + "/Tool/startup/keep.txt"), "keep");
  EXPECT_EQ(test::ReadFile(managed + "/REGISTRY.reg"), "QA-1;A;..\nQA-2;A;Tool\n");
}

TEST(ManagedApplications, AnApplicationWhoseDirectoryCannotBeMadeIsLeftOut) {
  const std::string managed = UseManagedMode("ITEM=QA-1\n");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  test::WriteTempFile("site/managed/Tool", "a file in the way");
  const std::string working = test::TempPath("working");
  CFI_create_directory(working.c_str());
  test::InNewProcess([&] {
    test::LogCapture log;
    ASSERT_EQ(CFI_set_working_directory(working.c_str()), 0);
    StartManaged();
    Build();
    EXPECT_THAT(log.notes(), HasSubstr("Unable to create managed application"));
  });
  EXPECT_FALSE(Exists(working + "/startup"));
  EXPECT_EQ(test::ReadFile(managed + "/REGISTRY.reg"), "");
}

TEST(ManagedApplications, ACorruptArchiveRaisesOnceInARunAndIsFetchedInTheNext) {
  const std::string managed = UseManagedMode("ITEM=QA-1\n");
  test::WriteTempFile("server/items/QA-1/revision", "A\n");
  test::WriteTempFile("server/items/QA-1/files/Tool.zip", "not an archive");
  test::InNewProcess([] {
    StartManaged();
    EXPECT_EQ(test::RaisedCode(Build), QELOPEN_PACKAGE_NOT_LOADED);
    EXPECT_EQ(test::RaisedCode(Build), 0);
    EXPECT_THAT(Entries(), ElementsAre());
  });
  EXPECT_FALSE(Exists(managed + "/Tool"));
  EXPECT_FALSE(Exists(managed + "/Tool.zip"));
  EXPECT_EQ(test::ReadFile(managed + "/REGISTRY.reg"), "");
  Serve("QA-1", "A", "Tool.zip", "mended.txt");
  RunOnce();
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-1"));
  EXPECT_TRUE(Exists(managed + "/Tool/startup/mended.txt"));
}

TEST(ManagedApplications, AnUnpackingThatThrowsAnythingLeavesNothingBehind) {
  const std::string managed = UseManagedMode("ITEM=QA-1\n");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  test::InNewProcess([&] {
    StartManaged();
    test::ThrowOnceOnEntering(managed + "/Tool");
    EXPECT_THROW(Build(), Zanth::Error::Severe);
  });
  EXPECT_FALSE(Exists(managed + "/Tool"));
  EXPECT_FALSE(Exists(managed + "/Tool.zip"));
  EXPECT_EQ(test::ReadFile(managed + "/REGISTRY.reg"), "");
}

TEST(ManagedApplications, WithoutAnExtractorTheFirstArchiveIsNotedAndNoneIsUnpacked) {
  const std::string managed = UseManagedMode("ITEM=QA-1\nITEM=QA-2\n");
  YOXT_unset("QEL_kf_ApplicationPackageExtractor");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  Serve("QA-2", "A", "Other.zip", "other.txt");
  test::InNewProcess([] {
    test::LogCapture log;
    StartManaged();
    Build();
    const std::string notes = log.notes();
    EXPECT_THAT(notes, HasSubstr("You must define the customer default"));
    EXPECT_EQ(notes.find("You must define"), notes.rfind("You must define"));
    EXPECT_THAT(Entries(), ElementsAre());
  });
  EXPECT_THAT(Downloads(), ElementsAre("QA-1", "QA-2"));
  EXPECT_EQ(test::ReadFile(managed + "/REGISTRY.reg"), "");
}

TEST(ManagedApplications, ASpecificationNamesTheListFile) {
  const std::string managed = UseManagedMode("");
  test::SetVariable("RIZED_MANAGED_APPS_LIST", "@DB/Tools/Site");
  test::WriteTempFile("server/specs/Tools/Site/revision", "C\n");
  test::WriteTempFile("server/specs/Tools/Site/files/apps.txt", "ITEM=QA-1\n");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  RunOnce();
  EXPECT_TRUE(Exists(managed + "/Tool/startup/first.txt"));
}

TEST(ManagedApplications, OutsideManagedModeOrWithoutAListNothingIsFetched) {
  UseManagedMode("ITEM=QA-1\n");
  Serve("QA-1", "A", "Tool.zip", "first.txt");
  test::InNewProcess(Build);
  test::SetVariable("RIZED_MANAGED_APPS_LIST", test::TempPath("missing").c_str());
  test::InNewProcess([] {
    test::LogCapture log;
    StartManaged();
    Build();
    EXPECT_THAT(log.notes(), HasSubstr("Unable to find the specified file spec"));
  });
  EXPECT_THAT(Downloads(), ElementsAre());
}

}  // namespace
