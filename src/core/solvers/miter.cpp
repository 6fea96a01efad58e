// The root iterator's records: making, copying, recycling and releasing them.
#include "qelutils/core/miter.h"

#include <algorithm>
#include <utility>

#include "pool_blocks.h"
#include "solvers/miter_values.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "miter";

using Zanth::Miter::CopyValues;
namespace Pool = Zanth::Pool;

namespace {

// MITER_create_iter scales its tolerance by these: 1e-3 gives an accept tolerance of 2e-3 and a
// converge tolerance of 1e-5.
constexpr double kAcceptFactor = 2.0;
constexpr double kConvergeFactor = 0.01;

using VectorField = double* MITER_data_s::*;

// An iterate owns these, each with `dimension` values. Creating, copying and releasing all go
// through this table, so a vector entered here is handled in all three.
constexpr VectorField kVectors[] = {
    &MITER_data_s::x,          &MITER_data_s::best_x, &MITER_data_s::previous_x, &MITER_data_s::f,
    &MITER_data_s::previous_f, &MITER_data_s::work,   &MITER_data_s::dx,
};
// These hold aux_count values and may be null; CreateIterate allocates none of them, and copies
// get theirs in CopyAuxVectors.
constexpr VectorField kAuxVectors[] = {&MITER_data_s::aux, &MITER_data_s::previous_aux,
                                       &MITER_data_s::best_aux};

MITER_data_s* CreateIterate(CMEM_pool_s* pool, int dimension) {
  auto* iterate = Pool::Allocate<MITER_data_s>(kSourceName, pool);
  iterate->dimension = dimension;
  for (const VectorField vector : kVectors) {
    iterate->*vector = Pool::Allocate<double>(kSourceName, pool, dimension);
  }
  iterate->jacobian = MITER_make_nxm_mat(pool, dimension, dimension);
  return iterate;
}

void ReleaseIterates(MITER_data_s* list) {
  while (list != nullptr) {
    MITER_data_s* iterate = std::exchange(list, list->next);
    for (const VectorField vector : kVectors) Pool::Release(kSourceName, iterate->*vector);
    // Needs the iterate's dimension to know how many rows to release, so the iterate itself goes
    // last.
    MITER_delete_nxm_mat(iterate->dimension, iterate->jacobian);
    for (const VectorField vector : kAuxVectors) Pool::Release(kSourceName, iterate->*vector);
    Pool::Release(kSourceName, iterate);
  }
}

// Without a callback the data is released as a pool block, so it must have been allocated as one.
void ReleaseUserData(void (*release)(void*), void* data) {
  if (release != nullptr) {
    release(data);
  } else {
    Pool::Release(kSourceName, data);
  }
}

void CopyAuxVectors(CMEM_pool_s* pool, const MITER_data_s& source, MITER_data_s& copy) {
  for (const VectorField vector : kAuxVectors) {
    // A recycled iterate may bring vectors that are too short for the new count.
    const bool outgrown = copy.*vector != nullptr && copy.aux_count < source.aux_count;
    if (outgrown) Pool::Release(kSourceName, copy.*vector);
    // A vector is made anew when it is too short or when only the source has one. With 2 values in
    // the copy and 5 in the source, the old block goes and one of 5 takes its place; with 5 and 2
    // the old block stays.
    if (outgrown || (copy.*vector == nullptr && source.*vector != nullptr)) {
      copy.*vector = Pool::Allocate<double>(kSourceName, pool, source.aux_count);
    }
    CopyValues(source.*vector, source.aux_count, copy.*vector);
  }
  // Set after the loop, because the vectors are judged by the old count.
  copy.aux_count = source.aux_count;
}

}  // namespace

MITER_s* MITER_create_iter(CMEM_pool_s* pool, int dimension, bool analytic_derivatives,
                           double tolerance, void (*iteration)(MITER_s*),
                           bool (*step)(MITER_data_s*), bool (*evaluate)(MITER_data_s*),
                           void (*release_user_data)(void*), void* user_data,
                           void (*release_second_user_data)(void*),
                           void (*display)(MITER_data_s*, int)) {
  MITER_data_s* first = CreateIterate(pool, dimension);
  first->analytic_derivatives = analytic_derivatives;
  first->user_data = user_data;
  first->evaluation_tolerance = kConvergeFactor * tolerance;

  auto* iterator = Pool::Allocate<MITER_s>(kSourceName, pool);
  *iterator = {
      .pool = pool,
      .iterates = first,
      .tolerance = tolerance,
      .accept_tolerance = kAcceptFactor * tolerance,
      .converge_tolerance = kConvergeFactor * tolerance,
      .step = step,
      .evaluate = evaluate,
      .iteration = iteration,
      .release_user_data = release_user_data,
      .release_second_user_data = release_second_user_data,
      .display = display,
  };
  return iterator;
}

