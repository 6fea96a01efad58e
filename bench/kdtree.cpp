#include "qelutils/core/kdtree.h"

#include <array>
#include <memory>
#include <nanoflann.hpp>
#include <random>
#include <vector>

#include "bench.h"

namespace {

constexpr int kPointCount = 1'000'000;
constexpr int kProbeCount = 200'000;

using Point = std::array<double, 3>;

std::vector<Point> RandomPoints(int count, unsigned seed, double depth) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit;
  std::vector<Point> points(count);
  for (Point& point : points) point = {unit(random), unit(random), depth * unit(random)};
  return points;
}

std::vector<Point> InSpace() { return RandomPoints(kPointCount, 1, 1.0); }
std::vector<Point> InOnePlane() { return RandomPoints(kPointCount, 1, 0.0); }

class OurTree {
 public:
  explicit OurTree(std::vector<Point>& points) {
    for (int id = 0; id < kPointCount; ++id) KDTREE_add_entry(m_tree, points[id].data(), id);
    KDTREE_build(m_tree);
  }
  OurTree(const OurTree&) = delete;
  ~OurTree() { KDTREE_delete(m_tree); }

  int Nearest(Point point) const { return KDTREE_search_nearest(m_tree, point.data()).id; }

 private:
  KDTREE_s* m_tree = KDTREE_create(3, kPointCount, nullptr, nullptr, nullptr, nullptr);
};

class PeerTree {
 public:
  explicit PeerTree(const std::vector<Point>& points) : m_cloud{points}, m_index(3, m_cloud) {}

  int Nearest(Point point) const {
    std::uint32_t id = 0;
    double squared_distance = 0;
    m_index.knnSearch(point.data(), 1, &id, &squared_distance);
    return static_cast<int>(id);
  }

 private:
  struct Cloud {
    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t id, std::size_t d) const { return points[id][d]; }
    bool kdtree_get_bbox(auto&) const { return false; }

    const std::vector<Point>& points;
  };

  Cloud m_cloud;
  nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, Cloud>, Cloud, 3>
      m_index;
};

template <class Tree, auto MakePoints>
void Build(bench::Timer& timer) {
  std::vector<Point> points = MakePoints();
  std::unique_ptr<Tree> tree;
  timer.Measure([&] { tree = std::make_unique<Tree>(points); });
  bench::Require(tree->Nearest(points[4711]) == 4711, "a point is nearest to itself");
}

template <class Tree>
std::vector<int> NearestToAll(const Tree& tree, const std::vector<Point>& probes) {
  std::vector<int> ids;
  ids.reserve(probes.size());
  for (const Point& probe : probes) ids.push_back(tree.Nearest(probe));
  return ids;
}

struct Searches {
  std::vector<Point> points = InSpace();
  std::vector<Point> probes = RandomPoints(kProbeCount, 2, 1.0);
  OurTree ours{points};
  PeerTree peer{points};
  std::vector<int> expected = NearestToAll(peer, probes);
};

const Searches& SharedSearches() {
  static const Searches searches;
  return searches;
}

template <auto tree>
void Search(bench::Timer& timer) {
  const Searches& searches = SharedSearches();
  std::vector<int> found;
  timer.Measure([&] { found = NearestToAll(searches.*tree, searches.probes); });
  bench::Require(found == searches.expected, "both trees find the same points");
}

const bench::Row kBuild({.area = bench::Area::kTextSearchAndSolvers,
                         .name = "core/k-d tree of a million points",
                         .ours = Build<OurTree, InSpace>,
                         .peer_name = "nanoflann",
                         .peer = Build<PeerTree, InSpace>,
                         .limit = 10});
const bench::Row kBuildFlat({.area = bench::Area::kTextSearchAndSolvers,
                             .name = "core/k-d tree of a million points in one plane",
                             .ours = Build<OurTree, InOnePlane>,
                             .peer_name = "nanoflann",
                             .peer = Build<PeerTree, InOnePlane>,
                             .limit = 10});
const bench::Row kNearest({.area = bench::Area::kTextSearchAndSolvers,
                           .name = "core/k-d tree, nearest of a million points",
                           .ours = Search<&Searches::ours>,
                           .peer_name = "nanoflann",
                           .peer = Search<&Searches::peer>,
                           .limit = 5});

}  // namespace
