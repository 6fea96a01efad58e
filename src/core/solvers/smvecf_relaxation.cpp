// Computing a smoothed vector field by successive over-relaxation.
#include <optional>

#include "qelmath/vec3.h"
#include "qelutils/core/smvecf.h"
#include "solvers/smvecf_grid.h"

namespace Zanth::Smvecf {
namespace {

using Math::Point2;
using Math::Vector3;

// The first energy has nothing real to compare with, so a field may not count as settled before
// two sweeps.
constexpr int kMinSweeps = 2;
constexpr int kMaxSweeps = 200;
constexpr int kMaxSweepsWithTurn = 20;
constexpr int kMaxRises = 2;
// So large that the first measured energy counts as a fall and not as a rise.
constexpr double kInitialEnergy = 1e19;
// The new vector is 1.8 times the neighbours' average less 0.8 times the old one. The factors
// differ by 1, so a vector that already equals the average stays put, while (1, 0, 0) among
// neighbours (0, 1, 0) moves past them to the direction of (-0.8, 1.8, 0).
constexpr double kOverRelaxation = 1.8;
constexpr double kOvershoot = 0.8;

/// What each neighbour adds to a sample's pull towards its neighbours and towards its guide.
struct Weights {
  double neighbor;
  double guide;
};
constexpr Weights kLineWeights = {50.0, 0.01};
constexpr Weights kSurfaceWeights = {1.0, 0.0001};

Vector3 Unit(Vector3 v) {
  double length = 0.0;
  VEC3_unitize(&v, kLengthTolerance, &length, &v);
  return v;
}

// `normal` must have unit length or be zero; a zero normal leaves `v` whole, so a sample without a
// normal is not constrained.
Vector3 TangentPart(const Vector3& v, const Vector3& normal) { return v - Dot(v, normal) * normal; }

class Relaxation {
 public:
  explicit Relaxation(SMVECF_s& field) : m_field(field), m_grid(field.topology) {}

  bool Run() {
    if (!Initialise()) return false;
    m_field.previous_energy = kInitialEnergy;
    m_field.rise_count = 0;
    for (m_field.sweep_count = 0; m_field.sweep_count < kMaxSweeps; ++m_field.sweep_count) {
      // HasSettled stands first because it must run before every sweep: it records the energy and
      // counts the rises that the next line tests.
      if (HasSettled() && m_field.sweep_count >= kMinSweeps) return true;
      if (m_field.rise_count > kMaxRises || !Sweep()) return false;
    }
    // Running out of sweeps still counts as success; failure means repeated rises, a sample left
    // without direction, or a bad boundary vector.
    return true;
  }

 private:
  std::optional<Vector3> Ask(SMVECF_vector_callback_t callback, int i) const {
    Point2 uv = m_grid.Parameters(i);
    Vector3 answer{};
    if (callback == nullptr || !callback(m_field.data, &uv, &answer)) return std::nullopt;
    return answer;
  }

  double& Weight(int neighbor, int i) const {
    return m_field.neighbor_weights[neighbor * m_field.sample_count + i];
  }

  bool Initialise() {
    Vector3 sum{};
    for (int i = 0; i < m_field.sample_count; ++i) {
      // A sample already marked fixed keeps its vector here, though a guide or prescribed vector
      // below may replace it.
      if (!m_field.fixed[i]) m_field.vectors[i] = {};
      TakeNormalAndGuide(i, sum);
      if (!TakePrescribedVector(i, sum)) return false;
    }
    const Vector3 mean_direction = Unit(sum);
    for (int i = 0; i < m_field.sample_count; ++i) {
      // Samples that nothing has given a direction start from the mean of the guides and
      // prescribed vectors.
      if (!HasDirection(m_field.vectors[i])) m_field.vectors[i] = mean_direction;
      SetWeights(i);
    }
    return true;
  }

  void TakeNormalAndGuide(int i, Vector3& sum) {
    m_field.normals[i] = m_field.guides[i] = {};
    if (!m_grid.IsValid(i)) return;
    const Vector3 normal = m_field.normals[i] = Unit(Ask(m_field.normal, i).value_or(Vector3{}));
    const auto guide = Ask(m_field.guide, i);
    if (!guide) return;

    // Stored at its given length, so a longer guide pulls harder.
    m_field.guides[i] = *guide;
    if (HasDirection(normal)) {
      sum = sum + *guide;
      // A guide along the normal says nothing about the tangent direction; it counts in the mean
      // but does not become the starting vector.
      if (!HasDirection(TangentPart(*guide, normal))) return;
    }
    m_field.vectors[i] = Unit(*guide);
  }

