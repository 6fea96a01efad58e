// The 3D dimensional constraint manager, a module "qvm3" that is loaded when the first dimension
// system is created. Its function table is kept in pvtbl_qvm3, and each QVM3__ function forwards
// to one entry of it.
//
//   QVM3_handle system = QVM3__create_dimension_sys(&frustum, 1e-6, 1e-8);
//   void* point = QVM3__add_g(system, geometry);
//   QVM3__evaluate(system, mode);
//   QVM3__delete_dimension_system(system);
//
// A creation sets options 3 and 24, merges the caller's geometry call-backs into the module's own
// and tells the positioning-group service; a deletion tells it too. A call other than a creation
// while no module is loaded raises 4075001. Everything here belongs to the thread of the
// constraint manager's caller; nothing takes a lock.
#pragma once

#include <cstddef>
#include <cstdio>

#include "qelutils/export.h"

inline constexpr int QVM3_ERROR_BASE = 4075000;
inline constexpr int QVM3_ERROR_NOT_LOADED = 4075001;
inline constexpr int QVM3_ERROR_FRUSTUM = 4075002;

inline constexpr int QVM3_VTBL_SIZE = 95;

/// The module's table: entry points by index.
struct QVM3_vtbl_s {
  void* entries[QVM3_VTBL_SIZE];
};

/// Null until the first creation; undo past that creation makes it null again.
extern QELUTILS_API QVM3_vtbl_s* pvtbl_qvm3;

/// A dimension system, as its creation answers it.
using QVM3_handle = void*;

/// A transform: rows of four numbers.
using QVM3_matrix = double (*)[4];

/// The caller's geometry call-backs, in this order.
struct QVM3_frustum_fn_s {
  void (*functions[59])();
};

/// The module's own record of geometry call-backs.
struct QVM3_frustum_functions {
  void (*functions[93])();
};

/// The call-backs of the extension.
struct YQV3_frustum_fn_s {
  void (*functions[4])();
};

// Records of the module, passed through untouched.
struct QVM3_bs_data;
struct YQV_csc_bs_data;
struct QVM3_file;
struct QVM3_drag_result;
struct QVM3_dof_status;

// The module's enumerations; this library passes their values on.
enum QVM3_bs_status : int {};
enum QVM3_g_node_status : int {};
enum QVM3_d_node_status : int {};
enum QVM3_consbal_status : int {};
enum QVM3_evaluate_mode : int {};
enum QVM3_solve_type : int {};
enum QVM3_move_eval_mode : int {};
enum QVM3_m_and_e_outcome : int {};
enum QVM3_drag_transformation : int {};
enum QVM3_drag_mode : int {};
enum QVM3_drag_option : int {};
enum QVM3_undo_mode : int {};
enum QVM3_check_result : int {};
enum QVM3_dof_result_status : int {};
enum QVM3_option : int {};
enum QVM3_set_option_return : int {};
enum QVM3_discontinuity_side : int {};
enum QVM3_chirality_status : int {};
enum YQV_pattern_type : int {};

/// Loads the module unless it is loaded; raises 4075001, severe, when it cannot be.
QELUTILS_API void QVM3_load_module();

/// Raise 4075002, severe, when the module refuses the call-backs; the new system then stays.
QELUTILS_API QVM3_handle QVM3__create_dimension_sys(QVM3_frustum_fn_s* fns, double a, double b);
QELUTILS_API QVM3_handle QVM3__create_yqv_dimension_sys(QVM3_frustum_fn_s* fns,
                                                        YQV3_frustum_fn_s* yfns, double a, double b,
                                                        void* p);
QELUTILS_API void QVM3__delete_dimension_system(QVM3_handle handle);
/// Merges `fns` into the module's record and answers what the module answers to it.
QELUTILS_API int QVM3__register_frustum_functions(QVM3_handle handle, QVM3_frustum_fn_s* fns);

/// Opens a journal on `stream` through the two functions.
QELUTILS_API QVM3_file* QVM3__file_construct_full(
    QVM3_file* file, std::FILE* stream,
    std::size_t (*write)(const void* data, std::size_t size, std::size_t count, std::FILE* stream),
    int (*flush)(std::FILE* stream));

