#include "qelutils/core/smvecf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "qelutils/app/temp_display.h"
#include "qelutils/app/ui_hooks.h"
#include "tidy_pool.h"

namespace {

using namespace Zanth::Math;
using std::numbers::pi;
using MaybeVector = std::optional<Vector3>;
using Answer = std::function<MaybeVector(Point2)>;

constexpr Vector3 kX = {1, 0, 0}, kY = {0, 1, 0}, kZ = {0, 0, 1};

Answer Always(MaybeVector value) {
  return [value](Point2) { return value; };
}

Answer AtEndsOfU(Vector3 start, Vector3 end) {
  return [=](Point2 uv) { return uv.x == 0 ? start : uv.x == 1 ? end : MaybeVector(); };
}

struct Surface {
  Answer normal, guide, boundary;
};

template <Answer Surface::*answer>
bool Ask(void* surface, Point2* uv, Vector3* out) {
  const MaybeVector value = (static_cast<Surface*>(surface)->*answer)(*uv);
  *out = value.value_or(Vector3{NAN, NAN, NAN});  // what a failure leaves must not count
  return value.has_value();
}

class Field {
 public:
  Field(SMVECF_domain_topology_s topology, Surface answers, double tolerance = 1e-9)
      : surface(std::move(answers)),
        record(SMVECF_create(&topology, surface.normal ? Ask<&Surface::normal> : nullptr,
                             surface.guide ? Ask<&Surface::guide> : nullptr,
                             surface.boundary ? Ask<&Surface::boundary> : nullptr, nullptr,
                             &surface, tolerance, pool)) {}
  ~Field() {
    if (record != nullptr) SMVECF_delete(record);
  }

  MaybeVector At(double u, double v = 0) const {
    Point2 uv = {u, v};
    Vector3 vector;
    return SMVECF_get_vector(record, &uv, &vector) ? vector : MaybeVector();
  }
  double AngleAt(double u, double v = 0) const {
    const Vector3 vector = At(u, v).value();
    return std::atan2(vector.y, vector.x);
  }

