#include "qelutils/automation/mould_design.h"

#include "korv/error.h"
#include "korv/loader.h"
#include "korv/log.h"

namespace {

constexpr const char* kSourceName = "pz_parting_interface";

enum Target : int {
#define QEL_MOULD_TARGET(exported, target, type) k##exported,
#include "qelutils/automation/mould_design_entries.inc"
#undef QEL_MOULD_TARGET
  kTargetCount
};

constexpr const char* kTargetNames[kTargetCount] = {
#define QEL_MOULD_TARGET(exported, target, type) target,
#include "qelutils/automation/mould_design_entries.inc"
#undef QEL_MOULD_TARGET
};

constexpr const char* kLibrary = "varnitt";
constexpr int kUnreachable = -1;

// Null until bound; each load binds them all anew.
void* g_targets[kTargetCount] = {};

// 0, or the code of the error that the loader raised. A library that is merely missing gives 0
// and a note, and leaves every target unbound.
int LoadMouldDesignImage(LDR_module_s*& module) {
  try {
    module = LDR_load_image(kLibrary, 0);
    if (module == nullptr) ERROR_note(kSourceName, __LINE__, "Unable to load image %s.", kLibrary);
    return 0;
  } catch (const std::exception& caught) {
    Zanth::Error::Exception error = Zanth::Error::Capture(caught, kSourceName, __LINE__);
    error.MarkHandled();
    ERROR_note(kSourceName, __LINE__, "Unable to load image %s.", kLibrary);
    return error.GetCode();
  }
}

int LoadMouldDesignLibrary() {
  LDR_module_s* module = nullptr;
  if (LoadMouldDesignImage(module) != 0) {
    ERROR_lprintf("\n couldn't load image varnitt\n");
    return kUnreachable;
  }
  for (int target = 0; target < kTargetCount; ++target) {
    g_targets[target] = LDR_find_symbol_tol(module, kTargetNames[target]);
  }
  return 0;
}

template <Target target, class Function, class... Args>
int Forward(Args... args) {
  if (g_targets[target] == nullptr &&
      (LoadMouldDesignLibrary() != 0 || g_targets[target] == nullptr)) {
    return kUnreachable;
  }
  return reinterpret_cast<Function*>(g_targets[target])(args...);
}

}  // namespace

int PZ_auto_patch_holes_menu_start(double a0) {
  return Forward<kPZ_auto_patch_holes_menu_start, decltype(PZ_auto_patch_holes_menu_start)>(a0);
}

int PZ_create_imprinted_parting_lines_menu_start(void* a0) {
  return Forward<kPZ_create_imprinted_parting_lines_menu_start,
                 decltype(PZ_create_imprinted_parting_lines_menu_start)>(a0);
}

int PZ_create_quelt_region_surf_frec_driver_start(int a0, unsigned int* a1, double a2,
                                                  Zanth::FEATURE_RECORD** a3) {
  return Forward<kPZ_create_quelt_region_surf_frec_driver_start,
                 decltype(PZ_create_quelt_region_surf_frec_driver_start)>(a0, a1, a2, a3);
}

int PZ_delete_parting_manager_start() {
  return Forward<kPZ_delete_parting_manager_start, decltype(PZ_delete_parting_manager_start)>();
}

int PZ_delete_surface_menu_start() {
  return Forward<kPZ_delete_surface_menu_start, decltype(PZ_delete_surface_menu_start)>();
}

int PZ_edit_parting_register_udo_class_start(int a0) {
  return Forward<kPZ_edit_parting_register_udo_class_start,
                 decltype(PZ_edit_parting_register_udo_class_start)>(a0);
}

int PZ_edit_region_faces_menu_start(void* a0) {
  return Forward<kPZ_edit_region_faces_menu_start, decltype(PZ_edit_region_faces_menu_start)>(a0);
}

int PZ_extract_regions_by_color_menu_start(void* a0) {
  return Forward<kPZ_extract_regions_by_color_menu_start,
                 decltype(PZ_extract_regions_by_color_menu_start)>(a0);
}

int PZ_get_parting_manager_data_freed_flag_start(int* a0) {
  return Forward<kPZ_get_parting_manager_data_freed_flag_start,
                 decltype(PZ_get_parting_manager_data_freed_flag_start)>(a0);
}

int PZ_get_parting_navigator_display_on_off_start(int* a0) {
  return Forward<kPZ_get_parting_navigator_display_on_off_start,
                 decltype(PZ_get_parting_navigator_display_on_off_start)>(a0);
}

int PZ_get_parting_navigator_in_command_start(int* a0) {
  return Forward<kPZ_get_parting_navigator_in_command_start,
                 decltype(PZ_get_parting_navigator_in_command_start)>(a0);
}

int PZ_get_parting_navigator_on_before_flag_start(int* a0) {
  return Forward<kPZ_get_parting_navigator_on_before_flag_start,
                 decltype(PZ_get_parting_navigator_on_before_flag_start)>(a0);
}

int PZ_get_workpiece_wireframe_on_before_flag_start(int* a0) {
  return Forward<kPZ_get_workpiece_wireframe_on_before_flag_start,
                 decltype(PZ_get_workpiece_wireframe_on_before_flag_start)>(a0);
}

