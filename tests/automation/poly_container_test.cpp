/*
 * Checks entry points that reach the vevevidozirozovi library through `poly_vtbl`: the first call
 * loads the library, binds the table and checks the version, and an unload makes the next call
 * start over. The fixture library logs the calls it receives, and the tests compare that log and
 * the fixture's answers. The remaining tests cover a register that holds one CaePoly manager, and
 * the SamPc allocator that an environment variable selects. That selection outlives the manager
 * instance, so the table of values runs each case in a new process.
 */
#include "qelutils/automation/poly_container.h"

#include <gmock/gmock.h>

#include <string>

#include "automation/fixture_libraries.h"
#include "korv/loader.h"
#include "korv/storage.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
namespace CaePoly = Zanth::PolyContainer::CaePoly;
namespace SamPc = Zanth::SamPc;

// Looks the function up in the fixture library by name, so reading the log does not depend on the
// table under test.
std::string TakePolyCalls() {
  return test::FixtureFunction<const char*()>("vevevidozirozovi", "POLY_fixture_take_calls")();
}

TEST(PolyContainer, TheFirstTrampolineLoadsBindsAndChecksTheVersionOnce) {
  test::UseAutomationFixtures();
  int container = 0;
  EXPECT_EQ(QELUTILS_CreateContainer(&container), 1);
  // The answers differ from entry to entry (1 with container 20, then 2, then the group number
  // plus 1), so a slot bound to a neighbouring function would show up here.
  EXPECT_EQ(container, 20);
  EXPECT_TRUE(QELUTILS_PolyModuleLoaded());
  EXPECT_EQ(QELUTILS_CreateParabolicPolyContainer(&container), 2);
  EXPECT_EQ(QELUTILS_NewCrvGroup(6), 7);
  EXPECT_NE(QELUTILS_GetInstanceIAbsPolyContainerAccess(), nullptr);
  QELUTILS_ReleaseInstanceIAbsPolyContainerAccess();
  // One init line and one version line for several calls prove that the load and the check ran
  // once, before the first real call was passed on.
  EXPECT_EQ(TakePolyCalls(), "init\nversion 0.750000\ncreate\ncreate parabolic\ngroup 6\n");
  int bound = 0;
  for (void* entry : poly_vtbl.entries) bound += entry != nullptr;
  // Null slots are tolerated, but the number of bound ones is fixed, so a change to the entry list
  // has to be matched here.
  EXPECT_EQ(bound, 162);
  using Answer = int();
  EXPECT_EQ(reinterpret_cast<Answer*>(poly_vtbl.entries[QELUTILS_ENTRY_QELUTILS_PlaneCut])(), 74);
}

TEST(PolyContainer, AnUnloadMakesTheNextCallLoadAgain) {
  test::UseAutomationFixtures();
  // This unload comes before any load and must do no harm.
  QELUTILS_unloadPolyModule();
  QELUTILS_loadPolyModule();
  QELUTILS_unloadPolyModule();
  EXPECT_FALSE(QELUTILS_PolyModuleLoaded());
  // Nothing is loaded at this point, so the call succeeds only if the unload took the library's
  // addresses out of the table again.
  EXPECT_EQ(QELUTILS_NewCrvGroup(1), 2);
  EXPECT_TRUE(QELUTILS_PolyModuleLoaded());
}

TEST(PolyContainer, ARefusedVersionRaisesAndLeavesItUnloaded) {
  // Has to be set before the load, because the version is checked as part of loading.
  test::SetVariable("QEL_FIXTURE_POLY_VERSION", "0.5");
  test::UseAutomationFixtures();
  EXPECT_EQ(test::RaisedMessage([] { QELUTILS_loadPolyModule(); }),
            "Version (0.500000) of vevevidozirozovi found.  Does not support requested version "
            "0.750000");
  EXPECT_FALSE(QELUTILS_PolyModuleLoaded());
  // The refusal is not remembered: the same process loads the library once the version fits.
  test::SetVariable("QEL_FIXTURE_POLY_VERSION", "0.75");
  QELUTILS_loadPolyModule();
  EXPECT_TRUE(QELUTILS_PolyModuleLoaded());
}

