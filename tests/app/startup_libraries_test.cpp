#include "qelutils/app/startup_libraries.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "kog/session.h"
#include "korv/configuration.h"
#include "korv/environment.h"
#include "korv/loader.h"
#include "korv/search_services.h"
#include "korv/ui_state.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/library.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Zanth::UString;

constexpr const char* kOwnLibraries =
    R"("libqelutils", "libkorv", "libkog", "libyoxt", "libqelmath", "libtavdef", "libqelhost")";

std::string Fixtures(const char* folder) { return test::LibraryFolder() + "/" + folder; }

/// A static list of `names`, with the other makers' libraries that lie beside the project's own
/// and that this program loaded: an installation lists those too.
std::string StaticList(std::string names) {
  for (const std::string& bundled : test::BundledLibraries()) {
    if (!test::IsLibraryLoaded(bundled.c_str())) continue;
    names += R"(, ")" + test::Utf8(test::PathOf(bundled).stem()) + '"';
  }
  return R"("staticliblist": [)" + names + "]";
}

/// A start-up of the project's own libraries, with the expected-library file `json`, the library
/// path of the build and of the start-up fixtures, and the checking level `level`.
class StartupCheck : public testing::Test {
 protected:
  void Start(const std::string& json, int level = 1,
             const std::string& fixtures = Fixtures("startup_fixtures")) {
    MACH__checking_level = level;
    test::WriteTempFile("config/debug/startuplibrarylist.json", json);
    Zanth::System::SearchServices::SetConfigFolders({test::TempPath("config")});
    ENV_set_variable("RIZED_LIB_PATH", (test::LibraryFolder() + ";" + fixtures).c_str());
    SYS_snapshot_static_libraries_loaded();
  }

  static std::string Expected(const std::string& dynamicList, const std::string& more = "") {
    return R"({"wnt": {)" + StaticList(kOwnLibraries) + R"(, "dynamicliblist": [)" + dynamicList +
           "]" + more + "}}";
  }

  /// Loads the start-up fixture lib`name` by its path.
  static void Load(const char* name) {
    ASSERT_NE(LDR_load_image(test::PluginPath(name, "startup_fixtures").c_str(), 0), nullptr);
  }

  /// Routes the listing into a file, and answers a function that closes the device and reads it.
  static std::string ListingFile() {
    const std::string listing = test::TempPath("startup.lis");
    FSPEC name(listing);
    int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
    int status = 0;
    g520(&code, &name.length, &kind, &status);
    return listing;
  }

  test::LogCapture m_log;
};

TEST_F(StartupCheck, ReportsOnlyTheUnlistedLibraryLoadedAfterTheSnapshot) {
  Start(Expected(R"("LibListed")"));
  Load("listed");
  Load("unlisted");
  const std::string listing = ListingFile();
  SYS_check_startup_libraries_loaded();

  EXPECT_TRUE(SYS_get_unexpected_static_libraries_loaded().empty());
  EXPECT_THAT(SYS_get_unexpected_dynamic_libraries_loaded(), ElementsAre("libunlisted"));
  const std::string rule(86, '=');
  EXPECT_THAT(m_log.log(),
              HasSubstr("\n" + rule +
                        "\nERROR: Due to your code changes the following extra libraries are "
                        "loaded during Vyrn startup.\nDynamically after main:\nlibunlisted\n"));
  EXPECT_THAT(m_log.log(), HasSubstr("lists.\n" + rule + "\n"));
  EXPECT_THAT(m_log.log(), testing::Not(HasSubstr("These DLLs")));
  // The window was closed, so the check opened the device and leaves it open.
  BASE_LISTWIN_close_device();
  const std::string listed = test::ReadFile(listing);
  EXPECT_THAT(listed, HasSubstr("Dynamically after main:\nlibunlisted\n"));
  EXPECT_THAT(listed, testing::Not(HasSubstr("liblisted")));
  EXPECT_THAT(*SYS_vaziver_loaded_libs(), testing::IsSupersetOf({"libqelutils", "libunlisted"}));
}

