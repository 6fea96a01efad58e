/*
 * Builds small trees in the temporary folder, points environment variables and a custom directory
 * file at them, and checks which directories the search finds and in what order. The list is made
 * by the first walk or search and kept until it is reset, so the tests set up files and variables
 * first and read the list with Entries afterwards. The later tests cover walks over files, whose
 * callbacks collect paths in static vectors.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include <string>
#include <vector>

#include "automation/directory_checks.h"
#include "korv/configuration.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/product.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"
#include "support/errors.h"
#include "support/fakes/windows.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using test::Entries;
using testing::ElementsAre;
using testing::HasSubstr;

// Parents are made as needed: "site/a" works before there is a "site". A failure is reported with
// the path but does not end the test.
std::string Dir(const std::string& name) {
  const std::string path = test::TempPath(name);
  EXPECT_EQ(CFI_create_directory(path.c_str()), 0) << path;
  return path;
}

// The roots that have `sub`, in the order in which they are visited.
std::vector<std::string> Visit(const char* sub, bool reverse = false) {
  std::vector<std::string> visited;
  // A walk also builds the list when there is none yet, and several tests call Visit just for
  // that.
  QELOPEN_process_sub_directory(
      sub,
      [&](char* path) {
        visited.emplace_back(path);
        // False asks for the next root; true would end the walk at this one.
        return false;
      },
      reverse);
  return visited;
}

// Has to run before the first walk, which reads the file to build the list.
void UseCustomFile(const std::string& contents) {
  test::SetVariable("RIZED_CUSTOM_DIRECTORY_FILE",
                    test::WriteTempFile("dirs.txt", contents).c_str());
}

TEST(DirectoryList, IsBuiltInItsOrderFromEverySource) {
  // The directory c gets no "startup", so it is expected in the list but not among the visited
  // ones.
  const std::string a = Dir("site/a"), b = Dir("site/b"), c = Dir("c");
  Dir("site/a/startup");
  Dir("site/b/startup");
  const std::string acme = Dir("install/acme"), menus = Dir("install/menus/en");
  const std::string package = Dir("package");
  test::SetVariable("TWO_ROOTS", (a + ";" + b).c_str());
  test::WriteTempFile("more.txt", c + "\n");
  // An include's name ends at a blank, which the temporary folder's path may hold.
  test::SetVariable("MORE", test::TempPath("more.txt").c_str());
  UseCustomFile("# site\r\n${TWO_ROOTS}\r\n#include ${MORE}\r\n");
  test::SetVariable("ACME_DIR", acme.c_str());
  test::SetVariable(
      "RIZED_MANIFEST_FILES",
      test::WriteTempFile("acme.manifest",
                          "\\Configuration\\UISettings\\applicationName=ACME\n"
                          "\\Configuration\\UISettings\\applicationDirectory=ACME_DIR\n")
          .c_str());
  // The list takes the parent of a menu directory: install/menus/en adds install/menus.
  test::SetVariable("RIZED_DEFAULT_MENU_DIR", menus.c_str());
  test::SetVariable("RIZED_PACKAGE_DIR", package.c_str());
  // Reading the list does not build it, so it is empty until the first Visit.
  EXPECT_THAT(Entries(), ElementsAre());
  EXPECT_THAT(Visit("startup"), ElementsAre(a + "/startup", b + "/startup"));
  // The custom files' directories are spelt as the system spells paths, the settings' as set.
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(a), test::SystemPath(b), test::SystemPath(c),
                                     acme, test::TempPath("install/menus"), package));
  EXPECT_THAT(Visit("startup", true), ElementsAre(b + "/startup", a + "/startup"));
  // The caller owns the text and frees it with SM_free. A name that no manifest gives yields null.
  char* kit = QELOPEN_get_application_kit_directory("ACME");
  EXPECT_STREQ(kit, acme.c_str());
  SM_free(kit);
  EXPECT_EQ(QELOPEN_get_application_kit_directory("OTHER"), nullptr);
}

TEST(DirectoryList, WithTheDebugTokenOnTheReportTellsWhereEachDirectoryCameFrom) {
  const auto dialog = test::FakeInfoDialog::Attach();
  const std::string a = Dir("a");
  UseCustomFile("# site\n" + a + "\n");
  // The flag, the fake dialog and the log capture have to be in place before Visit, because the
  // report is made while the list is built.
  RDEBUG_set_flag("QELOPEN_UTILS", 1);
  test::LogCapture log;
  Visit("startup");
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(a)));
  EXPECT_THAT(dialog->calls, HasSubstr("(1026)"));
  EXPECT_THAT(dialog->lastPage, HasSubstr("VyrnOpen Search Paths"));
  EXPECT_THAT(dialog->shownText, HasSubstr(test::TempPath("dirs.txt")));
  EXPECT_THAT(dialog->shownText, HasSubstr(a));
  EXPECT_THAT(log.log(), HasSubstr("QELOPEN_UTILS:: Adding directory :" + test::SystemPath(a) +
                                   ": to list\n"));
  EXPECT_THAT(log.log(), HasSubstr("List after processing find_directories: 1\n    " +
                                   test::SystemPath(a) + "\n"));
}

TEST(DirectoryList, ASubDirectoryMadeLaterIsSeenAfterAReset) {
  const std::string a = Dir("a");
  UseCustomFile(a + "\n");
  EXPECT_THAT(Visit("udo"), ElementsAre());
  Dir("a/udo");
  // The first walk has remembered that no root has "udo", so the new directory stays unseen until
  // the reset drops both that answer and the list.
  EXPECT_THAT(Visit("udo"), ElementsAre());
  QELOPEN_reset_directories();
  EXPECT_THAT(Entries(), ElementsAre());
  EXPECT_THAT(Visit("udo"), ElementsAre(a + "/udo"));
}

TEST(DirectoryList, TheFirstTrueCallStopsTheWalk) {
  const std::string a = Dir("a"), b = Dir("b");
  Dir("a/menus");
  Dir("b/menus");
  UseCustomFile(a + ";" + b + "\n");
  int calls = 0;
  // Both roots have "menus", so a count of 1 shows that the first true ended the walk; the result
  // tells that some call returned true.
  EXPECT_TRUE(QELOPEN_process_sub_directory(
      "menus", [&](char*) { return ++calls == 1; }, true));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(QELOPEN_process_sub_directory("none", [](char*) { return true; }));
  EXPECT_FALSE(QELOPEN_process_sub_directory("none", {})) << "an empty call that is never made";
  // An empty std::function throws when it is called, not when it is passed. The line above finds
  // no directory and so never calls it.
  EXPECT_THROW(QELOPEN_process_sub_directory("menus", {}), std::bad_function_call);
}

TEST(DirectoryList, DevelopmentCopiesComeBeforeTheInstalledApplication) {
  const std::string installed = Dir("install/kits/cam"), other = Dir("install/kits/other");
  Dir(test::TempPath("dev1/x/cam/startup").substr(test::TempPath().size() + 1));
  Dir("dev2/cam/application");
  // No installed directory is called "lonely", so this copy stays out of the list. The two copies
  // of cam go in front of the installed one, in the order of KIT_DEV_PATHS, even where a copy lies
  // a level deeper, as in dev1/x/cam.
  Dir("dev2/lonely/menus");
  UseCustomFile(installed + "\n" + other + "\n");
  test::SetVariable("KIT_DEV_PATHS",
                    (test::TempPath("dev1") + ";" + test::TempPath("dev2")).c_str());
  Visit("startup");
  EXPECT_THAT(Entries(), ElementsAre(test::TempPath("dev1/x/cam"), test::TempPath("dev2/cam"),
                                     test::SystemPath(installed), test::SystemPath(other)));
  EXPECT_TRUE(QELOPEN_ask_loaded_directories_from_kits_dev());
}

TEST(DirectoryList, EachKitRootIsWalkedAsTheDirectoryItNames) {
  // "$SPOT" in a root's name is no reference to a variable, and a root named "startup" is not
  // itself an application's directory.
  const std::string cam = Dir("install/kits/cam"), tool = Dir("install/kits/tool");
  Dir("dev$SPOT/cam/startup");
  // Would join the list if "$SPOT" were expanded, since the root would then be devx. In the same
  // way own/tool would join if the root own/tool/startup were taken for a part of an application.
  Dir("devx/tool/startup");
  Dir("own/tool/startup");
  test::SetVariable("SPOT", "x");
  UseCustomFile(cam + "\n" + tool + "\n");
  test::SetVariable(
      "KIT_DEV_PATHS",
      (test::TempPath("dev$SPOT") + ";" + test::TempPath("own/tool/startup")).c_str());
  Visit("startup");
  EXPECT_THAT(Entries(), ElementsAre(test::TempPath("dev$SPOT/cam"), test::SystemPath(cam),
                                     test::SystemPath(tool)));
}

TEST(DirectoryList, NoRootStandsForTheWorkingDirectory) {
  // A menu directory without a parent and an empty package directory add no root, so a library
  // planted in the working directory is not found.
  test::WriteTempFile("startup/" + test::NativeLibrary("libplanted"), "");
  // Asserted, because the planted library lies at "startup/" relative to this directory; from
  // elsewhere an empty root would go unnoticed.
  ASSERT_EQ(chdir(test::TempPath().c_str()), 0);
  const std::string a = Dir("a");
  UseCustomFile(a + "\n");
  test::SetVariable("RIZED_DEFAULT_MENU_DIR", ("menus;" + test::TempPath("b/menus")).c_str());
  test::SetVariable("RIZED_PACKAGE_DIR", "");
  char buffer[CFI_MAX_PATH_BYTES] = "";
  EXPECT_FALSE(QELOPEN_find_shared_library("startup", nullptr, "libplanted", buffer)) << buffer;
  // The directory b was never made: the parent of a menu directory is listed without a check that
  // it exists.
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(a), test::TempPath("b")));
}

TEST(DirectoryList, TheInstallSimulatorLeavesOutMissingKits) {
  const std::string cam = Dir("install/kits/cam"), other = Dir("install/kits/other");
  const std::string outside = Dir("outside");
  Dir("dev/cam/startup");
  UseCustomFile(cam + "\n" + other + "\n" + outside + "\n");
  test::SetVariable("KIT_DEV_PATHS", test::TempPath("dev").c_str());
  // The name OTHER matches the directory "other" in spite of its case. The copy under dev and the
  // directory outside the kits are absent from the result too, which leaves the installed cam.
  Zanth::System::Internals::InstallSimulator::SetSimulation(true, {"OTHER"});
  Visit("startup");
  EXPECT_THAT(Entries(), ElementsAre(test::SystemPath(cam)));
}

TEST(DirectoryList, FilesAreFoundRootByRoot) {
  const std::string a = Dir("a"), b = Dir("b");
  const std::string tools = test::NativeLibrary("tools");
  Dir("a/application/" + tools);  // a directory of that name does not count
  test::WriteTempFile("b/application/" + tools, "");
  Dir("a/application/x64");
  test::WriteTempFile("a/application/x64/" + test::NativeLibrary("fast"), "");
  test::WriteTempFile("b/application/" + test::NativeLibrary("App_v2.tool"), "");
  UseCustomFile(a + "\n" + b + "\n");
  char buffer[CFI_MAX_PATH_BYTES] = "";
  // An empty text and null both mean that there is no further sub-directory. This name already
  // ends in the library's extension, which is not added twice.
  EXPECT_TRUE(QELOPEN_find_shared_library("application", "", tools.c_str(), buffer));
  EXPECT_EQ(std::string(buffer), b + "/application/" + tools);
  // The ".tool" in the name does not count as the library's extension, so that is still added
  // after it.
  EXPECT_TRUE(QELOPEN_find_shared_library("application", nullptr, "App_v2.tool", buffer));
  EXPECT_EQ(std::string(buffer), b + "/application/" + test::NativeLibrary("App_v2.tool"));
  EXPECT_TRUE(QELOPEN_find_file("application", "x64", "fast", CFI_TYPE_NATIVE_LIBRARY, buffer));
  EXPECT_EQ(std::string(buffer), a + "/application/x64/" + test::NativeLibrary("fast"));
  // A marker that shows whether a failed search writes to the buffer. The tools library lies in
  // application and not in application/x64, so nothing is found.
  std::strcpy(buffer, "untouched");
  EXPECT_FALSE(QELOPEN_find_file("application", "x64", "tools", QELOPEN_ANY_FILE, buffer));
  EXPECT_STREQ(buffer, "untouched");
}

// What the walk hands its callback, which is spelt as the system spells paths.
std::vector<std::string> Walked(const char* specification, int type, bool recursive) {
  // Static, because a lambda passed as a plain function pointer cannot capture, while a static
  // local needs no capture. The calls share it, so it is emptied first and returned as a copy.
  static std::vector<std::string> walked;
  walked.clear();
  DIR_walk_directory(
      specification, type, recursive, nullptr,
      [](const char* path, int, void*) {
        walked.emplace_back(path);
        return false;
      },
      nullptr);
  return walked;
}

TEST(DirectoryWalk, SpecificationsNameListsVariablesAndTheApplicationDirectories) {
  test::WriteTempFile("one/a.txt", "");
  test::WriteTempFile("two/b.txt", "");
  test::SetVariable("BOTH", (test::TempPath("one") + ";" + test::TempPath("two")).c_str());
  EXPECT_THAT(Walked("$BOTH", CFI_TYPE_ANY, false),
              ElementsAre(test::SystemPath(test::TempPath("one/a.txt")),
                          test::SystemPath(test::TempPath("two/b.txt"))));
  test::UnsetVariable("WYX_ROOTS");
  // The callback would end the walk with true at the first entry, so false shows that an unset
  // variable yields nothing to walk.
  EXPECT_FALSE(DIR_walk_directory(
      "$WYX_ROOTS/one", CFI_TYPE_ANY, false, nullptr, [](const char*, int, void*) { return true; },
      nullptr));
  test::WriteTempFile("app/startup/init.txt", "");
  UseCustomFile(test::TempPath("app") + "\n");
  // The test sets no variable of this name; the walk replaces it with the "startup" directories of
  // the list.
  EXPECT_THAT(Walked("$QELOPEN_STARTUP_DIR", CFI_TYPE_ANY, false),
              ElementsAre(test::SystemPath(test::TempPath("app/startup/init.txt"))));
}

TEST(DirectoryWalk, ARecursiveWalkTakesFoundDirectoriesAsPathsAndNeverLoops) {
  // Taken as a specification, this directory's name would be expanded and split at the semicolon.
  // Found during a walk, it has to be used as it stands.
  test::WriteTempFile("tree/$HOME;x/deep.txt", "");
  test::WriteTempFile("tree/top.txt", "");
  const bool loops = test::MakeLink(test::TempPath("tree"), test::TempPath("tree/loop"));
  EXPECT_THAT(Walked(test::TempPath("tree").c_str(), CFI_TYPE_ANY, true),
              ElementsAre(test::SystemPath(test::TempPath("tree/$HOME;x/deep.txt")),
                          test::SystemPath(test::TempPath("tree/top.txt"))));
  // Skips after the expectations, so they are still checked where no link can be made.
  if (!loops) GTEST_SKIP() << test::kNoLinkReason;
}

// A directory whose path leaves room for a short name but not for a long one, with one of each.
std::string DeepDirectoryWithAShortAndALongName() {
  std::string relative = "deep";
  // Each turn adds 101 characters, and the loop leaves a path at least CFI_MAX_PATH_CHARS - 151
  // long but shorter than CFI_MAX_PATH_CHARS - 50. "/a" adds 2 and fits, while a slash and 200
  // letters add 201 and pass the limit by 50 or more.
  while (test::TempPath(relative).size() + 101 < CFI_MAX_PATH_CHARS - 50) {
    relative += "/" + std::string(100, 'd');
  }
  test::WriteTempFile(relative + "/a", "");
  test::WriteTempFile(relative + "/" + std::string(200, 'f'), "");
  return test::TempPath(relative);
}

TEST(DirectoryWalk, AnEntryTooLongForTheFileLayerRaisesInAWalkAndIsLeftOutOfAListing) {
  const std::string deep = DeepDirectoryWithAShortAndALongName();
  EXPECT_EQ(test::RaisedCode([&] { Walked(test::TempPath("deep").c_str(), CFI_TYPE_ANY, true); }),
            CFI_ERROR_NAME_TOO_LONG);
  EXPECT_THAT(test::RaisedMessage([&] { Walked(deep.c_str(), CFI_TYPE_ANY, false); }),
              testing::HasSubstr("merging directory " + deep + " and file fff"));

  // Set for the listing, which raises nothing for the long name: it notes the error, leaves the
  // entry out and still hands over the short one.
  MACH__checking_level = 1;
  test::LogCapture log;
  static std::vector<std::string> listed;
  QELOPEN_walk_directory(
      deep.c_str(),
      [](const char* path, const char*) {
        listed.emplace_back(path);
        return false;
      },
      "");
  EXPECT_THAT(listed, ElementsAre(deep + "/a"));
  EXPECT_THAT(log.notes(), testing::HasSubstr("unexpected error"));
}

TEST(DirectoryWalk, LocateFileFindsTheFirstFileOfThatName) {
  Dir("first");
  test::WriteTempFile("second/sub/plan.txt", "");
  const std::string first = test::TempPath("first"), second = test::TempPath("second");
  const char* specifications[] = {first.c_str(), second.c_str()};
  // The file lies one level down in second/sub, so a search that is not recursive returns null.
  EXPECT_EQ(DIR_locate_file(2, specifications, false, "plan.txt"), nullptr);
  char* found = DIR_locate_file(2, specifications, true, "plan.txt");
  EXPECT_STREQ(found, test::SystemPath(test::TempPath("second/sub/plan.txt")).c_str());
  SM_free(found);
  EXPECT_EQ(DIR_locate_file(2, specifications, true, nullptr), nullptr);
}

}  // namespace
