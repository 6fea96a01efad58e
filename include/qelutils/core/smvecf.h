// A smooth field of unit vectors over the unit interval or the unit square: tool axes over a
// surface, say. The vectors are perpendicular to given normals, take given values on the boundary
// and lean weakly towards a guide.
//
//   const SMVECF_domain_topology_s tube = {2, SMVECF_CLOSED, SMVECF_OPEN};
//   SMVECF_s* field = SMVECF_create(&tube, Normal, nullptr, Rim, nullptr, &surface, 1e-4, pool);
//   if (SMVECF_compute(field)) SMVECF_get_vector(field, &uv, &direction);
//   SMVECF_delete(field);
//
// A record serves one thread at a time. Nothing here touches the last error.
#pragma once

#include "qelmath/geometry.h"
#include "qelutils/export.h"

struct CMEM_pool_s;

/// The kinds of a parameter direction. Any other value is open too.
enum SMVECF_direction_kind_e : int {
  SMVECF_OPEN = 0,
  SMVECF_CLOSED = 10,          ///< Parameter 1 is the same place as 0.
  SMVECF_EDGES_EXCLUDED = 20,  ///< In two dimensions: the field has no samples at 0 and 1.
};

struct SMVECF_domain_topology_s {
  int dimension;  ///< 1 or 2; with 1, v is always 0.
  int u_kind;
  int v_kind;
};

/// Writes its answer at `uv`, or answers false when it has none there.
using SMVECF_vector_callback_t = bool (*)(void* data, Zanth::Math::Point2* uv,
                                          Zanth::Math::Vector3* answer);
using SMVECF_position_callback_t = bool (*)(void* data, Zanth::Math::Point2* uv,
                                            Zanth::Math::Point3* answer);

/// Samples lie 0.02 apart. The arrays hold them row by row, the odd rows backwards.
struct SMVECF_s {
  SMVECF_domain_topology_s topology;
  SMVECF_vector_callback_t normal;
  SMVECF_vector_callback_t guide;
  SMVECF_vector_callback_t boundary;
  SMVECF_position_callback_t position;
  void* data;
  int u_count;
  int v_count;
  int sample_count;
  Zanth::Math::Vector3* vectors;
  bool* fixed;                    ///< Prescribed on the boundary; stays set for good.
  Zanth::Math::Vector3* normals;  ///< Of unit length; zero where there is none.
  Zanth::Math::Vector3* guides;   ///< As the callback gave them; zero where there is none.
  double* energies;
  double* neighbor_weight_sums;
  double* neighbor_weights;  ///< Row j, column i: the weight of neighbour j for sample i.
  double* guide_weights;
  double previous_energy;
  int sweep_count;
  int rise_count;
  double tolerance;
};

/// A zero field in `pool`; a two-dimensional one takes about 54 MB. Null when the dimension is not
/// 1 or 2, or there is neither a guide nor a boundary callback. The answers of `boundary` are
/// binding on the boundary and starting values elsewhere; `position` serves only the display.
/// `tolerance` is the change of energy that counts as none; at or below 1e-10 it becomes 0.01.
QELUTILS_API SMVECF_s* SMVECF_create(const SMVECF_domain_topology_s* topology,
                                     SMVECF_vector_callback_t normal,
                                     SMVECF_vector_callback_t guide,
                                     SMVECF_vector_callback_t boundary,
                                     SMVECF_position_callback_t position, void* data,
                                     double tolerance, CMEM_pool_s* pool);

QELUTILS_API void SMVECF_delete(SMVECF_s* field);

/// Asks the callbacks afresh and relaxes the field until its energy settles, or for 200 sweeps.
/// False when a prescribed vector lies along its normal, a sample finds no direction, or the
/// energy keeps rising.
QELUTILS_API bool SMVECF_compute(SMVECF_s* field);

/// Interpolates between the samples around `uv`, so `vector` can be a little shorter than 1.
/// Coordinates within 2e-7 of 0 or 1 are snapped in `uv`. False more than 1e-7 outside the domain,
/// and where all the samples around are excluded.
QELUTILS_API bool SMVECF_get_vector(SMVECF_s* field, Zanth::Math::Point2* uv,
                                    Zanth::Math::Vector3* vector);

/// Draws each sample as a cone in the temporary display. False without a position callback.
QELUTILS_API bool SMVECF_display_vector_field(SMVECF_s* field, int fixed_color, int free_color,
                                              bool show_normals, int normal_color);