// The system answers the folders of modules in one spelling; a setting may name one in another.
TEST_F(StartupCheck, FindsTheFolderOfTheSettingHoweverItIsSpelt) {
  std::string fixtures = UString(Fixtures("startup_fixtures")).to_upper().str() + "/";
  std::ranges::replace(fixtures, '/', '\\');
  Start(Expected(""), 1, fixtures);
  Load("unlisted");
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(SYS_get_unexpected_dynamic_libraries_loaded(), ElementsAre("libunlisted"));
}

TEST_F(StartupCheck, AStaticLibraryOfTheDynamicListIsStaticAndUnexpected) {
  Load("listed");
  Start(R"({"wnt": {)" + StaticList(R"("libqelutils", "libkorv", "libkog", "libyoxt")") + R"(,
                    "dynamicliblist": ["libqelmath", "libtavdef", "libqelhost", "liblisted"],
                    "cloudliblist": ["libunlisted"], "other": ["x"]}})",
        2);
  Zanth::System::ConfigurationManager::SetApplicationStartupLibraries({"libqelmath", "LIBTAVDEF"});
  LISTUI_set_qf_lwin_open(true);
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Playing);
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(
      m_log.assertions(),
      HasSubstr("Statically brought in by the image:\n liblisted\nlibqelhost\nlibtavdef\n"));
  EXPECT_THAT(m_log.logFile(), HasSubstr("[sys_startup_lib_check:678]"));
  EXPECT_THAT(SYS_get_unexpected_static_libraries_loaded(),
              ElementsAre("liblisted", "libqelhost", "libtavdef"));
  EXPECT_TRUE(SYS_get_unexpected_dynamic_libraries_loaded().empty());
  EXPECT_THAT(m_log.log(), HasSubstr("Statically brought in by the image:\nliblisted\nlibqelhost\n"
                                     "libtavdef\n"));
  // The configuration's names are used as they stand, and the cloud list only in cloud mode.
  EXPECT_THAT(m_log.log(),
              HasSubstr("These DLLs can be removed from library lists\nLIBTAVDEF\n====="));

  // A second check keeps the names of the static set.
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(SYS_get_unexpected_static_libraries_loaded(),
              ElementsAre("liblisted", "libqelhost", "libtavdef"));
}

TEST_F(StartupCheck, ADisabledReportStillGathersAndOtherDynamicLibrariesAreNoted) {
  ENV_set_variable("RIZED_DISABLE_STARTUP_LIB_CHECK", "1");
  Start(Expected(""));
  SYS_library_set known;
  SYS_snapshot_libraries_loaded(known);
  Load("unlisted");
  Load("listed");
  SYS_set_other_dynamic_libs(known);
  SYS_check_startup_libraries_loaded();
  EXPECT_TRUE(SYS_get_unexpected_dynamic_libraries_loaded().empty());
  EXPECT_THAT(m_log.log(), HasSubstr("NOTE: Other additional dynamically loaded libraries during "
                                     "Vyrn startup.\n"));
  EXPECT_THAT(m_log.log(), testing::Not(HasSubstr("ERROR: Due to")));
  EXPECT_THAT(*SYS_vaziver_loaded_libs(), testing::Contains("liblisted"));
}

TEST_F(StartupCheck, OnlyTheValueOneDisablesTheReport) {
  ENV_set_variable("RIZED_DISABLE_STARTUP_LIB_CHECK", "1");
  Start(Expected(""));
  Load("unlisted");
  Load("listed");
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(SYS_get_unexpected_dynamic_libraries_loaded(),
              ElementsAre("libunlisted", "liblisted"));
  EXPECT_THAT(m_log.log(), testing::Not(HasSubstr("ERROR: Due to")));
  ENV_set_variable("RIZED_DISABLE_STARTUP_LIB_CHECK", "2");
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Playing);
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(SYS_get_unexpected_dynamic_libraries_loaded(),
              ElementsAre("liblisted", "libunlisted"));
  EXPECT_THAT(m_log.log(), HasSubstr("ERROR: Due to"));
  EXPECT_EQ(m_log.assertions(), "");
}

