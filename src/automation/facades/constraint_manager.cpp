#include "qelutils/automation/constraint_manager.h"

#include <iterator>

#include "korv/error.h"
#include "korv/loader.h"
#include "korv/om/undo.h"
#include "qelutils/automation/service_factory.h"

QVM3_vtbl_s* pvtbl_qvm3 = nullptr;

namespace {

constexpr const char* kSourceName = "qvm3_interface";

constexpr int kModuleVersion = 580;

// Entries that this library calls itself.
constexpr int kRegisterFrustum = 67;
constexpr int kCreate = 80;
constexpr int kMapHandle = 81;
constexpr int kDelete = 82;
constexpr int kRegisterYqvFrustum = 83;
constexpr int kEnquireYqvFrustum = 84;
constexpr int kFileConstructFull = 54;

constexpr int kOptionA = 3;
constexpr int kOptionB = 24;

const ERROR_table_s kErrors[] = {
    {QVM3_ERROR_NOT_LOADED, "Unable to load the QVM3 loadable module"},
    {QVM3_ERROR_FRUSTUM, "Failed to register QVM3 frustum"},
    {0, nullptr},
};

// Where each of the caller's call-backs goes in the module's record.
constexpr int kFrustumMap[59] = {
    0,  1,  2,  3,  4,  5,  6, 7, 8, 9, 10, 11, 12, 13,  // 0 to 13
    19, 20, 21,                                          // 14 to 16
    23, 24, 25,                                          // 17 to 19
    27, 28,                                              // 20, 21
    30,                                                  // 22
    32, 33, 34, 35, 36, 37,                              // 23 to 28
    44,                                                  // 29
    50,                                                  // 30
    62, 63, 64, 65, 66,                                  // 31 to 35
    68, 69,                                              // 36, 37
    87,                                                  // 38
    92,                                                  // 39
    53, 54, 55,                                          // 40 to 42
    39, 40,                                              // 43, 44
    14, 15, 16,                                          // 45 to 47
    86,                                                  // 48
    73, 74, 75,                                          // 49 to 51
    79, 80,                                              // 52, 53
    90,                                                  // 54
    83,                                                  // 55
    76, 77,                                              // 56, 57
    81,                                                  // 58
};

// The extension's call-backs: the caller's field i goes to the module's field kYqvMap[i].
constexpr int kYqvMap[4] = {1, 3, 0, 2};

// The loaded table. A handle exists only after a creation, so a call without a table is a
// caller's fault; it must not reach through null.
QVM3_vtbl_s& Table() {
  if (pvtbl_qvm3 == nullptr) {
    ERROR_raise(kSourceName, __LINE__, QVM3_ERROR_NOT_LOADED,
                "Unable to load the QVM3 loadable module");
  }
  return *pvtbl_qvm3;
}

template <class Function>
Function* EntryOf(int entry) {
  return reinterpret_cast<Function*>(Table().entries[entry]);
}

enum Mapping : bool { kUnmapped = false, kMapped = true };

QVM3_handle Map(QVM3_handle handle) {
  return EntryOf<QVM3_handle(QVM3_handle)>(kMapHandle)(handle);
}

template <int entry, Mapping mapping, class Function>
struct Forwarder;

template <int entry, Mapping mapping, class Result, class... Rest>
struct Forwarder<entry, mapping, Result(QVM3_handle, Rest...)> {
  static Result Call(QVM3_handle handle, Rest... rest) {
    auto* target = EntryOf<Result(QVM3_handle, Rest...)>(entry);
    return target(mapping == kMapped ? Map(handle) : handle, rest...);
  }
};

template <int entry, Mapping mapping, class Function, class... Args>
auto Forward(Args... args) {
  return Forwarder<entry, mapping, Function>::Call(args...);
}

// Without a registered service there is nobody to tell.
void TellPositioningGroups(bool created) {
  auto* service = Zanth::DataManagement::Application::GetPositioningGroupService();
  if (service == nullptr) return;
  if (created) {
    service->OnDimensionSystemCreated();
  } else {
    service->OnDimensionSystemDeleted();
  }
}

int RegisterYqvFrustumFunctions(QVM3_handle handle, YQV3_frustum_fn_s* yfns) {
  YQV3_frustum_fn_s record{};
  EntryOf<void(QVM3_handle, YQV3_frustum_fn_s*)>(kEnquireYqvFrustum)(handle, &record);
  for (int field = 0; field < static_cast<int>(std::size(kYqvMap)); ++field) {
    record.functions[kYqvMap[field]] = yfns->functions[field];
  }
  return EntryOf<int(QVM3_handle, YQV3_frustum_fn_s*)>(kRegisterYqvFrustum)(handle, &record);
}

void SetCreationOptions(QVM3_handle handle) {
  QVM3__set_option(handle, static_cast<QVM3_option>(kOptionA));
  QVM3__set_option(handle, static_cast<QVM3_option>(kOptionB));
}

void RegisterOrRaise(QVM3_handle handle, QVM3_frustum_fn_s* fns) {
  if (QVM3__register_frustum_functions(handle, fns) == 0) {
    ERROR_severe(kSourceName, __LINE__, QVM3_ERROR_FRUSTUM,
                 "Failed to register QVM3 frustum functions");
  }
}

}  // namespace

