#include "korv/loader.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "fixtures/loader/greeter.h"
#include "korv/environment.h"
#include "korv/library_callbacks.h"
#include "korv/search_services.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using test::IGreeter;
using testing::HasSubstr;
using Zanth::System::LibraryCallbackRegistrant;

std::string GreeterPath() { return test::PluginPath("greeter"); }

TEST(Loader, EverySpellingOfANameGivesOneModule) {
  LDR_module_s* module = LDR_load_image("greeter", 0);
  ASSERT_NE(module, nullptr) << LDR_AskErrorMessage();
  const std::string extension = LDR_get_native_library_extension();
  const std::string names[] = {"libgreeter", "greeter" + extension, "libgreeter" + extension,
                               GreeterPath(), test::LibraryFolder() + "\\greeter"};
  for (const std::string& name : names) EXPECT_EQ(LDR_load_image(name.c_str(), 0), module) << name;
}

TEST(Loader, SearchesItsFoldersButNotTheWorkingDirectory) {
  const std::string site =
      test::TempPath("libsite.v2" + std::string(LDR_get_native_library_extension()));
  std::filesystem::copy_file(GreeterPath(), site);
  std::filesystem::current_path(test::TempPath());
  EXPECT_EQ(LDR_load_image("site.v2", 0), nullptr);

  ENV_set_variable("RIZED_LIB_PATH", ("/nowhere;;" + test::TempPath()).c_str());
  EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary("site.v2"), site);
  LDR_module_s* module = LDR_load_image("site.v2", 0);
  EXPECT_EQ(LDR_ask_module_path(module), site);
  EXPECT_EQ(LDR_load_image("./site.v2", 0), module);
}

// A relative folder of the library path or of the host names the working directory, wherever that
// is: a bare name is not sought there.
TEST(Loader, RelativeSearchFoldersAreSkipped) {
  const std::string work = test::TempPath("work");
  std::filesystem::create_directories(work + "/lib");
  const std::string extension = LDR_get_native_library_extension();
  std::filesystem::copy_file(GreeterPath(), work + "/libplanted" + extension);
  std::filesystem::copy_file(GreeterPath(), work + "/lib/libplanted" + extension);
  std::filesystem::current_path(work);
  std::vector<std::string> relative = {".", "./", "lib", "../work", "../work/lib"};
  // On Windows: the root of the working directory's drive, also behind three delimiters, and a
  // drive's current folder.
  if (test::kWindows) {
    relative.insert(relative.end(), {work.substr(2), "//" + work.substr(2), work.substr(0, 2)});
  }
  for (const std::string& folder : relative) {
    ENV_set_variable("RIZED_LIB_PATH", ("/nowhere;" + folder).c_str());
    EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary("planted"), "") << folder;
    EXPECT_EQ(LDR_load_image("planted", 0), nullptr) << folder;
  }
  LDR_add_search_folder("lib");
  EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary("planted"), "");
  ENV_set_variable("RIZED_LIB_PATH", (work + "/lib").c_str());
  EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary("planted"),
            work + "/lib/libplanted" + extension);
}

// The dynamic linker seeks a bare name in the folders of LD_LIBRARY_PATH as the program started
// with it, and takes an empty or a relative one from the working directory: a fresh run with such
// a folder loads nothing from there, and still what an absolute folder of the list holds.
constexpr const char* kPlantedFolderVariable = "QELUTILS_TEST_PLANTED_FOLDER";
constexpr const char* kPlantedFromVariable = "QELUTILS_TEST_PLANTED_FROM";
constexpr const char* kPlantedNameVariable = "QELUTILS_TEST_PLANTED_NAME";

TEST(Loader, ABareNameIsNotSoughtInARelativeFolderOfTheDynamicLinker) {
  if (test::kWindows) GTEST_SKIP() << "the Windows loader seeks in the system's folders alone";
  const std::string work = test::TempPath("work");
  std::filesystem::create_directories(work + "/lib");
  std::filesystem::copy_file(GreeterPath(), work + "/libplanted.so");
  std::filesystem::copy_file(GreeterPath(), work + "/lib/libplanted.so");
  const char* before = std::getenv("LD_LIBRARY_PATH");
  const std::string usual = before != nullptr ? std::string(":") + before : "";
  ASSERT_EQ(test::SetVariable(kPlantedFolderVariable, work.c_str()), 0);
  const std::pair<std::string, std::string> runs[] = {
      {":", ""},
      {".", ""},
      {"lib", ""},
      {"/nowhere:", ""},
      {"lib:" + work, work + "/libplanted.so"},
  };
  for (const auto& [path, from] : runs) {
    ASSERT_EQ(test::SetVariable("LD_LIBRARY_PATH", (path + usual).c_str()), 0);
    ASSERT_EQ(test::SetVariable(kPlantedFromVariable, from.c_str()), 0);
    EXPECT_EQ(test::RunTestAlone("LoaderAlone.LoadsABareNameFromAnAbsoluteFolderAlone"), 0) << path;
  }
}