TEST(PolyContainer, AMissingLibraryOrNameRaises) {
  int container = 0;
  EXPECT_THAT(test::RaisedMessage([&] { QELUTILS_CreateContainer(&container); }),
              HasSubstr("vevevidozirozovi"));
  // The second attempt raises again, so the first failure has not left the container half loaded.
  const auto unavailable = test::Raised([&] { QELUTILS_CreateContainer(&container); });
  ASSERT_TRUE(unavailable);
  EXPECT_EQ(unavailable->GetCode(), POLY_ERROR_UNAVAILABLE);
  EXPECT_EQ(unavailable->GetPositions().front().file, "poly_load");
  // From here a library is found but lacks a name, so the code changes from unavailable to the
  // loader's own code for a missing symbol.
  LDR_add_search_folder(
      (test::LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER "/partial").c_str());
  EXPECT_EQ(test::RaisedCode([] { QELUTILS_loadPolyModule(); }), LDR_ERROR_NO_SYMBOL);
  EXPECT_FALSE(QELUTILS_PolyModuleLoaded());
}

TEST(PolyContainer, TheRegisterKeepsItsFirstManagerUntilThatOneIsDeleted) {
  // Registering null does not count as the first registration, or the real manager below would be
  // refused.
  CaePoly::MemoryManagerRegister::Register(nullptr);
  EXPECT_EQ(CaePoly::MemoryManagerRegister::Retrieve(), nullptr);
  CaePoly::MemoryManager* manager = CaePoly::MemoryManager::CreateInstance();
  EXPECT_EQ(CaePoly::MemoryManager::CreateInstance(), manager);
  CaePoly::MemoryManagerRegister::Register(manager);
  // This is just an address that differs from the manager's. No object lives there, so the
  // register must ignore it without calling through it.
  CaePoly::MemoryManagerRegister::Register(reinterpret_cast<CaePoly::MemoryManager*>(&manager));
  EXPECT_EQ(CaePoly::MemoryManagerRegister::Retrieve(), manager);
  // A request for zero bytes still yields a block, which has to be freed like any other.
  void* block = manager->Alloc(0);
  EXPECT_NE(block, nullptr);
  manager->Free(block);
  CaePoly::MemoryManager::DeleteInstance();
  EXPECT_EQ(CaePoly::MemoryManagerRegister::Retrieve(), nullptr);
}

TEST(PolyContainer, TheSamAllocatorFollowsItsVariableFromTheFirstInstance) {
  // Only the value 2 selects the storage manager, recognised by the area its blocks lie in. Other
  // numbers, text, a number too large for an integer and an unset variable all select the other
  // allocator.
  const struct {
    const char* value;
    bool storageManager;
  } cases[] = {{"2", true},
               {"1", false},
               {"0", false},
               {"3", false},
               {"x", false},
               {nullptr, false},
               {"99999999999999999999", false}};
  for (const auto& c : cases) {
    if (c.value != nullptr) {
      test::SetVariable("RIZED_SAM_MEMORY_CALLBACK", c.value);
    } else {
      test::UnsetVariable("RIZED_SAM_MEMORY_CALLBACK");
    }
    test::InNewProcess([&] {
      SamPc::MemoryManager* manager = SamPc::MemoryManager::CreateInstance();
      void* block = manager->Alloc(16);
      EXPECT_EQ(SM_ask_area(block) == SM_TRANSIENT_AREA, c.storageManager)
          << (c.value != nullptr ? c.value : "unset");
      manager->Free(block);
      SamPc::MemoryManager::DeleteInstance();
      // Switches the variable to the opposite choice. The new instance must still allocate as the
      // first did, since deleting an instance does not reset what was read.
      test::SetVariable("RIZED_SAM_MEMORY_CALLBACK", c.storageManager ? "0" : "2");
      manager = SamPc::MemoryManager::CreateInstance();
      block = manager->Alloc(16);
      EXPECT_EQ(SM_ask_area(block) == SM_TRANSIENT_AREA, c.storageManager) << "read once";
      manager->Free(block);
      SamPc::MemoryManager::DeleteInstance();
    });
  }
}

TEST(PolyContainer, MinusOneLeavesTheSamAllocatorToBeChosenAgain) {
  // With -1 the block also comes from outside the storage manager, but the choice is not kept: the
  // next instance reads the variable again, and 2 then takes effect.
  test::SetVariable("RIZED_SAM_MEMORY_CALLBACK", "-1");
  SamPc::MemoryManager* manager = SamPc::MemoryManager::CreateInstance();
  void* block = manager->Alloc(16);
  EXPECT_NE(SM_ask_area(block), SM_TRANSIENT_AREA);
  manager->Free(block);
  SamPc::MemoryManager::DeleteInstance();
  test::SetVariable("RIZED_SAM_MEMORY_CALLBACK", "2");
  manager = SamPc::MemoryManager::CreateInstance();
  block = manager->Alloc(16);
  EXPECT_EQ(SM_ask_area(block), SM_TRANSIENT_AREA);
  manager->Free(block);
  SamPc::MemoryManager::DeleteInstance();
}

}  // namespace
