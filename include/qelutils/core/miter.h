// Newton's method for n non-linear equations f(x) = 0 in n unknowns.
//
//   bool SquareIsTwo(MITER_data_s* at) {
//     at->f[0] = at->x[0] * at->x[0] - 2;
//     return true;
//   }
//
//   MITER_s* solver = MITER_create_iter(pool, 1, false, 1e-9, nullptr, nullptr, SquareIsTwo,
//                                       nullptr, nullptr, nullptr, nullptr);
//   double start = 1;
//   MITER_set_initial(solver->iterates, &start);
//   if (MITER_get_root(solver) == MITER_CONVERGED) Use(solver->iterates->x[0]);
//   MITER_delete_iter(solver);
//
// The records are shared with the caller, who reads and writes their fields. An iterator serves
// one thread at a time. Nothing here touches the last error.
#pragma once

#include "qelutils/export.h"

struct CMEM_pool_s;

/// An iterate: one candidate solution. Vectors have `dimension` values unless said otherwise.
struct MITER_data_s {
  int dimension;
  bool analytic_derivatives;  ///< The evaluation callback fills the Jacobian itself.
  double* x;
  double* dx;     ///< The Newton step.
  int aux_count;  ///< The length of aux, best_aux and previous_aux.
  void* second_user_data;
  /// Values that travel with the point. The caller allocates the three aux vectors with CMEM_ and
  /// attaches them after MITER_set_initial; from then on the iterate owns them.
  double* aux;
  double* f;
  double** jacobian;  ///< Row k, column j: the derivative of f[k] by x[j].
  double* best_x;
  double* best_aux;
  double* previous_x;  ///< The previous_ fields describe the start of the last step.
  double* previous_f;
  double previous_residual;
  double* work;  ///< For the callbacks' own use.
  double* previous_aux;
  void* user_data;
  bool allow_increase;   ///< Set by the caller: the first step may raise the residual somewhat.
  bool off_region;       ///< Set by the caller: the equations do not hold at x.
  int evaluation_index;  ///< 0 at x itself; j + 1 while x[j] is displaced for a difference.
  double evaluation_tolerance;  ///< For the callbacks' own use.
  double residual;              ///< The sum of the squares of f.
  MITER_data_s* next;
};

/// How the iterates are shown while a root is sought.
struct MITER_debug_s {
  int color;             ///< The colour of every display, unless the colours cycle.
  int cycle_colors;      ///< Above 0: each display has the next colour of a fixed cycle.
  int dimension_filter;  ///< Only iterates of this dimension are shown; 0 shows all.
  int release_at_end;    ///< Not 0: MITER_get_root releases this record as it ends.
  int (*notify)(void*);  ///< Called after each display; may be null.
  void* notify_data;
};

struct MITER_s {
  CMEM_pool_s* pool;       ///< Null for persistent storage.
  MITER_data_s* iterates;  ///< The live iterates; the first is the current one.
  MITER_data_s* free_iterates;
  double tolerance;
  double accept_tolerance;    ///< |f| below this, or below `tolerance`, counts as converged.
  double converge_tolerance;  ///< The search stops when |f| reaches this and `tolerance`.
  bool (*step)(MITER_data_s*);
  bool (*evaluate)(MITER_data_s*);
  void (*iteration)(MITER_s*);
  void (*release_user_data)(void*);
  void (*release_second_user_data)(void*);
  void (*display)(MITER_data_s*, int color);
  MITER_debug_s* debug;
};

enum MITER_return_code_t : int {
  MITER_CONVERGED = 0,
  MITER_OFF_REGION = 1,  ///< Not converged, and the best point is off region.
  MITER_NOT_CONVERGED = 2,
  MITER_START_FAILED = 3,  ///< The start point could not be evaluated.
};

/// An iterator with one iterate, in `pool`. Only `evaluate` is required: it computes f at x, and
/// the Jacobian when the derivatives are analytic, or answers false. `iteration` runs before each
/// iteration and may add iterates; `step` applies dx to x in place of a plain addition; `display`
/// draws an iterate while debug settings are attached.
QELUTILS_API MITER_s* MITER_create_iter(CMEM_pool_s* pool, int dimension, bool analytic_derivatives,
                                        double tolerance, void (*iteration)(MITER_s*),
                                        bool (*step)(MITER_data_s*),
                                        bool (*evaluate)(MITER_data_s*),
                                        void (*release_user_data)(void*), void* user_data,
                                        void (*release_second_user_data)(void*),
                                        void (*display)(MITER_data_s*, int));

/// Releases the iterator and all its iterates, but not its debug settings. Each user data of the
/// current iterate goes to its release callback or, without one, is freed as a CMEM_ block.
QELUTILS_API void MITER_delete_iter(MITER_s* iterator);

/// Debug settings in persistent storage, to be handed to MITER_set_debug.
QELUTILS_API MITER_debug_s* MITER_create_iter_debug(int color, int cycle_colors,
                                                    int dimension_filter, int release_at_end,
                                                    int (*notify)(void*), void* notify_data);

/// Attaches `debug` (null detaches) and releases the settings that it replaces.
QELUTILS_API void MITER_set_debug(MITER_s* iterator, MITER_debug_s* debug);

/// Replaces the defaults, which are 2 and 0.01 times the tolerance. `converge` also becomes the
/// evaluation tolerance of the current iterate.
QELUTILS_API void MITER_set_convergence_tols(MITER_s* iterator, double accept, double converge);

/// Sets the start point and clears both flags. The aux vectors are forgotten, not released.
QELUTILS_API void MITER_set_initial(MITER_data_s* iterate, double* point);

/// A new current iterate: a recycled one with its old contents, else a zero-filled one.
QELUTILS_API MITER_data_s* MITER_new_data(MITER_s* iterator);

/// A new current iterate with the contents of `source`.
QELUTILS_API MITER_data_s* MITER_copy_data(MITER_s* iterator, MITER_data_s* source);

/// Moves a live iterate to the free list and answers the one that followed it.
QELUTILS_API MITER_data_s* MITER_remove_data(MITER_s* iterator, MITER_data_s* iterate);

/// Computes f, the Jacobian and the residual at x; the callback runs last at x itself. False when
/// the callback fails at x or on both sides of it, or a coordinate has reached 1e19.
QELUTILS_API bool MITER_eval_diff_fun_der(MITER_s* iterator, MITER_data_s* iterate);

/// Runs up to 20 iterations from the current iterate. Each steps every live iterate and keeps the
/// best. Afterwards x, aux and f of the current iterate belong to the best point found; its
/// residual and difference Jacobian may be those of a later, worse point.
QELUTILS_API MITER_return_code_t MITER_get_root(MITER_s* iterator);

/// `n` pointers to rows of `m` zeros, in `pool`. A negative `n` counts as 0.
QELUTILS_API double** MITER_make_nxm_mat(CMEM_pool_s* pool, int n, int m);

/// Releases the first `n` rows and the matrix. Null is ignored.
QELUTILS_API void MITER_delete_nxm_mat(int n, double** matrix);
