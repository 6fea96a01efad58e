/*
 * Checks how the table of Tcl functions is filled and how Tcl's environment is prepared by
 * `TCL_init_dynamic_module`. The table comes from an installed Tcl 8.6, or, when 8.4 is asked for
 * and cannot be bound completely, from a bridge library. Other tests follow the program name given
 * to Tcl and the choice of TCL_LIBRARY and TK_LIBRARY, which come from a site variable or from
 * folders below an auxiliary directory. Variables must be set before the init call, which reads
 * them.
 */
#include "qelutils/automation/tcl_table.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "automation/fixture_libraries.h"
#include "korv/environment.h"
#include "korv/file_system.h"
#include "korv/machine.h"
#include "korv/memory.h"
#include "korv/storage.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;

// Stays incomplete, because the tests only pass pointers to it. The signatures below repeat those
// of the Tcl C interface: the table holds untyped pointers, so the compiler cannot notice a
// mismatch.
struct Tcl_Interp;
using CreateInterp = Tcl_Interp*();
using Eval = int(Tcl_Interp*, const char*);
using GetVar = const char*(Tcl_Interp*, const char*, int);
using DeleteInterp = void(Tcl_Interp*);

// Needs a table that is already bound, as neither the table pointer nor the entry is checked here.
template <class Function>
Function* Entry(int index) {
  return reinterpret_cast<Function*>(pvtbl_tcl->entries[index]);
}

// Runs `script` in a fresh interpreter and answers the variable `x`.
std::string Evaluate(const std::string& script) {
  Tcl_Interp* interp = Entry<CreateInterp>(TCL_ENTRY_Tcl_CreateInterp)();
  Entry<Eval>(TCL_ENTRY_Tcl_Eval)(interp, script.c_str());
  const char* x = Entry<GetVar>(TCL_ENTRY_Tcl_GetVar)(interp, "x", 0);
  // Copied before the interpreter is deleted, because the text belongs to it. The result of the
  // script is not checked, so one that fails before setting `x` gives "(unset)".
  std::string value = x != nullptr ? x : "(unset)";
  Entry<DeleteInterp>(TCL_ENTRY_Tcl_DeleteInterp)(interp);
  return value;
}

// Windows has no Tcl 8.6 here: a stand-in that keeps what the binding tells it takes its place.
void UseTcl86() {
  if (test::kWindows) {
    LDR_add_search_folder(
        (test::LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER "/tcl86").c_str());
  }
}

// The name of the program as the binding told Tcl: the real Tcl answers it back, the stand-in
// keeps it.
std::string ToldExecutable() {
  if (test::kWindows) {
    return test::FixtureFunction<const char*()>("libtcl", "TCL86_fixture_executable")();
  }
  return Evaluate("set x [info nameofexecutable]");
}

std::string Variable(const char* name) {
  const char* value = ENV_translate_variable(name);
  // Keeps a variable that is not set apart from one that is set to an empty text.
  return value != nullptr ? value : "(unset)";
}

TEST(TclTable, BindsTheRealTclAndRunsScriptsThroughTheTableAlone) {
  if (test::kWindows) GTEST_SKIP() << "no real Tcl 8.6 is installed for Windows";
  TCL_init_dynamic_module();
  ASSERT_NE(pvtbl_tcl, nullptr);
  int bound = 0;
  for (void* entry : pvtbl_tcl->entries) bound += entry != nullptr;
  // Some slots may stay null, but a change in the number of bound names has to be reflected here.
  EXPECT_EQ(bound, 222);
  EXPECT_EQ(Evaluate("set x [expr 6*7]"), "42");
  TCL_vtbl_s* table = pvtbl_tcl;
  // A second init must keep the table in place, since callers may already hold its address or
  // entries.
  TCL_init_dynamic_module();
  EXPECT_EQ(pvtbl_tcl, table);
}

TEST(TclTable, TclIsToldWhereTheProgramLivesWithoutItsExtension) {
  // Set only when the next test starts this one in a copied program. In a normal run the
  // expectation is worked out from the running program.
  const char* expected = std::getenv("QEL_TEST_EXPECTED_EXECUTABLE");
  UseTcl86();
  TCL_init_dynamic_module();
  ASSERT_NE(pvtbl_tcl, nullptr);
  const Zanth::Memory::SMPtr<char> program(ERROR_get_running_exe_name());
  // Only Windows gives the program's file an extension.
  const std::string bare = test::Utf8(test::PathOf(program.get()).replace_extension());
  EXPECT_EQ(ToldExecutable(), expected != nullptr ? expected : bare);
}