void QVM3_load_module() {
  if (pvtbl_qvm3 != nullptr) return;
  UNDO_save_bytes(&pvtbl_qvm3, sizeof(pvtbl_qvm3));
  ERROR_register_decoder_fn(QVM3_ERROR_BASE, Zanth::Error::kModuleCodeCount, ERROR_decode_in_table,
                            kErrors);
  pvtbl_qvm3 =
      static_cast<QVM3_vtbl_s*>(LDR_load_module("qvm3", "QVM3_init_module", kModuleVersion));
  if (pvtbl_qvm3 == nullptr) {
    ERROR_severe(kSourceName, __LINE__, QVM3_ERROR_NOT_LOADED,
                 "failed to load qvm3 loadable module");
  }
}

QVM3_handle QVM3__create_dimension_sys(QVM3_frustum_fn_s* fns, double a, double b) {
  QVM3_load_module();
  QVM3_handle handle = EntryOf<QVM3_handle(void*, double, double)>(kCreate)(nullptr, a, b);
  SetCreationOptions(handle);
  RegisterOrRaise(handle, fns);
  TellPositioningGroups(true);
  return handle;
}

QVM3_handle QVM3__create_yqv_dimension_sys(QVM3_frustum_fn_s* fns, YQV3_frustum_fn_s* yfns,
                                           double a, double b, void* p) {
  QVM3_load_module();
  QVM3_handle handle = EntryOf<QVM3_handle(void*, double, double)>(kCreate)(p, a, b);
  if (RegisterYqvFrustumFunctions(handle, yfns) == 0) {
    ERROR_severe(kSourceName, __LINE__, QVM3_ERROR_FRUSTUM,
                 "Failed to register YQV3 frustum functions");
  }
  SetCreationOptions(handle);
  RegisterOrRaise(handle, fns);
  TellPositioningGroups(true);
  return handle;
}

void QVM3__delete_dimension_system(QVM3_handle handle) {
  EntryOf<void(QVM3_handle)>(kDelete)(handle);
  TellPositioningGroups(false);
}

int QVM3__register_frustum_functions(QVM3_handle handle, QVM3_frustum_fn_s* fns) {
  QVM3_frustum_functions record{};
  QVM3__enquire_frustum_functions(handle, &record);
  for (int field = 0; field < static_cast<int>(std::size(kFrustumMap)); ++field) {
    record.functions[kFrustumMap[field]] = fns->functions[field];
  }
  return EntryOf<int(QVM3_handle, QVM3_frustum_functions*)>(kRegisterFrustum)(Map(handle), &record);
}

QVM3_file* QVM3__file_construct_full(QVM3_file* file, std::FILE* stream,
                                     std::size_t (*write)(const void* data, std::size_t size,
                                                          std::size_t count, std::FILE* stream),
                                     int (*flush)(std::FILE* stream)) {
  return EntryOf<decltype(QVM3__file_construct_full)>(kFileConstructFull)(file, stream, write,
                                                                          flush);
}

void* QVM3__add_g(QVM3_handle handle, void* a1) {
  return Forward<3, kMapped, decltype(QVM3__add_g)>(handle, a1);
}

