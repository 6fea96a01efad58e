#include "qelutils/automation/packages.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "automation/archives.h"
#include "automation/directory_checks.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using test::Entries;
using test::Exists;
using test::Take;
using testing::ElementsAre;
using testing::HasSubstr;

// Packaging with "zip" archives and a real extractor, unpacking below a working directory whose
// name has capitals; `directories` become the custom directory file.
std::string UsePackaging(const std::vector<std::string>& directories, int part_load_option) {
  YOXT_set_string("QEL_kf_ApplicationPackageExtension", "zip");
  YOXT_set_string("QEL_kf_ApplicationPackageExtractor", test::kExtractor);
  YOXT_set_int("QEL_kf_PackagePartLoadOption", part_load_option);
  const std::string working = test::TempPath("Work/UnPacked");
  test::SetVariable("RIZED_TMP_DIR", working.c_str());
  std::string lines;
  for (const std::string& directory : directories) lines += directory + "\n";
  test::SetVariable("RIZED_CUSTOM_DIRECTORY_FILE", test::WriteTempFile("dirs.txt", lines).c_str());
  return working;
}

std::string App(const std::string& version) {
  return test::Archive("packages/App_" + version + ".zip",
                       {{"application/" + test::NativeLibrary("tool"), version},
                        {"menus/app.men", "MENU\nACTIONS   app.dfa\r\nACTIONS none\n"},
                        {"menus/app.dlg", "dialog"},
                        {"startup/readme.txt", "kept"}});
}

TEST(Packages, OnlyTheHighestVersionIsUnpackedAndItsResourcesArePrefixed) {
  App("v1");
  App("v2");
  test::WriteTempFile("packages/Bad.zip", "not an archive");
  const std::string working = UsePackaging({test::TempPath("packages")}, 1);
  char found[CFI_MAX_PATH_BYTES] = {};
  ASSERT_TRUE(QELOPEN_find_shared_library("application", "", "App_v2.tool", found));
  const std::string app = working + "/App_v2";
  EXPECT_EQ(std::string(found), app + "/application/" + test::NativeLibrary("App_v2.tool"));
  // The corrupt package's directory is gone, its entry stays.
  EXPECT_THAT(Entries(), ElementsAre(app, working + "/Bad"));
  EXPECT_FALSE(Exists(working + "/App_v1"));
  EXPECT_FALSE(Exists(working + "/Bad"));
  EXPECT_EQ(test::ReadFile(app + "/menus/App_v2.app.men"),
            "MENU\nACTIONS   App_v2.app.dfa\r\nACTIONS none\n");
  EXPECT_TRUE(Exists(app + "/menus/App_v2.app.dlg"));
  EXPECT_FALSE(Exists(app + "/menus/app.men"));
  EXPECT_TRUE(Exists(app + "/startup/readme.txt"));

  const char* name = nullptr;
  EXPECT_TRUE(QELOPEN_is_app_package((app + "/").c_str(), &name));
  EXPECT_STREQ(name, "App_v2");
  EXPECT_TRUE(QELOPEN_is_app_package_path((app + "/menus/x.men").c_str(), "menus", &name));
  EXPECT_FALSE(QELOPEN_is_app_package_path((app + "/x.men").c_str(), "menus", &name));
  EXPECT_EQ(name, nullptr);
  EXPECT_TRUE(QELOPEN_using_app_versioning());
  {
    test::LogCapture log;
    QELOPEN_app_dir_dump("built");
    EXPECT_EQ(log.log(), "\n#### QELOPEN_app_dir_dump - built ####\nDirectory_name = [ " + app +
                             " ], app_name = [ App_v2 ] \n\n\n");
  }
  EXPECT_EQ(Take(QELOPEN_get_versioned_application_name("App_v1")), "App_v2.");
  EXPECT_EQ(Take(QELOPEN_get_versioned_application_name("App_v1")), "App_v2");
  EXPECT_EQ(Take(QELOPEN_get_versioned_application_name("App_v3")), "App_v3.");
  EXPECT_EQ(Take(QELOPEN_get_versioned_application_name("Other")), "Other.");

  QELOPEN_shutdown();
  EXPECT_FALSE(Exists(app));
  EXPECT_FALSE(QELOPEN_is_app_package(app.c_str(), &name));
  EXPECT_THAT(Entries(), ElementsAre(app, working + "/Bad"));
}

TEST(Packages, WithoutVersionsTheFirstTakesTheEntryAndEachOtherIsAppended) {
  App("v1");
  App("v2");
  const std::string other = test::TempPath("other");
  test::Archive("other/App_v1.zip", {{"startup/b.txt", "b"}});
  // The ".so" in this application's name makes no file a library.
  test::Archive("packages/Acme.solver.zip", {{"startup/readme.txt", "r"}});
  const std::string working = UsePackaging({test::TempPath("packages"), other}, 0);
  QELOPEN_process_sub_directory("startup", [](char*) { return false; });
  EXPECT_THAT(Entries(), ElementsAre(working + "/Acme.solver", working + "/App_v11",
                                     working + "/App_v1", working + "/App_v2"));
  EXPECT_TRUE(Exists(working + "/Acme.solver/startup/readme.txt"));
  EXPECT_FALSE(QELOPEN_using_app_versioning());
  QELOPEN_reset_directories();
  EXPECT_FALSE(QELOPEN_ask_user_apps());
}

