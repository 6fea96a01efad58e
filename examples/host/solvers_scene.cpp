// Reads holes out of a text, finds the one nearest to a probe, and works out where a clamp that is
// 50 away from it meets the line y = 0.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "qelutils/core/cmem.h"
#include "qelutils/core/kdtree.h"
#include "qelutils/core/miter.h"
#include "qelutils/core/rexp.h"
#include "scenes.h"

namespace {

struct Hole {
  double xy[2];
};

// The pattern must match in either case, since the text has both "X=10" and "x = 60".
std::vector<Hole> ReadHoles(const char* text) {
  std::vector<Hole> holes;
  REXP_compiled_pattern_s* pattern = REXP_compile("x *= *(-?[0-9.]+), *y *= *(-?[0-9.]+)", false);
  // The next search starts where the whole last match ended. A match is never empty, so the text
  // always moves on and the loop ends.
  for (; REXP_match_i(pattern, text); text = pattern->ends[0]) {
    Hole& hole = holes.emplace_back();
    std::from_chars(pattern->starts[1], pattern->ends[1], hole.xy[0]);
    std::from_chars(pattern->starts[2], pattern->ends[2], hole.xy[1]);
  }
  REXP_destroy(pattern);
  return holes;
}

Hole NearestHole(std::vector<Hole>& holes, Hole probe, CMEM_pool_s* pool) {
  const int count = static_cast<int>(holes.size());
  KDTREE_s* tree = KDTREE_create(2, count, nullptr, nullptr, nullptr, pool);
  for (int id = 0; id < count; ++id) KDTREE_add_entry(tree, holes[id].xy, id);
  Require(KDTREE_build(tree));
  const int nearest = KDTREE_search_nearest(tree, probe.xy).id;
  KDTREE_delete(tree);
  return holes[nearest];
}

// Both residuals are zero at a solution: the distance from the hole less 50, and the height above
// the edge. For the hole (60, 30), the point (100, 0) gives hypot(40, -30) - 50 = 0.
bool ClampEquations(MITER_data_s* at) {
  const Hole& hole = *static_cast<const Hole*>(at->user_data);
  at->f[0] = std::hypot(at->x[0] - hole.xy[0], at->x[1] - hole.xy[1]) - 50;
  at->f[1] = at->x[1];
  return true;
}

double ClampPosition(Hole hole, CMEM_pool_s* pool) {
  // Without a release callback the iterator would free the hole as a block of a pool.
  const auto keep_hole = [](void*) {};
  MITER_s* solver = MITER_create_iter(pool, 2, false, 1e-9, nullptr, nullptr, ClampEquations,
                                      keep_hole, &hole, nullptr, nullptr);
  // The start chooses between two roots, x = 20 and x = 100, which lie 40 to either side of a hole
  // at (60, 30). The scene expects the right-hand one.
  double start[] = {200, 10};
  MITER_set_initial(solver->iterates, start);
  Require(MITER_get_root(solver) == MITER_CONVERGED);
  // The root is copied out before the solver that holds it is deleted.
  const double x = solver->iterates->x[0];
  MITER_delete_iter(solver);
  return x;
}

}  // namespace

void SolversScene() {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(64, "solvers scene");
  std::vector<Hole> holes = ReadHoles("Ø8 at X=10, Y=12.5; Ø6 at x = 60, y = 30; Ø6 at X=-20,Y=45");
  const Hole nearest = NearestHole(holes, {{50, 40}}, pool);
  const double clamp = ClampPosition(nearest, pool);
  // The tree and the solver are gone by now, and both results are copies, so nothing used below
  // lies in the pool.
  CMEM_private_delete_pool(pool, __LINE__, __FILE__);

  std::printf("Of %zu holes, the nearest to (50, 40) is at (%g, %g)\n", holes.size(), nearest.xy[0],
              nearest.xy[1]);
  std::printf("A clamp 50 away from it meets the edge y = 0 at x = %g\n", clamp);
  Require(holes.size() == 3 && std::fabs(clamp - 100) < 1e-6);
}
