/*
 * Checks how ActorSystem finds, makes and keeps one actor for each pair of interface and key.
 * Creators registered directly make the actor on the first request, and later requests get the
 * same object. Registrants of the other kind only name a library, which a loud request loads when
 * no creator fits, so that the creators inside it can serve. The tools count their live objects
 * and the creators count their calls, which shows when an actor is made, kept or deleted.
 */
#include "qelutils/app/actor_system.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "fixtures/app/greeter_actor.h"
#include "korv/call_stack.h"
#include "korv/file_names.h"
#include "korv/loader.h"
#include "support/errors.h"
#include "support/files.h"

namespace {

using Zanth::System::Actor;
using Zanth::System::ActorSystem;

// Gives the tests an interface type of their own, so their keys cannot meet those of the greeter
// library.
class ITool : public Actor {};

// Goes back to 0 only if a failed actor is really deleted, which a null result or an exception
// alone would not show.
int g_liveTools = 0;

class Tool final : public ITool {
 public:
  Tool() { ++g_liveTools; }
  ~Tool() override { --g_liveTools; }
};

class ToolCreator final : public Zanth::System::IActorCreator {
 public:
  explicit ToolCreator(const char* key, std::function<void()> initialize = {})
      : m_key(key), m_initialize(std::move(initialize)) {}
  std::type_index GetInterfaceType() const override { return typeid(ITool); }
  const char* GetKey() const override { return m_key; }
  Actor* CreateActor() override {
    // Counted before initialisation runs, so an actor that fails there is included.
    ++made;
    return new Tool;
  }
  void InitializeActor(Actor* /*actor*/) override {
    // The callable is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (m_initialize) m_initialize();
  }
  int made = 0;

 private:
  // Holds the pointer and no copy, so the text must outlive the creator; the literals used here
  // do.
  const char* m_key;
  std::function<void()> m_initialize;
};

// Offers a library in place of a creator. An empty key list makes it the fallback for keys that no
// other registrant lists, and a null library name makes it useless for loading.
class GreeterLibrary final : public Zanth::System::IActorPreInit {
 public:
  GreeterLibrary(const char* library, std::vector<const char*> keys)
      : m_library(library), m_keys(std::move(keys)) {}
  std::type_index GetInterfaceType() const override { return typeid(fixture::IGreeterActor); }
  const char* GetLibraryName() const override { return m_library; }
  std::vector<const char*> GetKeys() const override { return m_keys; }