void* QVM3__add_e(QVM3_handle handle, void* a1) {
  return Forward<18, kMapped, decltype(QVM3__add_e)>(handle, a1);
}

void* QVM3__add_relative_transform(QVM3_handle handle, void* a1) {
  return Forward<87, kUnmapped, decltype(QVM3__add_relative_transform)>(handle, a1);
}

void* QVM3__add_r(QVM3_handle handle, void* a1, void* a2) {
  return Forward<6, kMapped, decltype(QVM3__add_r)>(handle, a1, a2);
}

void* QVM3__add_vd(QVM3_handle handle, void* a1, void* a2) {
  return Forward<15, kMapped, decltype(QVM3__add_vd)>(handle, a1, a2);
}

void* QVM3__add_d(QVM3_handle handle, void* a1, void* a2, void* a3) {
  return Forward<4, kMapped, decltype(QVM3__add_d)>(handle, a1, a2, a3);
}

void* QVM3__add_bounded_d(QVM3_handle handle, void* a1, void* a2, void* a3) {
  // A checking run reports every use of this form.
  if (MACH__checking_level != 0) ERROR_assertion_failed(kSourceName, __LINE__, "false");
  return Forward<5, kMapped, decltype(QVM3__add_bounded_d)>(handle, a1, a2, a3);
}

void* QVM3__parameter_node(QVM3_handle handle, void* a1, void* a2, void* a3) {
  return Forward<76, kMapped, decltype(QVM3__parameter_node)>(handle, a1, a2, a3);
}

void* QVM3__add_dp(QVM3_handle handle, void* a1, void* a2, void* a3) {
  return Forward<78, kMapped, decltype(QVM3__add_dp)>(handle, a1, a2, a3);
}

void* QVM3__add_d3(QVM3_handle handle, void* a1, void* a2, void* a3, void* a4) {
  return Forward<7, kMapped, decltype(QVM3__add_d3)>(handle, a1, a2, a3, a4);
}

void* QVM3__add_e_const(QVM3_handle handle, void* a1, double a2) {
  return Forward<19, kMapped, decltype(QVM3__add_e_const)>(handle, a1, a2);
}

void* QVM3__add_pattern(QVM3_handle handle, void* a1, void* a2, YQV_pattern_type a3) {
  return Forward<85, kUnmapped, decltype(QVM3__add_pattern)>(handle, a1, a2, a3);
}

void* QVM3__add_spline_g(QVM3_handle handle, void* a1, QVM3_bs_data* a2, QVM3_bs_status* a3) {
  return Forward<69, kMapped, decltype(QVM3__add_spline_g)>(handle, a1, a2, a3);
}

void* QVM3__add_csc_spline_g(QVM3_handle handle, void* a1, YQV_csc_bs_data* a2,
                             QVM3_bs_status* a3) {
  return Forward<88, kUnmapped, decltype(QVM3__add_csc_spline_g)>(handle, a1, a2, a3);
}

void QVM3__fix(QVM3_handle handle, void* a1) {
  return Forward<8, kMapped, decltype(QVM3__fix)>(handle, a1);
}

void QVM3__erase_g(QVM3_handle handle, void* a1) {
  return Forward<10, kMapped, decltype(QVM3__erase_g)>(handle, a1);
}

void QVM3__erase_d(QVM3_handle handle, void* a1) {
  return Forward<11, kMapped, decltype(QVM3__erase_d)>(handle, a1);
}

void QVM3__erase_v(QVM3_handle handle, void* a1) {
  return Forward<13, kMapped, decltype(QVM3__erase_v)>(handle, a1);
}

void QVM3__erase_e(QVM3_handle handle, void* a1) {
  return Forward<14, kMapped, decltype(QVM3__erase_e)>(handle, a1);
}

void QVM3__fix_p(QVM3_handle handle, void* a1) {
  return Forward<77, kMapped, decltype(QVM3__fix_p)>(handle, a1);
}

int QVM3__move_to_set(QVM3_handle handle, void* a1, void* a2) {
  return Forward<9, kMapped, decltype(QVM3__move_to_set)>(handle, a1, a2);
}

int QVM3__add_v_to_e(QVM3_handle handle, void* a1, void* a2, void* a3) {
  return Forward<20, kMapped, decltype(QVM3__add_v_to_e)>(handle, a1, a2, a3);
}

