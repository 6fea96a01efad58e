// The record of a smoothed vector field, and reading and drawing the field.
#include "qelutils/core/smvecf.h"

#include <cmath>
#include <optional>

#include "pool_blocks.h"
#include "qelutils/app/temp_display.h"
#include "qelutils/app/ui_hooks.h"
#include "solvers/smvecf_grid.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "smvecf";

using namespace Zanth::Math;
using namespace Zanth::Smvecf;
namespace Pool = Zanth::Pool;

namespace {

// A requested tolerance at or below this, zero and negative ones included, gives way to the
// default.
constexpr double kSmallestTolerance = 1e-10;
constexpr double kDefaultTolerance = 0.01;

constexpr double kMinParameter = -1e-7;
constexpr double kMaxParameter = 1.0000001;
// Wider than the 1e-7 by which a parameter may leave 0..1, so whatever passes IsInDomain lies
// within 0..1 once snapped, and the truncation to a sample index never meets a negative number.
constexpr double kSnapDistance = 2e-7;

bool IsInDomain(double parameter) {
  return parameter >= kMinParameter && parameter <= kMaxParameter;
}

void SnapToEnds(double& parameter) {
  for (const double end : {0.0, 1.0}) {
    if (std::fabs(parameter - end) <= kSnapDistance) parameter = end;
  }
}

/// A parameter as the sample at or before it and the share of the way to the next.
struct GridPosition {
  // With a step of 0.02, parameter 0.05 is 2.5 steps: index 2, fraction 0.5. Parameter 1 gives
  // index 50, fraction 0.
  explicit GridPosition(double parameter)
      : index(static_cast<int>(parameter / kGridStep)), fraction(parameter / kGridStep - index) {}

  // Must stay declared before `fraction`, whose initialiser reads it.
  int index;
  double fraction;
};

/// Interpolates; where one side is missing the other stands alone.
std::optional<Vector3> Blend(std::optional<Vector3> from, std::optional<Vector3> to,
                             double fraction) {
  // The blend is not brought back to unit length: halfway between two perpendicular unit vectors
  // it is about 0.71 long.
  if (from && to) return (1.0 - fraction) * *from + fraction * *to;
  return from ? from : to;
}

// Blends along the two rows around the place, then between the rows. At the far end of an open
// direction the next sample does not exist, and in a one-dimensional field there is no second row;
// Blend then keeps the side that is there. In a closed direction the grid wraps index 50 to 0.
std::optional<Vector3> Interpolate(const SMVECF_s& field, GridPosition u, GridPosition v) {
  const Grid grid(field.topology);
  const auto at = [&](int column, int row) -> std::optional<Vector3> {
    const auto serial = grid.Find(column, row);
    if (!serial) return std::nullopt;
    return field.vectors[*serial];
  };
  const auto along = [&](int row) {
    return Blend(at(u.index, row), at(u.index + 1, row), u.fraction);
  };
  return Blend(along(v.index), along(v.index + 1), v.fraction);
}

void DrawCone(const Point3& at, const Vector3& vector, int color) {
  constexpr auto kContext = static_cast<CONTEXT_geometry_e>(3);
  double position[3] = {at.x, at.y, at.z};
  double direction[3] = {vector.x, vector.y, vector.z};
  DSS_TEMP_display_coneheads(-1, color, 1, 0, 0.6, 1.0, 0.05, kContext, 1, &position, &direction,
                             true);
  cg009();
}

}  // namespace

// The field copies the topology but keeps only the `data` pointer, which must stay valid for as
// long as the field is computed or displayed.
SMVECF_s* SMVECF_create(const SMVECF_domain_topology_s* topology, SMVECF_vector_callback_t normal,
                        SMVECF_vector_callback_t guide, SMVECF_vector_callback_t boundary,
                        SMVECF_position_callback_t position, void* data, double tolerance,
                        CMEM_pool_s* pool) {
  // Both refusals come before the first allocation, so there is nothing to release.
  if (topology->dimension != 1 && topology->dimension != 2) return nullptr;
  if (guide == nullptr && boundary == nullptr) return nullptr;

  const Grid grid(*topology);
  // Two open directions give 51 * 51 = 2601 samples, and the neighbour weight table holds the
  // square of that, some 6.8 million doubles. A closed direction has 50 samples, as its last would
  // repeat its first.
  const int count = grid.columns() * grid.rows();
  auto* field = Pool::Allocate<SMVECF_s>(kSourceName, pool);
  *field = {
      .topology = *topology,
      .normal = normal,
      .guide = guide,
      .boundary = boundary,
      .position = position,
      .data = data,
      .u_count = grid.columns(),
      .v_count = grid.rows(),
      .sample_count = count,
      .vectors = Pool::Allocate<Vector3>(kSourceName, pool, count),
      .fixed = Pool::Allocate<bool>(kSourceName, pool, count),
      .normals = Pool::Allocate<Vector3>(kSourceName, pool, count),
      .guides = Pool::Allocate<Vector3>(kSourceName, pool, count),
      .energies = Pool::Allocate<double>(kSourceName, pool, count),
      .neighbor_weight_sums = Pool::Allocate<double>(kSourceName, pool, count),
      .neighbor_weights = Pool::AllocateTable<double>(kSourceName, pool, count, count),
      .guide_weights = Pool::Allocate<double>(kSourceName, pool, count),
      .tolerance = tolerance > kSmallestTolerance ? tolerance : kDefaultTolerance,
  };
  return field;
}

void SMVECF_delete(SMVECF_s* field) {
  Pool::Release(kSourceName, field->vectors);
  Pool::Release(kSourceName, field->fixed);
  Pool::Release(kSourceName, field->normals);
  Pool::Release(kSourceName, field->guides);
  Pool::Release(kSourceName, field->energies);
  Pool::Release(kSourceName, field->neighbor_weight_sums);
  Pool::Release(kSourceName, field->neighbor_weights);
  Pool::Release(kSourceName, field->guide_weights);
  // Released last, since the calls above read their pointers from it.
  Pool::Release(kSourceName, field);
}

// Snapping changes the caller's `uv`. In a one-dimensional field `uv->y` is neither checked nor
// changed. `vector` is written only when the answer is true, which takes at least one valid sample
// around the place.
bool SMVECF_get_vector(SMVECF_s* field, Point2* uv, Vector3* vector) {
  const bool has_v = field->topology.dimension == 2;
  if (!IsInDomain(uv->x) || (has_v && !IsInDomain(uv->y))) return false;
  SnapToEnds(uv->x);
  if (has_v) SnapToEnds(uv->y);

  const auto answer = Interpolate(*field, GridPosition(uv->x), GridPosition(has_v ? uv->y : 0.0));
  if (answer) *vector = *answer;
  return answer.has_value();
}

bool SMVECF_display_vector_field(SMVECF_s* field, int fixed_color, int free_color,
                                 bool show_normals, int normal_color) {
  if (field->position == nullptr) return false;
  const Grid grid(field->topology);
  Point3 position{};
  for (int i = 0; i < field->sample_count; ++i) {
    if (!grid.IsValid(i)) continue;
    Point2 uv = grid.Parameters(i);
    // The callback gets a copy, so a failed call cannot spoil the last good position. That sample
    // is then drawn at the place of the one before it, or at the origin if none has succeeded yet.
    Point3 answer = position;
    if (field->position(field->data, &uv, &answer)) position = answer;

    DrawCone(position, field->vectors[i], field->fixed[i] ? fixed_color : free_color);
    if (show_normals && HasDirection(field->normals[i])) {
      DrawCone(position, field->normals[i], normal_color);
    }
  }
  return true;
}
