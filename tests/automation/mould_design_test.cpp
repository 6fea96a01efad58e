/*
 * Checks that the PZ_ and UM_ entry points load the varnitt library when called, pass their
 * arguments to the right function in it and hand back its answer. A fixture library takes
 * varnitt's place and logs the calls it receives, and MouldCalls reads that log back. Until the
 * fixtures are put in place the library cannot be found, which is how the first test sees the
 * failure path. The answer -1 is ambiguous: it can come from a missing library, a missing function
 * or the target itself, so the tests tell these apart by the notes and the call log.
 */
#include "qelutils/automation/mould_design.h"

#include <gmock/gmock.h>

#include <string>

#include "automation/fixture_libraries.h"
#include "support/errors.h"

namespace {

// The log lives inside the fixture library, so it is read through a function that the library
// exports.
std::string MouldCalls() {
  return test::FixtureFunction<const char*()>("varnitt", "VARNITT_fixture_calls")();
}

// The search resumes one character after each hit, so overlapping hits count: `aa` occurs twice in
// `aaa`.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(MouldDesign, WithoutTheLibraryEveryCallAnswersMinusOneAndLooksAgain) {
  test::LogCapture log;
  EXPECT_EQ(PZ_delete_surface_menu_start(), -1);
  EXPECT_EQ(PZ_delete_surface_menu_start(), -1);
  // Two notes for two calls show that a failed load is not remembered, which is what lets the call
  // after UseAutomationFixtures succeed in the same process.
  EXPECT_EQ(Count(log.notes(), "Unable to load image varnitt."), 2);
  EXPECT_THAT(log.logFile(), testing::HasSubstr("varnitt. [pz_parting_interface:"));
  test::UseAutomationFixtures();
  // The 7 is the fixture's fixed answer and not 3 + 4: the next test passes 11 and 12 and gets 7
  // as well.
  EXPECT_EQ(PZ_model_comparison_menu_start(3, 4), 7);
}