int QVM3__add_v_to_e_value(QVM3_handle handle, double a1, void* a2, void* a3) {
  return Forward<21, kMapped, decltype(QVM3__add_v_to_e_value)>(handle, a1, a2, a3);
}

void QVM3__set_resolution(QVM3_handle handle, double a1, double a2) {
  return Forward<22, kMapped, decltype(QVM3__set_resolution)>(handle, a1, a2);
}

QVM3_g_node_status QVM3__status_g(QVM3_handle handle, void* a1) {
  return Forward<24, kMapped, decltype(QVM3__status_g)>(handle, a1);
}

QVM3_g_node_status QVM3__status_p(QVM3_handle handle, void* a1) {
  return Forward<29, kMapped, decltype(QVM3__status_p)>(handle, a1);
}

QVM3_d_node_status QVM3__status_d(QVM3_handle handle, void* a1) {
  return Forward<25, kMapped, decltype(QVM3__status_d)>(handle, a1);
}

int QVM3__enquire_transform(QVM3_handle handle, void* a1, QVM3_matrix a2) {
  return Forward<31, kMapped, decltype(QVM3__enquire_transform)>(handle, a1, a2);
}

int QVM3__enquire_transform2(QVM3_handle handle, void* a1, QVM3_matrix a2, double* a3, double* a4) {
  return Forward<32, kMapped, decltype(QVM3__enquire_transform2)>(handle, a1, a2, a3, a4);
}

double QVM3__enquire_value(QVM3_handle handle, void* a1) {
  return Forward<33, kMapped, decltype(QVM3__enquire_value)>(handle, a1);
}

double QVM3__enquire_pattern_value(QVM3_handle handle, void* a1) {
  return Forward<86, kUnmapped, decltype(QVM3__enquire_pattern_value)>(handle, a1);
}

void QVM3__enquire_help_point(QVM3_handle handle, void* a1, void* a2, double* a3) {
  return Forward<34, kMapped, decltype(QVM3__enquire_help_point)>(handle, a1, a2, a3);
}

double QVM3__enquire_help_parameter(QVM3_handle handle, void* a1, void* a2) {
  return Forward<35, kMapped, decltype(QVM3__enquire_help_parameter)>(handle, a1, a2);
}

void QVM3__enquire_help_parameters(QVM3_handle handle, void* a1, void* a2, double* a3, double* a4) {
  return Forward<36, kMapped, decltype(QVM3__enquire_help_parameters)>(handle, a1, a2, a3, a4);
}

QVM3_consbal_status QVM3__constraint_balance(QVM3_handle handle, int* a1, int* a2, int* a3) {
  return Forward<37, kMapped, decltype(QVM3__constraint_balance)>(handle, a1, a2, a3);
}

void QVM3__evaluate(QVM3_handle handle, QVM3_evaluate_mode a1) {
  return Forward<38, kMapped, decltype(QVM3__evaluate)>(handle, a1);
}

QVM3_solve_type QVM3__re_evaluate(QVM3_handle handle, int a1, QVM3_evaluate_mode a2) {
  return Forward<39, kMapped, decltype(QVM3__re_evaluate)>(handle, a1, a2);
}

void QVM3__reset(QVM3_handle handle) { return Forward<40, kMapped, decltype(QVM3__reset)>(handle); }

QVM3_m_and_e_outcome QVM3__move_and_evaluate(QVM3_handle handle, int a1, void** a2, QVM3_matrix* a3,
                                             double* a4, QVM3_move_eval_mode a5) {
  return Forward<41, kMapped, decltype(QVM3__move_and_evaluate)>(handle, a1, a2, a3, a4, a5);
}

QVM3_solve_type QVM3__dynamic_evaluate(QVM3_handle handle, int a1, void** a2, QVM3_matrix a3,
                                       QVM3_drag_result* a4, QVM3_drag_transformation a5,
                                       QVM3_drag_mode a6, QVM3_drag_option a7) {
  return Forward<42, kMapped, decltype(QVM3__dynamic_evaluate)>(handle, a1, a2, a3, a4, a5, a6, a7);
}