 private:
  const char* m_library;
  std::vector<const char*> m_keys;
};

/// Whether the test's plug-in `name` is loaded.
bool IsLoaded(std::string_view name) {
  const std::string leaf = test::Utf8(test::PathOf(test::PluginPath(name)).filename());
  std::array<char, CFI_MAX_PATH_BYTES> path{};
  // Walks the loaded libraries from index 1 until the call reports that there are no more.
  for (int index = 1;
       ERROR_get_shared_library_range(index, nullptr, nullptr, path.data(), path.size()); ++index) {
    // The slash makes the whole file name count, so a library whose name merely ends in the same
    // letters does not match.
    if (std::string(path.data()).ends_with("/" + leaf)) return true;
  }
  return false;
}

// Asks for the key "formal" in either way. The downcast relies on the system returning only actors
// registered for the type it was asked for; a null result stays null.
fixture::IGreeterActor* Greeter(bool quiet) {
  const std::type_index type = typeid(fixture::IGreeterActor);
  return static_cast<fixture::IGreeterActor*>(quiet ? ActorSystem::GetActorQuiet(type, "formal")
                                                    : ActorSystem::GetActor(type, "formal"));
}

TEST(ActorSystem, OnlyTheLoudRequestLoadsTheLibraryOfAPreInitRegistrant) {
  // The registrant gives a bare library name, so the folder has to be known before the loud
  // request.
  LDR_add_search_folder(test::LibraryFolder().c_str());
  GreeterLibrary library("libgreeter_actors", {});
  ActorSystem::Register(&library);
  EXPECT_EQ(Greeter(true), nullptr);
  EXPECT_FALSE(IsLoaded("greeter_actors"));
  fixture::IGreeterActor* greeter = Greeter(false);
  ASSERT_NE(greeter, nullptr);
  EXPECT_TRUE(IsLoaded("greeter_actors"));
  EXPECT_STREQ(greeter->Greet(), "Good day");
  // Once the actor exists the quiet request finds it too; quiet means only that nothing is loaded
  // and nothing raised.
  EXPECT_EQ(Greeter(true), greeter);
  EXPECT_EQ(Greeter(false), greeter);
}

TEST(ActorSystem, AKeyedRegistrantServesOnlyItsKeysAndAFailedLoadIsNoted) {
  LDR_add_search_folder(test::LibraryFolder().c_str());
  test::LogCapture log;
  GreeterLibrary missing("libno_such_greeters", {"casual", "formal"});
  GreeterLibrary unnamed(nullptr, {"formal"});
  GreeterLibrary everyKey("libgreeter_actors", {});
  // The cast picks the overload, which a bare nullptr would leave open. A null registrant must be
  // ignored.
  ActorSystem::Register(static_cast<Zanth::System::IActorPreInit*>(nullptr));
  // The order matters: the registrant without a library comes first, so that it is in the way of
  // the next one for "formal".
  for (auto* registrant : {&unnamed, &missing, &everyKey}) ActorSystem::Register(registrant);

  const std::type_index type = typeid(fixture::IGreeterActor);
  // Only the missing library lists "casual". Its failure ends the search, and the registrant
  // without keys is not tried in its place, as the check on the loaded libraries shows.
  const auto error = test::Raised([&] { ActorSystem::GetActor(type, "casual"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), Zanth::Error::kInternalError);
  EXPECT_THAT(error->GetMessage(), testing::HasSubstr("No registrant for interface ["));
  EXPECT_THAT(error->GetMessage(), testing::EndsWith("], key [casual]."));
  EXPECT_THAT(log.notes(), testing::HasSubstr("Cannot load library libno_such_greeters"));
  EXPECT_THAT(log.logFile(), testing::HasSubstr("[System_ActorSystem:265]"));
  EXPECT_FALSE(IsLoaded("greeter_actors"));

  // A keyed registrant without a library is passed over, in favour of the next that lists the key.
  EXPECT_THAT(test::RaisedMessage([&] { ActorSystem::GetActor(type, "formal"); }),
              testing::EndsWith("key [formal]."));
  EXPECT_FALSE(IsLoaded("greeter_actors"));
  // A key that no registrant lists falls back on the one that lists none.
  EXPECT_THAT(test::RaisedMessage([&] { ActorSystem::GetActor(type, "brief"); }),
              testing::EndsWith("key [brief]."));
  EXPECT_TRUE(IsLoaded("greeter_actors"));
  // The same request failed above. It succeeds now because the load for "brief" brought in a
  // creator for "formal", and no registrant's library is needed any more.
  EXPECT_NE(ActorSystem::GetActor(type, "formal"), nullptr);
}

TEST(ActorSystem, TheFirstCreatorOfAKeyMakesTheOneActor) {
  ToolCreator first("lathe");
  ToolCreator second("lathe");
  ToolCreator other("mill");
  ActorSystem::Register(&first);
  ActorSystem::Register(&other);
  // A second creator for a taken key raises no error but is never asked to make an actor.
  ActorSystem::Register(&second);
  Actor* lathe = ActorSystem::GetActorQuiet(typeid(ITool), "lathe");
  ASSERT_NE(lathe, nullptr);
  // Registered when the actor already exists, which must not replace it.
  ToolCreator late("lathe");
  ActorSystem::Register(&late);
  EXPECT_EQ(ActorSystem::GetActor(typeid(ITool), "lathe"), lathe);
  EXPECT_NE(ActorSystem::GetActor(typeid(ITool), "mill"), lathe);
  // Five requests have been answered with two actors, one for each key.
  EXPECT_EQ(first.made + second.made + late.made + other.made, 2);
  EXPECT_EQ(first.made, 1);

  const auto nullKey = test::Raised([] { ActorSystem::GetActor(typeid(ITool), nullptr); });
  // An assertion and not an expectation, because the lines below dereference the result.
  ASSERT_TRUE(nullKey);
  EXPECT_STREQ(nullKey->what(), "The input key is null.");
  ASSERT_FALSE(nullKey->GetPositions().empty());
  EXPECT_EQ(nullKey->GetPositions().front().file, std::string("System_ActorSystem"));
  EXPECT_EQ(nullKey->GetPositions().front().line, 280);
  EXPECT_EQ(ActorSystem::GetActorQuiet(typeid(ITool), "drill"), nullptr);
  const auto none = test::Raised([] { ActorSystem::GetActor(typeid(ITool), "drill"); });
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetCode(), Zanth::Error::kInternalError);
  ASSERT_FALSE(none->GetPositions().empty());
  EXPECT_EQ(none->GetPositions().front().file, std::string("System_ActorSystem"));
  EXPECT_EQ(none->GetPositions().front().line, 324);
}

TEST(ActorSystem, AnActorWhoseInitialisationThrowsIsDeletedAndNotKept) {
  // Captured by reference in both creators, so setting it to false further down repairs them
  // without a new registration.
  bool fail = true;
  ToolCreator standard("standard", [&] {
    if (fail) throw std::runtime_error("no tool");
  });
  ToolCreator foreign("foreign", [&] {
    // An int is no std::exception. It passes through to the caller unchanged, where the
    // runtime_error is turned into a severe error that keeps its text; the actor is deleted in
    // both cases.
    if (fail) throw 17;
  });
  ActorSystem::Register(&standard);
  ActorSystem::Register(&foreign);
  const auto error = test::Raised([] { ActorSystem::GetActor(typeid(ITool), "standard"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetKind(), Zanth::Error::Exception::Kind::Severe);
  EXPECT_THAT(error->GetMessage(), testing::HasSubstr("no tool"));
  ASSERT_FALSE(error->GetPositions().empty());
  EXPECT_EQ(error->GetPositions().back().file, std::string("System_ActorSystem"));
  EXPECT_EQ(error->GetPositions().back().line, 335);
  EXPECT_EQ(g_liveTools, 0);
  EXPECT_THROW(ActorSystem::GetActor(typeid(ITool), "foreign"), int);
  EXPECT_EQ(g_liveTools, 0);

  fail = false;
  EXPECT_NE(ActorSystem::GetActor(typeid(ITool), "standard"), nullptr);
  // One for the failed attempt and one for the good one, so the failure was not remembered.
  EXPECT_EQ(standard.made, 2);
  EXPECT_EQ(g_liveTools, 1);
}

}  // namespace