TEST(LoaderAlone, LoadsABareNameFromAnAbsoluteFolderAlone) {
  const char* work = std::getenv(kPlantedFolderVariable);
  if (work == nullptr)
    GTEST_SKIP() << "run by Loader.ABareNameIsNotSoughtInARelativeFolderOfTheDynamicLinker";
  std::filesystem::current_path(work);
  const std::string from = std::getenv(kPlantedFromVariable);
  const char* name = std::getenv(kPlantedNameVariable);
  LDR_module_s* module = LDR_load_image(name != nullptr ? name : "planted", 0);
  if (from.empty()) {
    EXPECT_EQ(module, nullptr) << LDR_ask_module_path(module);
  } else {
    ASSERT_NE(module, nullptr) << LDR_AskErrorMessage();
    EXPECT_EQ(LDR_ask_module_path(module), from);
  }
}

// A library that only the linker's cache of the system's libraries knows (a folder of its
// configuration, not of its built-in search) is in no folder of the list: with a relative folder
// in LD_LIBRARY_PATH that does not hold it, the linker still finds it there. Such a library is
// looked for among those that the cache lists on this machine.
TEST(Loader, ABareNameThatOnlyTheLinkersCacheKnowsLoadsBesideARelativeFolder) {
  if (test::kWindows) GTEST_SKIP() << "the Windows loader has no cache of libraries";
  const std::set<std::string> builtIn = {"/lib/x86_64-linux-gnu",
                                         "/usr/lib/x86_64-linux-gnu",
                                         "/lib64",
                                         "/usr/lib64",
                                         "/lib",
                                         "/usr/lib"};
  std::string name;
  std::string from;
  if (FILE* cache = popen("/sbin/ldconfig -p 2>/dev/null", "r")) {
    std::array<char, 4096> line{};
    while (name.empty() && std::fgets(line.data(), line.size(), cache) != nullptr) {
      const std::string text = line.data();
      const std::size_t arrow = text.find(" => ");
      const std::size_t start = text.find_first_not_of(" \t");
      if (arrow == std::string::npos || start == std::string::npos) continue;
      const std::string file = text.substr(start, text.find(' ', start) - start);
      std::filesystem::path path = text.substr(arrow + 4, text.find_last_not_of("\n") - arrow - 3);
      if (!file.starts_with("lib") || !file.ends_with(".so") || file.size() <= 6 ||
          path.filename() != file || builtIn.contains(path.parent_path().string())) {
        continue;
      }
      name = file.substr(3, file.size() - 6);
      from = path.string();
    }
    pclose(cache);
  }
  if (name.empty())
    GTEST_SKIP() << "no library on this machine is known to the linker's cache alone";
  const std::string work = test::TempPath("work");
  std::filesystem::create_directories(work);
  ASSERT_EQ(test::SetVariable(kPlantedFolderVariable, work.c_str()), 0);
  ASSERT_EQ(test::SetVariable(kPlantedNameVariable, name.c_str()), 0);
  ASSERT_EQ(test::SetVariable(kPlantedFromVariable, from.c_str()), 0);
  ASSERT_EQ(test::SetVariable("LD_LIBRARY_PATH", ".:"), 0);
  EXPECT_EQ(test::RunTestAlone("LoaderAlone.LoadsABareNameFromAnAbsoluteFolderAlone"), 0) << from;
}

// On Windows "C:name" names a file in the current folder of drive C:: a name with a folder, sought
// there alone, in each of its spellings, and never as a bare name in the loader's folders.
// The search keeps no state of its own: threads look up and load at once, each finding what one
// thread alone finds, and none the library planted in the working directory.
TEST(LoaderThread, ThreadsSeekAndLoadAtOnce) {
  const std::string work = test::TempPath("work");
  std::filesystem::create_directories(work);
  const std::string extension = LDR_get_native_library_extension();
  std::filesystem::copy_file(GreeterPath(), work + "/libplanted" + extension);
  std::filesystem::current_path(work);
  ENV_set_variable("RIZED_LIB_PATH", (".;" + test::LibraryFolder()).c_str());
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([] {
      for (int step = 0; step < 25; ++step) {
        EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary("planted"), "");
        LDR_module_s* module = LDR_load_image("greeter", 0);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(LDR_ask_module_path(module), GreeterPath());
      }
    });
  }
}