  test::TidyPool pool;
  Surface surface;
  SMVECF_s* record;
};

TEST(Smvecf, TurnsUniformlyBetweenPrescribedEnds) {
  Field field({1}, {.boundary = AtEndsOfU(kX, kY)});
  ASSERT_TRUE(SMVECF_compute(field.record));
  for (int i = 0; i <= 50; ++i) EXPECT_NEAR(field.AngleAt(i * 0.02), i * pi / 100, 1e-4) << i;
  EXPECT_LT(Length(*field.At(0.01)), 1 - 1e-5);
}

TEST(Smvecf, StaysInTheTangentPlaneOfATube) {
  const auto outward = [](Point2 uv) {
    return Vector3{std::cos(2 * pi * uv.y), std::sin(2 * pi * uv.y), 0};
  };
  const auto rims = [&](Point2 uv) { return AtEndsOfU(kZ, Cross(kZ, outward(uv)) + kZ)(uv); };
  Field field({2, SMVECF_OPEN, SMVECF_CLOSED}, {.normal = outward, .boundary = rims});
  ASSERT_TRUE(SMVECF_compute(field.record));
  EXPECT_EQ(field.record->sample_count, 51 * 50);
  for (const double v : {0.0, 0.02, 0.5, 0.98}) {
    const Vector3 middle = *field.At(0.7, v);
    EXPECT_NEAR(Dot(middle, outward({0, v})), 0, 1e-12);
    EXPECT_NEAR(middle.z, field.At(0.7, 0.3)->z, 1e-4);
  }
  EXPECT_EQ(field.At(0.7, 1), field.At(0.7, 0));
  EXPECT_NEAR(Length(*field.At(0.7, 0.99) - 0.5 * (*field.At(0.7, 0.98) + *field.At(0.7))), 0,
              1e-12);
}

TEST(Smvecf, LeansTowardsTheGuideWhereThereIsOne) {
  const auto guide = [](Point2 uv) { return uv.x < 0.9 ? 100 * kY : MaybeVector(); };
  Field field({1}, {.normal = Always(kZ), .guide = guide, .boundary = AtEndsOfU(kX, kX)});
  ASSERT_TRUE(SMVECF_compute(field.record));
  EXPECT_NEAR(field.AngleAt(0.5), pi / 2, 0.03);
  EXPECT_EQ(field.At(1), kX);
}

TEST(Smvecf, FixedSamplesStayFixedInALaterCompute) {
  Field field({1}, {.boundary = AtEndsOfU(kX, kY)});
  ASSERT_TRUE(SMVECF_compute(field.record));
  field.surface.boundary = AtEndsOfU(kX + kY, {});
  ASSERT_TRUE(SMVECF_compute(field.record));
  EXPECT_EQ(field.At(1), kY);
  EXPECT_NEAR(field.AngleAt(0.5), 3 * pi / 8, 1e-3);
}

TEST(Smvecf, RefusesWhatCannotBeSolved) {
  EXPECT_EQ(Field({3}, {.guide = Always(kX)}).record, nullptr);
  EXPECT_EQ(Field({1}, {.normal = Always(kZ)}).record, nullptr);
  EXPECT_FALSE(SMVECF_compute(Field({1}, {.normal = Always(kZ), .boundary = Always(kZ)}).record));
  EXPECT_FALSE(SMVECF_compute(Field({1}, {.guide = Always({})}).record));
}

TEST(Smvecf, SnapsToTheDomainAndRefusesTheRest) {
  Field field({2}, {.guide = Always(kX)}, 0);
  ASSERT_TRUE(SMVECF_compute(field.record));
  EXPECT_EQ(field.record->tolerance, 0.01);
  EXPECT_EQ(field.record->sweep_count, 2);

  Point2 uv = {1.0000001, 1.5e-7};
  Vector3 vector;
  EXPECT_TRUE(SMVECF_get_vector(field.record, &uv, &vector));
  EXPECT_EQ(uv, (Point2{1, 0}));
  for (const double outside : {1.00000015, -1.5e-7, double(NAN)}) {
    EXPECT_FALSE(field.At(outside, 0.5));
    EXPECT_FALSE(field.At(0.5, outside));
  }
}

TEST(Smvecf, ExcludedEdgesAreNeitherReadNorDrawn) {
  const auto swirl = [](Point2 uv) { return Vector3{std::cos(uv.x + uv.y), std::sin(uv.x), 0}; };
  Field field({2, SMVECF_EDGES_EXCLUDED, SMVECF_EDGES_EXCLUDED},
              {.normal = Always(kZ), .guide = swirl});
  ASSERT_TRUE(SMVECF_compute(field.record));
  EXPECT_TRUE(std::isfinite(field.record->previous_energy));
  EXPECT_EQ(field.At(0.005, 0.005), field.At(0.02, 0.02));
  EXPECT_EQ(field.At(0.31, 0.995), field.At(0.31, 0.98));
  EXPECT_FALSE(field.At(1, 0.5));

  static std::map<int, std::vector<Point3>> drawn;
  static int flushes = 0;
  const DSS_TEMP__registration_s display = {
      .display_coneheads = [](int, int color, int, int, double, double, double, CONTEXT_geometry_e,
                              int, double(*at)[3], double(*vector)[3], bool) {
        EXPECT_NEAR(std::hypot(vector[0][0], vector[0][1], vector[0][2]), 1, 1e-12);
        drawn[color].push_back({at[0][0], at[0][1], at[0][2]});
      }};
  DSS_TEMP__register_functions(&display);
  STUB_register_cg009_fp([] { ++flushes; });

  EXPECT_FALSE(SMVECF_display_vector_field(field.record, 1, 2, true, 3));
  field.record->position = [](void*, Point2* uv, Point3* at) {
    *at = {uv->x, uv->y, 7};
    return uv->x == 0.96;
  };
  EXPECT_TRUE(SMVECF_display_vector_field(field.record, 1, 2, true, 3));
  ASSERT_EQ(drawn[2].size(), 49u * 49u);
  EXPECT_EQ(drawn[3], drawn[2]);
  EXPECT_EQ(flushes, 2 * 49 * 49);
  // The first row drawn runs backwards from u = 0.98.
  EXPECT_EQ(drawn[2][0], Point3{});
  EXPECT_EQ(drawn[2][2], (Point3{0.96, 0.02, 7}));
}

}  // namespace