void MITER_delete_iter(MITER_s* iterator) {
  // When the caller has removed every iterate, the one that was current last heads the free list.
  const MITER_data_s* current = iterator->iterates ? iterator->iterates : iterator->free_iterates;
  // Copies share the user data pointers, so these are released once, through the current iterate,
  // and before the iterates that hold them.
  ReleaseUserData(iterator->release_user_data, current->user_data);
  ReleaseUserData(iterator->release_second_user_data, current->second_user_data);
  ReleaseIterates(iterator->iterates);
  ReleaseIterates(iterator->free_iterates);
  Pool::Release(kSourceName, iterator);
}

MITER_debug_s* MITER_create_iter_debug(int color, int cycle_colors, int dimension_filter,
                                       int release_at_end, int (*notify)(void*),
                                       void* notify_data) {
  auto* debug = Pool::Allocate<MITER_debug_s>(kSourceName, nullptr);
  *debug = {color, cycle_colors, dimension_filter, release_at_end, notify, notify_data};
  return debug;
}

// The iterator owns the record from here on and releases it when another, or null, replaces it.
// Setting the same record again must not release it, or the iterator would keep a dangling
// pointer.
void MITER_set_debug(MITER_s* iterator, MITER_debug_s* debug) {
  if (iterator->debug == debug) return;
  Pool::Release(kSourceName, iterator->debug);
  iterator->debug = debug;
}

void MITER_set_convergence_tols(MITER_s* iterator, double accept, double converge) {
  // Both are norms of f, which RootSearch squares to compare with residuals. It also bounds them
  // by the iterator's tolerance: the accept threshold is never below that and the converge
  // threshold never above it.
  iterator->accept_tolerance = accept;
  iterator->converge_tolerance = converge;
  if (iterator->iterates != nullptr) iterator->iterates->evaluation_tolerance = converge;
}

void MITER_set_initial(MITER_data_s* iterate, double* point) {
  iterate->allow_increase = false;
  iterate->off_region = false;
  CopyValues(point, iterate->dimension, iterate->x);
  for (const VectorField vector : kAuxVectors) iterate->*vector = nullptr;
}

MITER_data_s* MITER_new_data(MITER_s* iterator) {
  // A recycled iterate comes with its old contents, so the caller must set whatever it relies on.
  MITER_data_s* iterate = iterator->free_iterates;
  if (iterate != nullptr) {
    iterator->free_iterates = iterate->next;
  } else {
    // Removed iterates go to the free list, so when that is empty the list still has a front
    // iterate to take the dimension from.
    iterate = CreateIterate(iterator->pool, iterator->iterates->dimension);
  }
  iterate->next = std::exchange(iterator->iterates, iterate);
  return iterate;
}

// The copy goes to the front of the list. The source must have the dimension of the iterator's
// other iterates, since recycled vectors and Jacobian rows are not resized.
MITER_data_s* MITER_copy_data(MITER_s* iterator, MITER_data_s* source) {
  MITER_data_s* copy = MITER_new_data(iterator);
  const int n = source->dimension;
  copy->dimension = n;
  copy->analytic_derivatives = source->analytic_derivatives;
  copy->evaluation_tolerance = source->evaluation_tolerance;
  copy->off_region = source->off_region;
  copy->allow_increase = source->allow_increase;
  copy->residual = source->residual;
  copy->previous_residual = source->previous_residual;
  copy->user_data = source->user_data;
  copy->second_user_data = source->second_user_data;
  for (const VectorField vector : kVectors) CopyValues(source->*vector, n, copy->*vector);
  for (int row = 0; row < n; ++row) CopyValues(source->jacobian[row], n, copy->jacobian[row]);
  CopyAuxVectors(iterator->pool, *source, *copy);
  return copy;
}

MITER_data_s* MITER_remove_data(MITER_s* iterator, MITER_data_s* iterate) {
  MITER_data_s* const following = iterate->next;
  MITER_data_s** link = &iterator->iterates;
  while (*link != nullptr && *link != iterate) link = &(*link)->next;
  if (*link != nullptr) *link = following;
  // The contents survive until MITER_new_data hands the iterate out again; RootSearch relies on
  // this to fetch the best point from a removed iterate.
  iterate->next = std::exchange(iterator->free_iterates, iterate);
  return following;
}

double** MITER_make_nxm_mat(CMEM_pool_s* pool, int n, int m) {
  auto* matrix = Pool::Allocate<double*>(kSourceName, pool, std::max(n, 0));
  for (int row = 0; row < n; ++row) matrix[row] = Pool::Allocate<double>(kSourceName, pool, m);
  return matrix;
}

// `n` must be the row count the matrix was made with: fewer would leave rows unreleased, more
// would read past the table.
void MITER_delete_nxm_mat(int n, double** matrix) {
  if (matrix == nullptr) return;
  for (int row = 0; row < n; ++row) Pool::Release(kSourceName, matrix[row]);
  Pool::Release(kSourceName, matrix);
}