TEST_F(StartupCheck, DoesNothingBelowLevelOneOrWithoutTheFile) {
  Start(Expected(""), 0);
  Load("unlisted");
  SYS_check_startup_libraries_loaded();
  EXPECT_EQ(m_log.log(), "");
  EXPECT_TRUE(SYS_vaziver_loaded_libs()->empty());
  MACH__checking_level = 1;
  std::filesystem::remove(test::TempPath("config/debug/startuplibrarylist.json"));
  SYS_check_startup_libraries_loaded();
  EXPECT_EQ(m_log.log(),
            "Errorin populate_startup_libraries_name() : StartupLibList.json not found\n");
  EXPECT_TRUE(SYS_vaziver_loaded_libs()->empty());
}

TEST_F(StartupCheck, ASyntaxErrorIsLoggedAndTheCheckGoesOn) {
  Start("{\"wnt\": {\n\"staticliblist\": [\"libqelutils\",,]}}");
  Load("unlisted");
  SYS_check_startup_libraries_loaded();
  EXPECT_THAT(m_log.log(), HasSubstr("startuplibrarylist.json on line: 2\n"));
  // Nothing was read, so even the project's own libraries are extra.
  EXPECT_THAT(SYS_get_unexpected_static_libraries_loaded(), testing::Contains("libkorv"));

  m_log.Clear();
  std::string deep =
      "{\"wnt\": {\"staticliblist\": " + std::string(200, '[') + std::string(200, ']') + "}}";
  test::WriteTempFile("config/debug/startuplibrarylist.json", deep);
  EXPECT_TRUE(populate_startup_libraries_name());
  EXPECT_THAT(m_log.log(), HasSubstr("Error parsing: "));

  // The property tree's own error travels out of the check.
  test::WriteTempFile("config/debug/startuplibrarylist.json", R"({"unix": {}})");
  try {
    SYS_check_startup_libraries_loaded();
    ADD_FAILURE() << "a file without the member for this system was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::StartsWith("No such node"));
  }
}

TEST_F(StartupCheck, DebugListsCountForTheNameSnapshotsOnly) {
  const std::string extension = test::Utf8(test::PathOf(test::PluginPath("sorrant")).extension());
  test::WriteTempFile("kits/debug/extra.txt", "LibSorrant" + extension + "\nnot a library\n");
  test::WriteTempFile("kits/debug/notes.md", "libquarnel" + extension + "\n");
  Zanth::System::SearchServices::SetKitsDirectory(test::TempPath("kits"));
  Start(Expected(""));
  SYS_library_set before;
  SYS_snapshot_loaded_vyrnlibs(before);
  EXPECT_TRUE(before.contains("libqelutils"));
  LDR_add_search_folder(Fixtures("app_fixtures").c_str());
  ASSERT_NE(LDR_load_image("libsorrant", 0), nullptr);
  ASSERT_NE(LDR_load_image("libquarnel", 0), nullptr);
  SYS_library_set delta;
  SYS_loaded_vyrnlibs_delta(before, delta);
  EXPECT_THAT(delta, ElementsAre("libsorrant"));
  SYS_check_startup_libraries_loaded();
  EXPECT_TRUE(SYS_get_unexpected_dynamic_libraries_loaded().empty());
  EXPECT_TRUE(SYS_vaziver_loaded_libs()->contains("libsorrant"));
}

TEST(StartupLibraryPath, WithoutOneNoModuleBelongsAndACheckingRunSaysSo) {
  test::LogCapture log;
  MACH__checking_level = 1;
  SYS_library_set names;
  SYS_snapshot_loaded_vyrnlibs(names);
  EXPECT_TRUE(names.empty());
  EXPECT_THAT(log.assertions(), HasSubstr("env_lib_path != 0"));
  EXPECT_THAT(log.logFile(), HasSubstr("env_lib_path != 0 [sys_startup_lib_check:334]"));
}

}  // namespace