TEST(MouldDesign, EachEntryReachesItsOwnFunctionWithItsArguments) {
  test::UseAutomationFixtures();
  int flag = 0;
  double real = 2.5;
  unsigned int tag = 9;
  Zanth::FEATURE_RECORD* features = nullptr;
  // The address just has to be non-null and recognisable as a pointer in the log; nothing here
  // needs a real swap record.
  auto* swap = reinterpret_cast<pz_parting_swap*>(&flag);
  // A braced list is evaluated from left to right, so the calls are logged in the order written
  // and can be compared with one fixed text. The numbers differ from entry to entry, so an
  // argument sent to the wrong function shows.
  const int answers[] = {
      PZ_auto_patch_holes_menu_start(0.25),
      PZ_create_imprinted_parting_lines_menu_start(&flag),
      PZ_create_quelt_region_surf_frec_driver_start(3, &tag, 1.5, &features),
      PZ_delete_parting_manager_start(),
      PZ_edit_parting_register_udo_class_start(4),
      PZ_edit_region_faces_menu_start(nullptr),
      PZ_extract_regions_by_color_menu_start(&flag),
      PZ_get_parting_manager_data_freed_flag_start(&flag),
      PZ_get_parting_navigator_display_on_off_start(&flag),
      PZ_get_parting_navigator_in_command_start(&flag),
      PZ_get_parting_navigator_on_before_flag_start(&flag),
      PZ_get_workpiece_wireframe_on_before_flag_start(&flag),
      PZ_model_comparison_menu_start(11, 12),
      PZ_open_parting_manager_start(swap),
      PZ_pmgr_init_module_start(),
      PZ_pmgr_init_parting_tools_func_start(),
      PZ_register_undo_ids_start(13),
      PZ_reset_update_lock_start(14),
      PZ_set_parting_manager_data_freed_flag_start(15),
      PZ_set_parting_navigator_in_command_start(16),
      PZ_set_parting_navigator_on_before_flag_start(17),
      PZ_set_update_lock_start(),
      PZ_set_workpiece_wireframe_on_before_flag_start(18),
      PZ_swap_model_menu_start(nullptr),
      PZ_tool_product_adviser_menu_start_1(19, &real, 0.75),
      PZ_turn_off_parting_navigator_display_start(),
      PZ_turn_off_parting_navigator_start(&flag),
      PZ_turn_on_parting_navigator_display_start(&flag),
      PZ_turn_on_parting_navigator_start(&flag),
      PZ_update_parting_navigator_start(),
      PZ_lirra_update_checking_menu_start(),
      UM_create_tangent_surf_menu_start(20),
      UM_edge_patch_menu_start(0.125, 21),
      UM_parting_create_dialog_start(),
      UM_pick_existing_surf_start(),
      UM_surface_patch_menu_start(3.5, 22),
  };
  for (const int answer : answers) EXPECT_EQ(answer, 7);
  // The flag began at 0, so the 5 was written through the pointer by a target: the caller's own
  // address arrives, not a copy of the value.
  EXPECT_EQ(flag, 5);
  // The target's name cannot be derived by dropping `_start`. Some gain a `PZ_ui_` prefix, some
  // end in `_driver`, and the imprinted lines entry reaches a name ending in `menu1`. This text
  // fixes the pairing. Addresses are logged as words because they change from run to run.
  EXPECT_EQ(MouldCalls(),
            "PZ_auto_patch_holes_menu 0.25\n"
            "PZ_create_imprinted_parting_lines_menu1 pointer\n"
            "PZ_create_quelt_region_surf_frec_driver 3 pointer 1.5 pointer\n"
            "PZ_delete_parting_manager_driver\n"
            "PZ_edit_parting_register_udo_class 4\n"
            "PZ_edit_region_faces_menu null\n"
            "PZ_extract_regions_by_color_menu pointer\n"
            "PZ_ui_get_parting_manager_data_freed_flag flag\n"
            "PZ_ui_get_parting_navigator_display_on_off flag\n"
            "PZ_ui_get_parting_navigator_in_command flag\n"
            "PZ_ui_get_parting_navigator_on_before_flag flag\n"
            "PZ_ui_get_workpiece_wireframe_on_before_flag flag\n"
            "PZ_model_comparison_menu 11 12\n"
            "PZ_open_parting_manager pointer\n"
            "PZ_ui_pmgr_init_module\n"
            "PZ_ui_pmgr_init_parting_tools_func\n"
            "PZ_ui_register_undo_ids 13\n"
            "PZ_reset_update_lock_driver 14\n"
            "PZ_ui_set_parting_manager_data_freed_flag 15\n"
            "PZ_ui_set_parting_navigator_in_command 16\n"
            "PZ_ui_set_parting_navigator_on_before_flag 17\n"
            "PZ_set_update_lock_driver\n"
            "PZ_ui_set_workpiece_wireframe_on_before_flag 18\n"
            "PZ_swap_model_menu null\n"
            "PZ_tool_product_adviser_menu_1 19 2.5 0.75\n"
            "PZ_ui_turn_off_parting_navigator_display\n"
            "PZ_ui_turn_off_parting_navigator flag\n"
            "PZ_ui_turn_on_parting_navigator_display flag\n"
            "PZ_ui_turn_on_parting_navigator flag\n"
            "PZ_ui_update_parting_navigator\n"
            "PZ_lirra_update_checking_menu\n"
            "UM_create_tangent_surf_menu 20\n"
            "UM_edge_patch_menu 0.125 21\n"
            "UM_parting_create_dialog\n"
            "UM_pick_existing_surf\n"
            "UM_surface_patch_menu 3.5 22\n");
}

TEST(MouldDesign, AMissingFunctionAnswersMinusOneAndTheTargetsOwnAnswerPassesUnchanged) {
  test::UseAutomationFixtures();
  test::LogCapture log;
  int flag = 0;
  unsigned int* tags = nullptr;
  // The fixture library loads but has no target for this entry, and asking again gives the same
  // answer.
  EXPECT_EQ(UM_traverse_start(1, 2.0, &flag, &tags), -1);
  EXPECT_EQ(UM_traverse_start(1, 2.0, &flag, &tags), -1);
  EXPECT_EQ(PZ_delete_surface_menu_start(), -1);
  // The -1 of PZ_delete_surface_menu_start is the target's own, since its call was logged;
  // UM_traverse_start left no line.
  EXPECT_EQ(MouldCalls(), "PZ_delete_surface_menu\n");
  // Unlike a missing library, a missing function writes no note.
  EXPECT_EQ(log.notes(), "");
}

}  // namespace
