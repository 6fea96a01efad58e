// Entry points of the mould-design functions, which live in the sibling library "varnitt". Each
// loads and binds that library on first need and calls its function with the same arguments; when
// the library or the function is missing it answers -1, and the next call looks again.
//
//   int shown = 0;
//   if (PZ_get_parting_navigator_display_on_off_start(&shown) == -1) ...  // no mould design
//
// They belong to the application's main thread.
#pragma once

#include "qelutils/export.h"

namespace Zanth {
/// A feature of the modelling kernel; passed through untouched.
struct FEATURE_RECORD;
}  // namespace Zanth

/// The models that a swap exchanges; passed through untouched.
struct pz_parting_swap;

QELUTILS_API int PZ_auto_patch_holes_menu_start(double);
QELUTILS_API int PZ_create_imprinted_parting_lines_menu_start(void*);
QELUTILS_API int PZ_create_quelt_region_surf_frec_driver_start(int, unsigned int*, double,
                                                               Zanth::FEATURE_RECORD**);
QELUTILS_API int PZ_delete_parting_manager_start();
QELUTILS_API int PZ_delete_surface_menu_start();
QELUTILS_API int PZ_edit_parting_register_udo_class_start(int);
QELUTILS_API int PZ_edit_region_faces_menu_start(void*);
QELUTILS_API int PZ_extract_regions_by_color_menu_start(void*);
QELUTILS_API int PZ_get_parting_manager_data_freed_flag_start(int*);
QELUTILS_API int PZ_get_parting_navigator_display_on_off_start(int*);
QELUTILS_API int PZ_get_parting_navigator_in_command_start(int*);
QELUTILS_API int PZ_get_parting_navigator_on_before_flag_start(int*);
QELUTILS_API int PZ_get_workpiece_wireframe_on_before_flag_start(int*);
QELUTILS_API int PZ_model_comparison_menu_start(unsigned int, unsigned int);
QELUTILS_API int PZ_open_parting_manager_start(pz_parting_swap*);
QELUTILS_API int PZ_pmgr_init_module_start();
QELUTILS_API int PZ_pmgr_init_parting_tools_func_start();
QELUTILS_API int PZ_register_undo_ids_start(int);
QELUTILS_API int PZ_reset_update_lock_start(int);
QELUTILS_API int PZ_set_parting_manager_data_freed_flag_start(int);
QELUTILS_API int PZ_set_parting_navigator_in_command_start(int);
QELUTILS_API int PZ_set_parting_navigator_on_before_flag_start(int);
QELUTILS_API int PZ_set_update_lock_start();
QELUTILS_API int PZ_set_workpiece_wireframe_on_before_flag_start(int);
QELUTILS_API int PZ_swap_model_menu_start(pz_parting_swap*);
QELUTILS_API int PZ_tool_product_adviser_menu_start_1(unsigned int, double*, double);
QELUTILS_API int PZ_turn_off_parting_navigator_display_start();
QELUTILS_API int PZ_turn_off_parting_navigator_start(int*);
QELUTILS_API int PZ_turn_on_parting_navigator_display_start(int*);
QELUTILS_API int PZ_turn_on_parting_navigator_start(int*);
QELUTILS_API int PZ_update_parting_navigator_start();
QELUTILS_API int PZ_lirra_update_checking_menu_start();
QELUTILS_API int UM_create_tangent_surf_menu_start(int);
QELUTILS_API int UM_edge_patch_menu_start(double, int);
QELUTILS_API int UM_parting_create_dialog_start();
QELUTILS_API int UM_pick_existing_surf_start();
QELUTILS_API int UM_surface_patch_menu_start(double, int);
QELUTILS_API int UM_traverse_start(int, double, int*, unsigned int**);