int PZ_model_comparison_menu_start(unsigned int a0, unsigned int a1) {
  return Forward<kPZ_model_comparison_menu_start, decltype(PZ_model_comparison_menu_start)>(a0, a1);
}

int PZ_open_parting_manager_start(pz_parting_swap* a0) {
  return Forward<kPZ_open_parting_manager_start, decltype(PZ_open_parting_manager_start)>(a0);
}

int PZ_pmgr_init_module_start() {
  return Forward<kPZ_pmgr_init_module_start, decltype(PZ_pmgr_init_module_start)>();
}

int PZ_pmgr_init_parting_tools_func_start() {
  return Forward<kPZ_pmgr_init_parting_tools_func_start,
                 decltype(PZ_pmgr_init_parting_tools_func_start)>();
}

int PZ_register_undo_ids_start(int a0) {
  return Forward<kPZ_register_undo_ids_start, decltype(PZ_register_undo_ids_start)>(a0);
}

int PZ_reset_update_lock_start(int a0) {
  return Forward<kPZ_reset_update_lock_start, decltype(PZ_reset_update_lock_start)>(a0);
}

int PZ_set_parting_manager_data_freed_flag_start(int a0) {
  return Forward<kPZ_set_parting_manager_data_freed_flag_start,
                 decltype(PZ_set_parting_manager_data_freed_flag_start)>(a0);
}

int PZ_set_parting_navigator_in_command_start(int a0) {
  return Forward<kPZ_set_parting_navigator_in_command_start,
                 decltype(PZ_set_parting_navigator_in_command_start)>(a0);
}

int PZ_set_parting_navigator_on_before_flag_start(int a0) {
  return Forward<kPZ_set_parting_navigator_on_before_flag_start,
                 decltype(PZ_set_parting_navigator_on_before_flag_start)>(a0);
}

int PZ_set_update_lock_start() {
  return Forward<kPZ_set_update_lock_start, decltype(PZ_set_update_lock_start)>();
}

int PZ_set_workpiece_wireframe_on_before_flag_start(int a0) {
  return Forward<kPZ_set_workpiece_wireframe_on_before_flag_start,
                 decltype(PZ_set_workpiece_wireframe_on_before_flag_start)>(a0);
}

int PZ_swap_model_menu_start(pz_parting_swap* a0) {
  return Forward<kPZ_swap_model_menu_start, decltype(PZ_swap_model_menu_start)>(a0);
}

int PZ_tool_product_adviser_menu_start_1(unsigned int a0, double* a1, double a2) {
  return Forward<kPZ_tool_product_adviser_menu_start_1,
                 decltype(PZ_tool_product_adviser_menu_start_1)>(a0, a1, a2);
}

int PZ_turn_off_parting_navigator_display_start() {
  return Forward<kPZ_turn_off_parting_navigator_display_start,
                 decltype(PZ_turn_off_parting_navigator_display_start)>();
}

int PZ_turn_off_parting_navigator_start(int* a0) {
  return Forward<kPZ_turn_off_parting_navigator_start,
                 decltype(PZ_turn_off_parting_navigator_start)>(a0);
}

int PZ_turn_on_parting_navigator_display_start(int* a0) {
  return Forward<kPZ_turn_on_parting_navigator_display_start,
                 decltype(PZ_turn_on_parting_navigator_display_start)>(a0);
}

int PZ_turn_on_parting_navigator_start(int* a0) {
  return Forward<kPZ_turn_on_parting_navigator_start, decltype(PZ_turn_on_parting_navigator_start)>(
      a0);
}

int PZ_update_parting_navigator_start() {
  return Forward<kPZ_update_parting_navigator_start, decltype(PZ_update_parting_navigator_start)>();
}

int PZ_lirra_update_checking_menu_start() {
  return Forward<kPZ_lirra_update_checking_menu_start,
                 decltype(PZ_lirra_update_checking_menu_start)>();
}

int UM_create_tangent_surf_menu_start(int a0) {
  return Forward<kUM_create_tangent_surf_menu_start, decltype(UM_create_tangent_surf_menu_start)>(
      a0);
}

int UM_edge_patch_menu_start(double a0, int a1) {
  return Forward<kUM_edge_patch_menu_start, decltype(UM_edge_patch_menu_start)>(a0, a1);
}

int UM_parting_create_dialog_start() {
  return Forward<kUM_parting_create_dialog_start, decltype(UM_parting_create_dialog_start)>();
}

int UM_pick_existing_surf_start() {
  return Forward<kUM_pick_existing_surf_start, decltype(UM_pick_existing_surf_start)>();
}

int UM_surface_patch_menu_start(double a0, int a1) {
  return Forward<kUM_surface_patch_menu_start, decltype(UM_surface_patch_menu_start)>(a0, a1);
}

int UM_traverse_start(int a0, double a1, int* a2, unsigned int** a3) {
  return Forward<kUM_traverse_start, decltype(UM_traverse_start)>(a0, a1, a2, a3);
}
