/*
 * Checks the settings a user keeps between runs, first through the registry calls and then through
 * the UserProfile beneath them, which stores to an SQLite file. Several tests open that file
 * directly, to plant a row, hold a lock or put rubbish in its place, and others use child
 * processes to show what survives a kill or a race. Many start by expecting a value to be missing,
 * so nothing stored by one test may carry over to the next.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <filesystem>

#include "korv/environment.h"
#include "korv/memory.h"
#include "korv/product.h"
#include "korv/registry.h"
#include "korv/user_profile.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
using Zanth::System::UserProfile::UserProfile;

// The hash signs stand for the product name and the at signs for its release, both filled in when
// a call uses the key.
constexpr const char* kKey = R"(HKEY_CURRENT_USER\Software\Morlane Solutions\###\@@@@\Layout\)";
constexpr const char* kFile = "config/qelutils/profile.db";

// GetInstance returns null once profiles are disabled, so this may be called only while they are
// enabled.
UserProfile& Profile() { return *UserProfile::GetInstance(); }

TEST(Registry, AMissingValueGivesTheDefaultAndAFailure) {
  int value = -1;
  // The call reports a failure and still writes the default, so value turns from -1 to 80.
  EXPECT_EQ(REG_ask_int(kKey, "Width", &value, 80, nullptr), REG_ERROR_NOT_FOUND);
  EXPECT_EQ(value, 80);

  // Zero is stored as a value like others: the next call must return 0 and success, not the
  // default.
  EXPECT_EQ(REG_store_int(kKey, "Width", 0, nullptr), 0);
  EXPECT_EQ(REG_ask_int(kKey, "WIDTH", &value, 80, nullptr), 0);
  EXPECT_EQ(value, 0);
  // A workspace has values of its own and does not fall back to those stored without one.
  EXPECT_EQ(REG_ask_int(kKey, "Width", &value, 80, "Drafting"), REG_ERROR_NOT_FOUND);
  EXPECT_EQ(REG_ask_int("Other", "Width", &value, 80, nullptr), REG_ERROR_NOT_FOUND);
}

TEST(Registry, TheKeyPatternNamesTheProductAndItsRelease) {
  using Zanth::System::VersionInformation;
  EXPECT_EQ(REG_store_int(kKey, "Width", 3, nullptr), 0);
  int value = -1;
  EXPECT_EQ(REG_ask_int(R"(HKEY_CURRENT_USER\Software\Morlane Solutions\Vyrn\2206\Layout)", "Width",
                        &value, 80, nullptr),
            0);
  EXPECT_EQ(value, 3);
  // The same pattern now resolves to another key, so the 3 stored before is out of reach and the 4
  // below goes elsewhere.
  VersionInformation::SetCurrent({.productName = "Other", .releaseVersion = 2312});
  EXPECT_EQ(REG_ask_int(kKey, "Width", &value, 80, nullptr), REG_ERROR_NOT_FOUND);
  EXPECT_EQ(REG_store_int(kKey, "Width", 4, nullptr), 0);
  EXPECT_EQ(REG_ask_int(R"(HKEY_CURRENT_USER\Software\Morlane Solutions\Other\2312\Layout\)",
                        "Width", &value, 80, nullptr),
            0);
  EXPECT_EQ(value, 4);
  if (test::kWindows) return;  // There the user's registry holds the values.

  // What a build that kept the pattern unfilled stored is still found.
  sqlite3* file = nullptr;
  // The stores above have already created this file and its table; otherwise sqlite3_open would
  // give an empty database and the insert would fail.
  sqlite3_open(test::TempPath(kFile).c_str(), &file);
  // The planted row has its key and name in lower case, and the lookup below finds it although it
  // asks for Height.
  ASSERT_EQ(sqlite3_exec(file,
                         "INSERT INTO user_state VALUES ('registry:0::hkey_current_user\\software"
                         "\\morlane solutions\\###\\@@@@\\layout', 'height', 25)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(file);
  EXPECT_EQ(REG_ask_int(kKey, "Height", &value, 80, nullptr), 0);
  EXPECT_EQ(value, 25);
}

TEST(Registry, TextsKeepTheirBytesAndTheirType) {
  const auto ask = [](const char* name) {
    char* text = nullptr;
    REG_ask_string(kKey, name, &text, "none", nullptr);
    return std::string(Zanth::Memory::SMPtr<char>(text).get());
  };
  // Each text serves as both name and value, so quotes and an empty text must come through
  // unchanged in either place.
  for (const char* text : {"", "12", "Größe'); DROP TABLE user_state; --"}) {
    EXPECT_EQ(REG_store_string(kKey, text, text, nullptr), 0);
    EXPECT_EQ(ask(text), text);
    int number = 0;
    // Even the text 12 is not read as a number: a value is found only under the type it was stored
    // with.
    EXPECT_EQ(REG_ask_int(kKey, text, &number, 0, nullptr), REG_ERROR_NOT_FOUND);
  }
  EXPECT_EQ(ask("missing"), "none");
}

TEST(UserProfile, KeepsWideValuesWhereTheSettingSays) {
  ENV_set_variable("RIZED_USER_PROFILE_DIR", test::TempPath("site/me").c_str());
  EXPECT_EQ(Profile().GetInt("Last"), std::nullopt);
  EXPECT_TRUE(Profile().SetInt64("Last", 1LL << 40));
  EXPECT_EQ(Profile().GetInt64("Last"), 1LL << 40);
  // The 64-bit value 2 to the power of 40 does not fit an int and is clamped to the largest one
  // rather than cut to its low bits.
  EXPECT_EQ(Profile().GetInt("Last"), INT32_MAX);
  EXPECT_TRUE(std::filesystem::exists(test::TempPath("site/me/profile.db")));
  EXPECT_FALSE(std::filesystem::exists(test::TempPath(kFile)));

  UserProfile::SetEnabled(false);
  EXPECT_EQ(UserProfile::GetInstance(), nullptr);
}

TEST(UserProfile, ATransactionThatThrowsStoresNothing) {
  Profile().SetInt("a", 1);
  const auto interrupted = [] {
    // The inner transaction completes by itself, yet its 2 is undone with the outer one, which
    // leaves a at 1.
    Profile().InTransaction([] { Profile().SetInt("a", 2); });
    Profile().SetInt("b", 2);
    throw std::runtime_error("interrupted");
  };
  EXPECT_THROW(Profile().InTransaction(interrupted), std::runtime_error);
  EXPECT_EQ(Profile().GetInt("a"), 1);
  EXPECT_EQ(Profile().GetInt("b"), std::nullopt);
  // A further transaction must succeed, which it could not if the exception had left the earlier
  // one open.
  EXPECT_TRUE(Profile().InTransaction([] { Profile().SetInt("b", 3); }));
}

TEST(UserProfile, AKillKeepsWhatWasStoredAndDropsAnOpenTransaction) {
  test::Child child([] {
    // This store is complete before the transaction opens, so it outlives the kill; the 2 below is
    // never committed.
    Profile().SetInt("stored", 1);
    return Profile().InTransaction([] {
      Profile().SetInt("stored", 2);
      test::KillThisProcess();
    });
  });
  EXPECT_EQ(child.Wait(), test::ChildEnd::kKilled);
  EXPECT_EQ(Profile().GetInt("stored"), 1);
}

TEST(UserProfile, TwoProcessesLoseNoUpdate) {
  const auto count = [] {
    // The read and the write must share one transaction, or both processes could read the same n
    // and one step would be lost.
    const auto add_one = [] { Profile().SetInt("n", Profile().GetInt("n").value_or(0) + 1); };
    for (int stored = 0, tries = 0; tries < 100; ++tries) {
      // A transaction may be refused while the other process writes, so only successes count
      // towards the ten; 100 tries bound the loop.
      if (Profile().InTransaction(add_one) && ++stored == 10) return true;
    }
    return false;
  };
  test::Child first(count);
  test::Child second(count);
  EXPECT_EQ(first.Wait(), test::ChildEnd::kSucceeded);
  EXPECT_EQ(second.Wait(), test::ChildEnd::kSucceeded);
  EXPECT_EQ(Profile().GetInt("n"), 20);
}

TEST(UserProfile, ALockedFileRefusesWritesUntilItIsReleased) {
  test::LogCapture log;
  Profile().SetInt("a", 1);
  sqlite3* other = nullptr;
  sqlite3_open(test::TempPath(kFile).c_str(), &other);
  // BEGIN IMMEDIATE takes SQLite's write lock at once but still lets others read, which is why
  // GetInt works below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(Profile().SetInt("a", 2));
  EXPECT_THAT(log.notes(), HasSubstr("profile.db: database is locked"));
  EXPECT_EQ(Profile().GetInt("a"), 1);

  // Closing the connection rolls back its open transaction and so releases the lock.
  sqlite3_close(other);
  EXPECT_TRUE(Profile().SetInt("a", 3));
}

TEST(UserProfile, ACorruptFileReadsAsEmptyIsLoggedOnceAndStaysAsItIs) {
  const std::string rubbish(4096, 'x');
  const std::string path = test::WriteTempFile(kFile, rubbish);
  test::LogCapture log;

  EXPECT_EQ(Profile().GetInt("a"), std::nullopt);
  EXPECT_FALSE(Profile().SetInt("a", 1));
  // The body must not even run when the file cannot be used.
  EXPECT_FALSE(Profile().InTransaction([] { ADD_FAILURE(); }));
  // A workspace keeps the value in the profile on Windows too, which stores the values of the
  // user's own root without one in its registry.
  EXPECT_EQ(REG_store_int(kKey, "a", 1, "workspace"), REG_ERROR_NOT_STORED);

  // Comparing the whole log shows that four failed operations left a single note.
  EXPECT_EQ(log.notes(), "The user profile cannot be used: " + path + ": file is not a database\n");
  EXPECT_EQ(test::ReadFile(path), rubbish);
}

}  // namespace