QVM3_solve_type QVM3__dynamic_evaluate2(QVM3_handle handle, int a1, void** a2, int a3, void** a4,
                                        QVM3_matrix* a5, QVM3_drag_result* a6,
                                        QVM3_drag_transformation a7, QVM3_drag_mode a8,
                                        QVM3_drag_option a9) {
  return Forward<43, kMapped, decltype(QVM3__dynamic_evaluate2)>(handle, a1, a2, a3, a4, a5, a6, a7,
                                                                 a8, a9);
}

QVM3_solve_type QVM3__dynamic_evaluate_ray(QVM3_handle handle, void* a1, double* a2, double* a3,
                                           QVM3_drag_result* a4, QVM3_drag_mode a5,
                                           QVM3_drag_option a6) {
  return Forward<44, kMapped, decltype(QVM3__dynamic_evaluate_ray)>(handle, a1, a2, a3, a4, a5, a6);
}

QVM3_solve_type QVM3__dynamic_evaluate_ray2(QVM3_handle handle, int a1, void** a2, double* a3,
                                            double* a4, QVM3_drag_result* a5, QVM3_drag_mode a6,
                                            QVM3_drag_option a7) {
  return Forward<45, kMapped, decltype(QVM3__dynamic_evaluate_ray2)>(handle, a1, a2, a3, a4, a5, a6,
                                                                     a7);
}

void QVM3__undo_evaluation(QVM3_handle handle, QVM3_undo_mode a1) {
  return Forward<46, kMapped, decltype(QVM3__undo_evaluation)>(handle, a1);
}

QVM3_check_result QVM3__check(QVM3_handle handle, void* a1, void* a2, void* a3) {
  return Forward<47, kMapped, decltype(QVM3__check)>(handle, a1, a2, a3);
}

int QVM3__debug_xmit(QVM3_handle handle, const char* a1, int a2) {
  return Forward<48, kMapped, decltype(QVM3__debug_xmit)>(handle, a1, a2);
}

int QVM3__journal(QVM3_handle handle) {
  return Forward<49, kMapped, decltype(QVM3__journal)>(handle);
}

int QVM3__journal_by_ptr(QVM3_handle handle, QVM3_file* a1, unsigned int a2, int a3) {
  return Forward<55, kMapped, decltype(QVM3__journal_by_ptr)>(handle, a1, a2, a3);
}

void QVM3__set_g_label(QVM3_handle handle, void* a1, const char* a2) {
  return Forward<50, kMapped, decltype(QVM3__set_g_label)>(handle, a1, a2);
}

void QVM3__set_d_label(QVM3_handle handle, void* a1, const char* a2) {
  return Forward<51, kMapped, decltype(QVM3__set_d_label)>(handle, a1, a2);
}

void QVM3__set_v_label(QVM3_handle handle, void* a1, const char* a2) {
  return Forward<52, kMapped, decltype(QVM3__set_v_label)>(handle, a1, a2);
}

void QVM3__set_e_label(QVM3_handle handle, void* a1, const char* a2) {
  return Forward<53, kMapped, decltype(QVM3__set_e_label)>(handle, a1, a2);
}

int QVM3__list_g_nodes(QVM3_handle handle, int a1, void** a2, void** a3) {
  return Forward<56, kMapped, decltype(QVM3__list_g_nodes)>(handle, a1, a2, a3);
}

int QVM3__list_d_nodes(QVM3_handle handle, int a1, void** a2, void** a3) {
  return Forward<57, kMapped, decltype(QVM3__list_d_nodes)>(handle, a1, a2, a3);
}

QVM3_dof_result_status QVM3__underdefined_dof(QVM3_handle handle, void* a1, int* a2, int* a3,
                                              int* a4, int* a5, QVM3_dof_status* a6, double* a7,
                                              QVM3_dof_status* a8, double* a9, QVM3_dof_status* a10,
                                              double* a11, QVM3_dof_status* a12, double* a13,
                                              QVM3_dof_status* a14, double* a15,
                                              QVM3_dof_status* a16, double* a17) {
  return Forward<62, kMapped, decltype(QVM3__underdefined_dof)>(
      handle, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17);
}

void QVM3__set_option(QVM3_handle handle, QVM3_option a1) {
  return Forward<63, kMapped, decltype(QVM3__set_option)>(handle, a1);
}