  /// False when a vector prescribed on the boundary lies along the normal.
  bool TakePrescribedVector(int i, Vector3& sum) {
    const auto prescribed = Ask(m_field.boundary, i);
    if (!prescribed || !HasDirection(*prescribed)) return true;
    Vector3& vector = m_field.vectors[i];
    vector = Unit(*prescribed);
    sum = sum + vector;
    // Away from the boundary a prescribed vector is only a starting value, which the sweeps may
    // change.
    if (!m_grid.IsBoundary(i)) return true;

    vector = Unit(TangentPart(vector, m_field.normals[i]));
    m_field.fixed[i] = true;
    return HasDirection(vector);
  }

  void SetWeights(int i) {
    const Weights weights = m_field.topology.dimension == 2 ? kSurfaceWeights : kLineWeights;
    int neighbors = 0;
    m_grid.ForEachNeighbor(i, [&](int neighbor) {
      Weight(neighbor, i) = weights.neighbor;
      ++neighbors;
    });
    // An inner surface sample has four neighbours, so its sum is 4 and its guide weight 0.0004. A
    // valid sample has at least one neighbour, which keeps the division in Update away from zero.
    m_field.neighbor_weight_sums[i] = neighbors * weights.neighbor;
    m_field.guide_weights[i] = neighbors * weights.guide;
  }

  double Energy(int i) const {
    const Vector3& vector = m_field.vectors[i];
    double agreement = 0.0;
    m_grid.ForEachNeighbor(i, [&](int neighbor) {
      agreement += Weight(neighbor, i) * Dot(vector, m_field.vectors[neighbor]);
    });
    // For unit vectors this is half of weight * (1 - cosine) over the neighbours, less the guide's
    // share: 0 for full agreement without a guide, 0.5 on a surface if one neighbour is
    // perpendicular. The half is there because each pair is counted from both ends.
    return 0.5 * m_field.neighbor_weight_sums[i] - 0.5 * agreement -
           m_field.guide_weights[i] * Dot(m_field.guides[i], vector);
  }

  /// Measures the energy and keeps count of its rises.
  bool HasSettled() {
    double energy = 0.0;
    for (int i = 0; i < m_field.sample_count; ++i) {
      m_field.energies[i] = Energy(i);
      energy += m_field.energies[i];
    }
    const double change = energy - m_field.previous_energy;
    m_field.previous_energy = energy;

    if (change > m_field.tolerance) {
      ++m_field.rise_count;
      return false;
    }
    if (change > -m_field.tolerance) return true;
    // Only a clear fall clears the count, so three rises with no such fall between them end the
    // run.
    m_field.rise_count = 0;
    return false;
  }

  /// Updates one colour of the checkerboard, then the other.
  bool Sweep() {
    // Neighbours always have the other colour, so the order of updates within one colour does not
    // affect the result.
    for (const int first : {0, 1}) {
      for (int i = first; i < m_field.sample_count; i += 2) {
        if (!m_field.fixed[i] && m_grid.IsValid(i) && !Update(i)) return false;
      }
    }
    return true;
  }

  bool Update(int i) {
    Vector3 pull{};
    m_grid.ForEachNeighbor(
        i, [&](int neighbor) { pull = pull + Weight(neighbor, i) * m_field.vectors[neighbor]; });
    pull = pull + m_field.guide_weights[i] * m_field.guides[i];

    Vector3& vector = m_field.vectors[i];
    const Vector3& normal = m_field.normals[i];
    Vector3 proposal = TangentPart(
        kOverRelaxation * pull / m_field.neighbor_weight_sums[i] - kOvershoot * vector, normal);
    if (!HasDirection(proposal) && m_field.sweep_count < kMaxSweepsWithTurn) {
      // The pulls cancel. Early on, a quarter turn about the normal can still break the tie.
      proposal = TangentPart(Cross(vector, normal), normal);
    }
    // Without a normal the quarter turn is zero as well, so such a sample fails here even in an
    // early sweep.
    if (!HasDirection(proposal)) return false;
    vector = Unit(proposal);
    return true;
  }

  SMVECF_s& m_field;
  const Grid m_grid;
};

}  // namespace
}  // namespace Zanth::Smvecf

// On failure the vectors keep whatever the last update left in them.
bool SMVECF_compute(SMVECF_s* field) { return Zanth::Smvecf::Relaxation(*field).Run(); }