TEST(TclTable, ADotInAFolderOfTheProgramSurvives) {
  // The dot in the folder name is the point of this test: of ".../a-1.2/host.exe" only ".exe" may
  // go, so Tcl must be told ".../a-1.2/host".
  const std::string folder = test::TempPath("a-1.2");
  ASSERT_EQ(CFI_create_directory(folder.c_str()), 0);
  const Zanth::Memory::SMPtr<char> program(ERROR_get_running_exe_name());
  const std::string copy = folder + "/host.exe";
  ASSERT_EQ(CFI_write_file(copy.c_str(), test::ReadFile(program.get())), 0);
  if (test::kWindows) {
    // The copy finds its DLLs through PATH, as they are not beside it.
    const char* path = std::getenv("PATH");
    test::SetVariable("PATH",
                      (test::LibraryFolder() + ";" + (path != nullptr ? path : "")).c_str());
  } else {
    // The copy was written as an ordinary file, so it has to be made executable before it can be
    // started.
    ASSERT_EQ(CFI_spawn("chmod", {"755", copy}), 0);
  }
  // Handed to the child process through the environment, where the test above picks it up.
  test::SetVariable("QEL_TEST_EXPECTED_EXECUTABLE", (folder + "/host").c_str());
  // Runs the previous test inside the copy, and the exit code 0 carries its success back. The
  // filter spells out that test's name, so the two must be renamed together.
  EXPECT_EQ(CFI_spawn(copy.c_str(),
                      {"--gtest_filter=TclTable.TclIsToldWhereTheProgramLivesWithoutItsExtension"}),
            0);
}

TEST(TclTable, Tcl84ComesFromTheBridgeWhenItIsMissing) {
  test::SetVariable("RIZED_ENABLE_TCL86", "0");
  test::SetVariable("RIZED_CAM_TCL_LIBRARY", "/opt/tcl");
  TCL_init_dynamic_module();
  // With 8.4 selected and neither that library nor the bridge to be found, the table stays null
  // without an error, and TCL_LIBRARY is not set even though the site variable is.
  EXPECT_EQ(pvtbl_tcl, nullptr);
  EXPECT_EQ(Variable("TCL_LIBRARY"), "(unset)");
  test::UseAutomationFixtures();
  // The earlier failure is not final: the next init tries again and now finds the bridge.
  TCL_init_dynamic_module();
  ASSERT_NE(pvtbl_tcl, nullptr);
  // The fixture's bridge table carries this number behind its first entry, which tells it apart
  // from a table bound to a real library.
  EXPECT_EQ(*static_cast<int*>(pvtbl_tcl->entries[0]), 1000);
}

TEST(TclTable, ALibraryThatLacksANameLeavesTheTableToTheBridge) {
  test::SetVariable("RIZED_ENABLE_TCL86", "0");
  test::UseAutomationFixtures();
  // The libtcl84 in this folder lacks one of the names the table needs.
  LDR_add_search_folder(
      (test::LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER "/partial").c_str());
  TCL_init_dynamic_module();
  ASSERT_NE(pvtbl_tcl, nullptr);
  // The library does export this function, but one missing name must discard the whole binding. A
  // table mixing entries from both sources would be wrong.
  EXPECT_NE(pvtbl_tcl->entries[0], test::FixtureFunction<void*()>("libtcl84", "Tcl_VarTraceInfo"));
  EXPECT_EQ(*static_cast<int*>(pvtbl_tcl->entries[0]), 1000);
}

TEST(TclTable, TheSiteLibraryVariableWins) {
  // Cleared first so that a value inherited from the environment cannot be taken for one set by
  // the init.
  test::UnsetVariable("TK_LIBRARY");
  test::SetVariable("RIZED_CAM_TCL_LIBRARY", "/usr/share/tcltk/tcl8.6");
  // Both sources are offered at once. The site variable is used as it stands, and the auxiliary
  // directory is then not consulted for TK_LIBRARY either.
  test::SetVariable("RIZED_CAM_AUXILIARY_DIR", test::TempPath().c_str());
  TCL_init_dynamic_module();
  EXPECT_EQ(Variable("TCL_LIBRARY"), "/usr/share/tcltk/tcl8.6");
  EXPECT_EQ(Variable("TK_LIBRARY"), "(unset)");
}