// The forwarders. Each hands its arguments to its entry and answers the entry's result.
QELUTILS_API void* QVM3__add_g(QVM3_handle, void*);
QELUTILS_API void* QVM3__add_e(QVM3_handle, void*);
QELUTILS_API void* QVM3__add_relative_transform(QVM3_handle, void*);
QELUTILS_API void* QVM3__add_r(QVM3_handle, void*, void*);
QELUTILS_API void* QVM3__add_vd(QVM3_handle, void*, void*);
QELUTILS_API void* QVM3__add_d(QVM3_handle, void*, void*, void*);
QELUTILS_API void* QVM3__add_bounded_d(QVM3_handle, void*, void*, void*);
QELUTILS_API void* QVM3__parameter_node(QVM3_handle, void*, void*, void*);
QELUTILS_API void* QVM3__add_dp(QVM3_handle, void*, void*, void*);
QELUTILS_API void* QVM3__add_d3(QVM3_handle, void*, void*, void*, void*);
QELUTILS_API void* QVM3__add_e_const(QVM3_handle, void*, double);
QELUTILS_API void* QVM3__add_pattern(QVM3_handle, void*, void*, YQV_pattern_type);
QELUTILS_API void* QVM3__add_spline_g(QVM3_handle, void*, QVM3_bs_data*, QVM3_bs_status*);
QELUTILS_API void* QVM3__add_csc_spline_g(QVM3_handle, void*, YQV_csc_bs_data*, QVM3_bs_status*);
QELUTILS_API void QVM3__fix(QVM3_handle, void*);
QELUTILS_API void QVM3__erase_g(QVM3_handle, void*);
QELUTILS_API void QVM3__erase_d(QVM3_handle, void*);
QELUTILS_API void QVM3__erase_v(QVM3_handle, void*);
QELUTILS_API void QVM3__erase_e(QVM3_handle, void*);
QELUTILS_API void QVM3__fix_p(QVM3_handle, void*);
QELUTILS_API int QVM3__move_to_set(QVM3_handle, void*, void*);
QELUTILS_API int QVM3__add_v_to_e(QVM3_handle, void*, void*, void*);
QELUTILS_API int QVM3__add_v_to_e_value(QVM3_handle, double, void*, void*);
QELUTILS_API void QVM3__set_resolution(QVM3_handle, double, double);
QELUTILS_API QVM3_g_node_status QVM3__status_g(QVM3_handle, void*);
QELUTILS_API QVM3_g_node_status QVM3__status_p(QVM3_handle, void*);
QELUTILS_API QVM3_d_node_status QVM3__status_d(QVM3_handle, void*);
QELUTILS_API int QVM3__enquire_transform(QVM3_handle, void*, QVM3_matrix);
QELUTILS_API int QVM3__enquire_transform2(QVM3_handle, void*, QVM3_matrix, double*, double*);
QELUTILS_API double QVM3__enquire_value(QVM3_handle, void*);
QELUTILS_API double QVM3__enquire_pattern_value(QVM3_handle, void*);
QELUTILS_API void QVM3__enquire_help_point(QVM3_handle, void*, void*, double*);
QELUTILS_API double QVM3__enquire_help_parameter(QVM3_handle, void*, void*);
QELUTILS_API void QVM3__enquire_help_parameters(QVM3_handle, void*, void*, double*, double*);
QELUTILS_API QVM3_consbal_status QVM3__constraint_balance(QVM3_handle, int*, int*, int*);
QELUTILS_API void QVM3__evaluate(QVM3_handle, QVM3_evaluate_mode);
QELUTILS_API QVM3_solve_type QVM3__re_evaluate(QVM3_handle, int, QVM3_evaluate_mode);
QELUTILS_API void QVM3__reset(QVM3_handle);
QELUTILS_API QVM3_m_and_e_outcome QVM3__move_and_evaluate(QVM3_handle, int, void**, QVM3_matrix*,
                                                          double*, QVM3_move_eval_mode);
QELUTILS_API QVM3_solve_type QVM3__dynamic_evaluate(QVM3_handle, int, void**, QVM3_matrix,
                                                    QVM3_drag_result*, QVM3_drag_transformation,
                                                    QVM3_drag_mode, QVM3_drag_option);
QELUTILS_API QVM3_solve_type QVM3__dynamic_evaluate2(QVM3_handle, int, void**, int, void**,
                                                     QVM3_matrix*, QVM3_drag_result*,
                                                     QVM3_drag_transformation, QVM3_drag_mode,
                                                     QVM3_drag_option);