TEST(Packages, LinksAndBackslashNamesChangeNothingOutside) {
  const std::string outside = test::TempPath("outside");
  test::WriteTempFile("outside/tool.so", "tool");
  test::WriteTempFile("outside/menu.men", "ACTIONS x.dfa\n");
  const std::string staging = test::TempPath("staging");
  test::WriteTempFile("staging/menus/real.men", "ACTIONS a.dfa\n");
  if (!test::MakeLink(outside, staging + "/menus/linked") ||
      !test::MakeLink(outside + "/menu.men", staging + "/menus/other.men")) {
    GTEST_SKIP() << test::kNoLinkReason;
  }
  // Elsewhere a backslash is a letter of a name; on Windows it is a separator, and no name has one.
  if (!test::kWindows) test::WriteTempFile("staging/menus/..\\..\\..\\outside\\tool.so", "escape");
  test::ZipFolder(staging, test::TempPath("packages/App.zip"));
  const std::string working = UsePackaging({test::TempPath("packages")}, 0);
  QELOPEN_process_sub_directory("menus", [](char*) { return false; });
  const std::string app = working + "/App";
  EXPECT_TRUE(Exists(app + "/menus/App.real.men"));
  EXPECT_TRUE(CFI_is_symbolic_link((app + "/menus/other.men").c_str()));
  EXPECT_EQ(test::ReadFile(outside + "/tool.so"), "tool");
  EXPECT_EQ(test::ReadFile(outside + "/menu.men"), "ACTIONS x.dfa\n");
  EXPECT_FALSE(Exists(outside + "/App.tool.so"));
  QELOPEN_shutdown();
  EXPECT_FALSE(Exists(app));
  EXPECT_EQ(test::ReadFile(outside + "/tool.so"), "tool");
  EXPECT_EQ(test::ReadFile(outside + "/menu.men"), "ACTIONS x.dfa\n");
}

TEST(Packages, WithoutAnExtractorNothingIsUnpackedAndTheListIsKept) {
  App("v1");
  UsePackaging({test::TempPath("packages")}, 0);
  YOXT_unset("QEL_kf_ApplicationPackageExtractor");
  EXPECT_FALSE(QELOPEN_process_sub_directory("application", [](char*) { return true; }));
  // The entry of the custom file, spelt as the system spells paths.
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(test::TempPath("packages"))));
  EXPECT_FALSE(QELOPEN_ask_user_apps());
}

TEST(Packages, APackageOfARelativeDirectoryIsUnpackedByItsFullPath) {
  App("v1");
  ASSERT_EQ(chdir(test::TempPath().c_str()), 0);
  const std::string working = UsePackaging({"packages"}, 0);
  QELOPEN_process_sub_directory("startup", [](char*) { return false; });
  EXPECT_THAT(Entries(), ElementsAre(working + "/App_v1"));
  EXPECT_TRUE(Exists(working + "/App_v1/startup/readme.txt"));
}

TEST(Packages, APackageWhoseNameIsNoDirectoryNameIsLeftOut) {
  test::LogCapture log;
  for (const char* name : {".zip", "..zip", "...zip"}) {
    test::Archive(std::string("packages/") + name, {{"startup/readme.txt", "r"}});
  }
  const std::string working = UsePackaging({test::TempPath("packages")}, 0);
  QELOPEN_process_sub_directory("startup", [](char*) { return false; });
  // The entry of the custom file, spelt as the system spells paths.
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(test::TempPath("packages"))));
  EXPECT_FALSE(Exists(working + "1"));
  EXPECT_FALSE(Exists(working + "/..1"));
  EXPECT_FALSE(QELOPEN_ask_user_apps());
  EXPECT_THAT(log.notes(), HasSubstr("Unable to create application directory"));
}

TEST(Packages, ThePackageLeftOutFirstLeavesTheEntryToTheNext) {
  test::Archive("packages/.zip", {{"startup/readme.txt", "r"}});
  App("v1");
  const std::string working = UsePackaging({test::TempPath("packages")}, 0);
  QELOPEN_process_sub_directory("startup", [](char*) { return false; });
  EXPECT_THAT(Entries(), ElementsAre(working + "/App_v1"));
}

TEST(Packages, AnUnpackingThatThrowsAnythingLeavesNothingBehind) {
  App("v1");
  const std::string working = UsePackaging({test::TempPath("packages")}, 0);
  test::ThrowOnceOnEntering(working + "/App_v1");
  EXPECT_THROW(QELOPEN_process_sub_directory("startup", [](char*) { return false; }),
               Zanth::Error::Severe);
  EXPECT_FALSE(Exists(working + "/App_v1"));
  EXPECT_FALSE(QELOPEN_is_app_package((working + "/App_v1").c_str(), nullptr));
  EXPECT_FALSE(QELOPEN_ask_user_apps());
}

TEST(Packages, AnExtractorThatCannotStartLeavesNoDirectory) {
  test::LogCapture log;
  App("v1");
  const std::string working = UsePackaging({test::TempPath("packages")}, 0);
  YOXT_set_string("QEL_kf_ApplicationPackageExtractor", "no-such-extractor -x");
  QELOPEN_process_sub_directory("application", [](char*) { return true; });
  EXPECT_FALSE(Exists(working + "/App_v1"));
  EXPECT_FALSE(QELOPEN_ask_user_apps());
  EXPECT_THAT(log.reports(), HasSubstr("Application package not loaded = " +
                                       test::TempPath("packages/App_v1.zip")));
}

}  // namespace