TEST(TclTable, ScriptLibrariesBelowTheAuxiliaryDirectoryAreUsedWhenTheyCanBeRead) {
  test::UnsetVariable("TCL_LIBRARY");
  test::UnsetVariable("TK_LIBRARY");
  // Not "aux", which Windows keeps for a device.
  const std::string auxiliary = test::TempPath("auxiliary") + "/";
  // Only the Tcl folder is created, so one init shows both outcomes: TCL_LIBRARY is set, while the
  // missing Tk folder is logged and its variable left alone. The two are decided independently.
  ASSERT_EQ(CFI_create_directory((auxiliary + "tcl/library/tcl8.6.9").c_str()), 0);
  test::SetVariable("RIZED_CAM_AUXILIARY_DIR", auxiliary.c_str());
  test::LogCapture log;
  TCL_init_dynamic_module();
  // The tails are spelt as the system spells paths, the auxiliary directory as it is set.
  EXPECT_EQ(Variable("TCL_LIBRARY"), auxiliary + test::SystemPath("tcl/library/tcl8.6.9"));
  EXPECT_EQ(Variable("TK_LIBRARY"), "(unset)");
  EXPECT_THAT(log.log(),
              HasSubstr("***TCL_ERROR***: No access to " + auxiliary +
                        test::SystemPath("tcl/library/tk8.6.9") + ", TK_LIBRARY is not set.\n"));
}

TEST(TclTable, AnAuxiliaryDirectoryWithoutTheScriptsLeavesBothUnsetAndSaysWhere) {
  test::UnsetVariable("TCL_LIBRARY");
  test::UnsetVariable("TK_LIBRARY");
  const std::string auxiliary = test::TempPath("auxiliary") + "/";
  ASSERT_EQ(CFI_create_directory(auxiliary.c_str()), 0);
  test::SetVariable("RIZED_CAM_AUXILIARY_DIR", auxiliary.c_str());
  test::LogCapture log;
  TCL_init_dynamic_module();
  // The whole log is compared, so both messages must appear once, Tcl before Tk, with nothing else
  // around them.
  EXPECT_EQ(log.log(),
            Zanth::Format("***TCL_ERROR***: No access to %s, TCL_LIBRARY is not set.\n",
                          auxiliary + test::SystemPath("tcl/library/tcl8.6.9")) +
                Zanth::Format("***TCL_ERROR***: No access to %s, TK_LIBRARY is not set.\n",
                              auxiliary + test::SystemPath("tcl/library/tk8.6.9")));
  EXPECT_EQ(Variable("TCL_LIBRARY"), "(unset)");
}

TEST(TclTable, WithoutAnAuxiliaryDirectoryNoLibraryIsSet) {
  test::UnsetVariable("TCL_LIBRARY");
  test::UnsetVariable("TK_LIBRARY");
  // An empty value and an unset variable must behave alike. The text "(unset)" is only this loop's
  // mark for the second case.
  for (const char* auxiliary : {"", "(unset)"}) {
    if (std::string(auxiliary) == "(unset)")
      test::UnsetVariable("RIZED_CAM_AUXILIARY_DIR");
    else
      test::SetVariable("RIZED_CAM_AUXILIARY_DIR", auxiliary);
    // A bound table is kept for the life of the process, so each case needs a new one to go
    // through the init from the start.
    test::InNewProcess([] {
      test::LogCapture log;
      UseTcl86();
      TCL_init_dynamic_module();
      EXPECT_EQ(log.log(),
                "***TCL_ERROR***: Unknown error, TCL_LIBRARY is not set.\n"
                "***TCL_ERROR***: Unknown error, TK_LIBRARY is not set.\n");
      EXPECT_EQ(Variable("TCL_LIBRARY"), "(unset)");
      // Missing script folders are only logged: the functions themselves are still bound.
      EXPECT_NE(pvtbl_tcl, nullptr);
    });
  }
}

}  // namespace