TEST(Loader, ANameOnADriveIsSoughtInThatDrivesCurrentFolderAlone) {
  if (!test::kWindows) GTEST_SKIP() << "only Windows keeps a current folder for each drive";
  const std::string work = test::TempPath("work");
  std::filesystem::create_directories(test::PathOf(work));
  std::filesystem::current_path(test::PathOf(work));
  const std::string drive = work.substr(0, 2);
  ENV_set_variable("RIZED_LIB_PATH", test::LibraryFolder().c_str());
  EXPECT_EQ(LDR_load_image((drive + "greeter").c_str(), 0), nullptr);
  EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary((drive + "greeter").c_str()), "");

  const std::string planted = work + "/libplanted" + LDR_get_native_library_extension();
  std::filesystem::copy_file(test::PathOf(GreeterPath()), test::PathOf(planted));
  EXPECT_EQ(Zanth::System::SearchServices::LocateLibrary((drive + "planted").c_str()), planted);
  LDR_module_s* module = LDR_load_image((drive + "planted").c_str(), 0);
  ASSERT_NE(module, nullptr) << LDR_AskErrorMessage();
  EXPECT_EQ(LDR_ask_module_path(module), planted);
}

TEST(Loader, AFailureAnswersNullOrRaisesAsTheFlagsSay) {
  const std::string junk = test::WriteTempFile("junk.so", std::string(200, 'x'));
  for (const char* name : {"absent", "/nowhere/absent", junk.c_str(), ""}) {
    EXPECT_EQ(LDR_LoadModule(name, nullptr, 1058), nullptr);
    EXPECT_EQ(LDR_find_symbol_tol(nullptr, "entry"), nullptr);
    EXPECT_EQ(LDR_AskErrorCode(), LDR_ERROR_LOAD_FAILED);
    EXPECT_THAT(LDR_AskErrorMessage().str(), HasSubstr(name));
    EXPECT_EQ(test::RaisedCode([&] { LDR_LoadModule(name, nullptr, 21); }), LDR_ERROR_LOAD_FAILED);
  }
  EXPECT_NE(LDR_load_image("greeter", 17), nullptr);
  EXPECT_EQ(LDR_AskErrorCode(), 0);
}

TEST(Loader, ALookupAnswersOnlyTheModulesOwnSymbols) {
  LDR_module_s* module = LDR_load_image("greeter", 0);
  EXPECT_NE(LDR_find_symbol(module, "greeter_init"), nullptr);
  EXPECT_EQ(LDR_FindSymbol(module, "malloc", 4), nullptr);
  EXPECT_EQ(LDR_FindSymbol(nullptr, "malloc", 4), nullptr);
  EXPECT_EQ(test::RaisedCode([&] { LDR_find_symbol(module, "malloc"); }), LDR_ERROR_NO_SYMBOL);

  EXPECT_NE(LDR_load_module("greeter", "greeter_init", 7), nullptr);
  EXPECT_EQ(LDR_load_module("greeter", "greeter_init", 8), nullptr);
  EXPECT_EQ(LDR_load_module("greeter", "other_init", 7), nullptr);
}

TEST(Loader, TheLastUnloadWithdrawsSymbolsAndOffers) {
  LDR_module_s* module = LDR_load_image("greeter", 0);
  LDR_load_image("greeter", 0);
  EXPECT_EQ(ldr_unload_module("greeter"), 0);
  EXPECT_NE(LibraryCallbackRegistrant::GetInterface<IGreeter>(), nullptr);
  EXPECT_EQ(LDR_UnloadModule(module), 0);
  EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IGreeter>(), nullptr);
  EXPECT_EQ(LDR_find_symbol_tol(module, "greeter_init"), nullptr);
  EXPECT_EQ(LDR_UnloadModule(module), LDR_ERROR_NOT_LOADED);
}

TEST(LibraryCallbacks, NamingTheLibraryLoadsIt) {
  EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IGreeter>(), nullptr);
  EXPECT_EQ(LibraryCallbackRegistrant::GetInterface<IGreeter>("libabsent"), nullptr);
  IGreeter* greeter = LibraryCallbackRegistrant::GetInterface<IGreeter>("libgreeter");
  ASSERT_NE(greeter, nullptr);
  EXPECT_STREQ(greeter->Greet(), "hello");

  const std::string key =
      std::string("libgreeter#") + LibraryCallbackRegistrant::TypeKey<IGreeter>();
  {
    int other = 0;
    const LibraryCallbackRegistrant later(key, &other);
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterfaceInternal(key), &other);
  }
  EXPECT_EQ(LibraryCallbackRegistrant::GetInterfaceInternal(key), greeter);
}

}  // namespace