QELUTILS_API QVM3_solve_type QVM3__dynamic_evaluate_ray(QVM3_handle, void*, double*, double*,
                                                        QVM3_drag_result*, QVM3_drag_mode,
                                                        QVM3_drag_option);
QELUTILS_API QVM3_solve_type QVM3__dynamic_evaluate_ray2(QVM3_handle, int, void**, double*, double*,
                                                         QVM3_drag_result*, QVM3_drag_mode,
                                                         QVM3_drag_option);
QELUTILS_API void QVM3__undo_evaluation(QVM3_handle, QVM3_undo_mode);
QELUTILS_API QVM3_check_result QVM3__check(QVM3_handle, void*, void*, void*);
QELUTILS_API int QVM3__debug_xmit(QVM3_handle, const char*, int);
QELUTILS_API int QVM3__journal(QVM3_handle);
QELUTILS_API int QVM3__journal_by_ptr(QVM3_handle, QVM3_file*, unsigned int, int);
QELUTILS_API void QVM3__set_g_label(QVM3_handle, void*, const char*);
QELUTILS_API void QVM3__set_d_label(QVM3_handle, void*, const char*);
QELUTILS_API void QVM3__set_v_label(QVM3_handle, void*, const char*);
QELUTILS_API void QVM3__set_e_label(QVM3_handle, void*, const char*);
QELUTILS_API int QVM3__list_g_nodes(QVM3_handle, int, void**, void**);
QELUTILS_API int QVM3__list_d_nodes(QVM3_handle, int, void**, void**);
QELUTILS_API QVM3_dof_result_status
QVM3__underdefined_dof(QVM3_handle, void*, int*, int*, int*, int*, QVM3_dof_status*, double*,
                       QVM3_dof_status*, double*, QVM3_dof_status*, double*, QVM3_dof_status*,
                       double*, QVM3_dof_status*, double*, QVM3_dof_status*, double*);
QELUTILS_API void QVM3__set_option(QVM3_handle, QVM3_option);
QELUTILS_API QVM3_set_option_return QVM3__set_option2(QVM3_handle, int, int);
QELUTILS_API QVM3_set_option_return QVM3__option_state(QVM3_handle, int, int*);
QELUTILS_API QVM3_set_option_return QVM3__option_default(QVM3_handle, int, int*);
QELUTILS_API void QVM3__enquire_frustum_functions(QVM3_handle, QVM3_frustum_functions*);
QELUTILS_API QVM3_bs_status QVM3__update_spline(QVM3_handle, void*, QVM3_bs_data*);
QELUTILS_API QVM3_bs_status QVM3__enquire_spline(QVM3_handle, void*, QVM3_bs_data*);
QELUTILS_API QVM3_bs_status QVM3__transform_spline(QVM3_handle, void*, QVM3_matrix);
QELUTILS_API QVM3_bs_status QVM3__spline_parameter_limits(QVM3_handle, void*, double*, double*);
QELUTILS_API QVM3_bs_status QVM3__spline_evaluator(QVM3_handle, void*, double, int,
                                                   QVM3_discontinuity_side, double*);
QELUTILS_API QVM3_bs_status QVM3__spline_discontinuities(QVM3_handle, void*, int, int*, double*);
QELUTILS_API QVM3_chirality_status QVM3__enquire_chirality(QVM3_handle, void*, int*, int*);
QELUTILS_API QVM3_bs_status QVM3__update_csc_spline(QVM3_handle, void*, YQV_csc_bs_data*);
QELUTILS_API QVM3_bs_status QVM3__enquire_csc_spline(QVM3_handle, void*, YQV_csc_bs_data*);
QELUTILS_API QVM3_bs_status QVM3__enquire_spline_max_curvature(QVM3_handle, void*, double*, double*,
                                                               double*);
QELUTILS_API QVM3_bs_status QVM3__enquire_spline_length(QVM3_handle, void*, double*);
QELUTILS_API QVM3_bs_status QVM3__enquire_spline_section_length(QVM3_handle, void*, double*, int,
                                                                int);
QELUTILS_API QVM3_bs_status QVM3__enquire_spline_status(QVM3_handle, void*, QVM3_bs_status*,
                                                        unsigned int*);