QVM3_set_option_return QVM3__set_option2(QVM3_handle handle, int a1, int a2) {
  return Forward<64, kMapped, decltype(QVM3__set_option2)>(handle, a1, a2);
}

QVM3_set_option_return QVM3__option_state(QVM3_handle handle, int a1, int* a2) {
  return Forward<65, kMapped, decltype(QVM3__option_state)>(handle, a1, a2);
}

QVM3_set_option_return QVM3__option_default(QVM3_handle handle, int a1, int* a2) {
  return Forward<66, kMapped, decltype(QVM3__option_default)>(handle, a1, a2);
}

void QVM3__enquire_frustum_functions(QVM3_handle handle, QVM3_frustum_functions* a1) {
  return Forward<68, kMapped, decltype(QVM3__enquire_frustum_functions)>(handle, a1);
}

QVM3_bs_status QVM3__update_spline(QVM3_handle handle, void* a1, QVM3_bs_data* a2) {
  return Forward<70, kMapped, decltype(QVM3__update_spline)>(handle, a1, a2);
}

QVM3_bs_status QVM3__enquire_spline(QVM3_handle handle, void* a1, QVM3_bs_data* a2) {
  return Forward<71, kMapped, decltype(QVM3__enquire_spline)>(handle, a1, a2);
}

QVM3_bs_status QVM3__transform_spline(QVM3_handle handle, void* a1, QVM3_matrix a2) {
  return Forward<72, kMapped, decltype(QVM3__transform_spline)>(handle, a1, a2);
}

QVM3_bs_status QVM3__spline_parameter_limits(QVM3_handle handle, void* a1, double* a2, double* a3) {
  return Forward<73, kMapped, decltype(QVM3__spline_parameter_limits)>(handle, a1, a2, a3);
}

QVM3_bs_status QVM3__spline_evaluator(QVM3_handle handle, void* a1, double a2, int a3,
                                      QVM3_discontinuity_side a4, double* a5) {
  return Forward<74, kMapped, decltype(QVM3__spline_evaluator)>(handle, a1, a2, a3, a4, a5);
}

QVM3_bs_status QVM3__spline_discontinuities(QVM3_handle handle, void* a1, int a2, int* a3,
                                            double* a4) {
  return Forward<75, kMapped, decltype(QVM3__spline_discontinuities)>(handle, a1, a2, a3, a4);
}

QVM3_chirality_status QVM3__enquire_chirality(QVM3_handle handle, void* a1, int* a2, int* a3) {
  return Forward<79, kMapped, decltype(QVM3__enquire_chirality)>(handle, a1, a2, a3);
}

QVM3_bs_status QVM3__update_csc_spline(QVM3_handle handle, void* a1, YQV_csc_bs_data* a2) {
  return Forward<89, kUnmapped, decltype(QVM3__update_csc_spline)>(handle, a1, a2);
}

QVM3_bs_status QVM3__enquire_csc_spline(QVM3_handle handle, void* a1, YQV_csc_bs_data* a2) {
  return Forward<90, kUnmapped, decltype(QVM3__enquire_csc_spline)>(handle, a1, a2);
}

QVM3_bs_status QVM3__enquire_spline_max_curvature(QVM3_handle handle, void* a1, double* a2,
                                                  double* a3, double* a4) {
  return Forward<91, kUnmapped, decltype(QVM3__enquire_spline_max_curvature)>(handle, a1, a2, a3,
                                                                              a4);
}

QVM3_bs_status QVM3__enquire_spline_length(QVM3_handle handle, void* a1, double* a2) {
  return Forward<92, kUnmapped, decltype(QVM3__enquire_spline_length)>(handle, a1, a2);
}

QVM3_bs_status QVM3__enquire_spline_section_length(QVM3_handle handle, void* a1, double* a2, int a3,
                                                   int a4) {
  return Forward<93, kUnmapped, decltype(QVM3__enquire_spline_section_length)>(handle, a1, a2, a3,
                                                                               a4);
}

QVM3_bs_status QVM3__enquire_spline_status(QVM3_handle handle, void* a1, QVM3_bs_status* a2,
                                           unsigned int* a3) {
  return Forward<94, kUnmapped, decltype(QVM3__enquire_spline_status)>(handle, a1, a2, a3);
}
