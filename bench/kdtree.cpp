/*
 * Compares our k-d tree with nanoflann on a million random points, for building, nearest point and
 * all points within a radius. OurTree and PeerTree offer the same constructor, Nearest and Within,
 * so one set of templates drives both. The peer's answers, computed once outside the clock and
 * kept in function-local statics, are what both sides are checked against. Ids are indexes into
 * the point vector on both sides, which is what makes the answers comparable.
 */
#include "qelutils/core/kdtree.h"

#include <algorithm>
#include <array>
#include <memory>
#include <nanoflann.hpp>
#include <random>
#include <vector>

#include "bench.h"
#include "qelutils/core/cmem.h"

namespace {

constexpr int kPointCount = 1'000'000;
constexpr int kProbeCount = 100'000;
constexpr double kRadius = 0.02;
// What the peer's users are told to start with, and what it does unless asked otherwise.
constexpr std::size_t kPeerLeafSize = 10;
// Probes whose nearest points the build rows check.
constexpr int kBuildChecks = 1000;

using Point = std::array<double, 3>;

// The seed is fixed, so both sides and every run get the same points. `depth` scales only the
// third coordinate: 0.0 puts every point at z = 0 and leaves x and y as they are for the same
// seed.
std::vector<Point> RandomPoints(int count, unsigned seed, double depth) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit;
  std::vector<Point> points(count);
  for (Point& point : points) point = {unit(random), unit(random), depth * unit(random)};
  return points;
}

std::vector<Point> InSpace() { return RandomPoints(kPointCount, 1, 1.0); }
std::vector<Point> InOnePlane() { return RandomPoints(kPointCount, 1, 0.0); }
// Another seed than the points have, so that probes do not repeat them. The depth stays 1.0 for
// the flat set too, so its probes lie off the plane.
std::vector<Point> Probes() { return RandomPoints(kProbeCount, 2, 1.0); }

/// The ids that each probe found, probe after probe, and where each probe's ids end.
struct Hits {
  std::vector<int> ids;
  std::vector<std::size_t> ends;

  void Reserve() {
    // A sphere of radius 0.02 has a volume of about 0.0000335, so it holds about 34 of a million
    // points in the unit cube. Room for 40 a probe keeps most or all regrowth out of the timed
    // search.
    ids.reserve(40 * static_cast<std::size_t>(kProbeCount));
    ends.reserve(kProbeCount);
  }

  /// Each probe's ids in ascending order, so that two orders of the same sets compare equal.
  Hits& Sorted() {
    // With ends {2, 5}, this sorts ids 0 to 1 and then 2 to 4, never moving an id from one probe
    // to another.
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
      std::sort(ids.begin() + static_cast<std::ptrdiff_t>(begin),
                ids.begin() + static_cast<std::ptrdiff_t>(end));
      begin = end;
    }
    return *this;
  }

  // Comparing `ends` as well catches an id that has slipped from one probe to the next.
  bool operator==(const Hits&) const = default;
};

class OurTree {
 public:
  // Expects exactly kPointCount points, the number that the loop reads and that m_tree is created
  // for. Every entry is added before the build.
  explicit OurTree(std::vector<Point>& points) {
    for (int id = 0; id < kPointCount; ++id) KDTREE_add_entry(m_tree, points[id].data(), id);
    KDTREE_build(m_tree);
  }
  // The destructor deletes m_tree, so a copy would delete it twice.
  OurTree(const OurTree&) = delete;
  ~OurTree() { KDTREE_delete(m_tree); }

  // Taking the point by value gives data() a writable pointer while the callers' probes stay
  // const.
  int Nearest(Point point) const { return KDTREE_search_nearest(m_tree, point.data()).id; }

  void Within(Point point, double radius, Hits& hits) const {
    int count = 0;
    KDTREE_output_s* found = KDTREE_search_sphere(m_tree, point.data(), radius, &count);
    for (int i = 0; i < count; ++i) hits.ids.push_back(found[i].id);
    hits.ends.push_back(hits.ids.size());
    // The search hands over an array that the caller must free. Freeing it for each probe is part
    // of the timed work.
    CMEM_private_delete_object(found, __LINE__, __FILE__);
  }

 private:
  KDTREE_s* m_tree = KDTREE_create(3, kPointCount, nullptr, nullptr, nullptr, nullptr);
};

// The index refers to m_cloud, which refers to the caller's points, so m_cloud must be declared
// before m_index and the points must outlive the tree. Nothing else is called to build the index:
// constructing it does that.
class PeerTree {
 public:
  explicit PeerTree(const std::vector<Point>& points)
      : m_cloud{points},
        m_index(3, m_cloud, nanoflann::KDTreeSingleIndexAdaptorParams(kPeerLeafSize)) {}

  int Nearest(Point point) const {
    std::uint32_t id = 0;
    double squared_distance = 0;
    m_index.knnSearch(point.data(), 1, &id, &squared_distance);
    return static_cast<int>(id);
  }

  // Unsorted, as ours are: sorting them by distance would be work that ours does not do.
  void Within(Point point, double radius, Hits& hits) const {
    m_found.clear();
    // The L2 adaptor works in squared distances, so a radius of 0.02 is passed as 0.0004.
    m_index.radiusSearch(point.data(), radius * radius, m_found,
                         nanoflann::SearchParams(0, 0, false));
    for (const auto& [id, squared_distance] : m_found) hits.ids.push_back(static_cast<int>(id));
    hits.ends.push_back(hits.ids.size());
  }

 private:
  struct Cloud {
    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t id, std::size_t d) const { return points[id][d]; }
    // Answering false makes nanoflann work out the bounding box from the points itself.
    bool kdtree_get_bbox(auto&) const { return false; }

    const std::vector<Point>& points;
  };

  Cloud m_cloud;
  nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, Cloud>, Cloud, 3>
      m_index;
  // Kept between calls so that its memory is reused; mutable because Within is const.
  mutable std::vector<std::pair<std::uint32_t, double>> m_found;
};

template <class Tree>
std::vector<int> NearestToAll(const Tree& tree, const std::vector<Point>& probes) {
  std::vector<int> ids;
  ids.reserve(probes.size());
  for (const Point& probe : probes) ids.push_back(tree.Nearest(probe));
  return ids;
}

template <class Tree>
Hits WithinRadiusOfAll(const Tree& tree, const std::vector<Point>& probes) {
  Hits hits;
  hits.Reserve();
  for (const Point& probe : probes) tree.Within(probe, kRadius, hits);
  return hits;
}

/// What the peer answers, to check either side against.
struct Expected {
  // The member initializers have filled `probes` by the time this body runs. The peer tree is
  // dropped at the end and only its answers stay.
  explicit Expected(std::vector<Point> made) : points(std::move(made)) {
    const PeerTree peer(points);
    nearest = NearestToAll(peer, probes);
  }

  std::vector<Point> points;
  std::vector<Point> probes = Probes();
  std::vector<int> nearest;
};

template <auto MakePoints>
const Expected& ExpectedFor() {
  // One static for each point set, shared by our row's build and the peer's, so the reference tree
  // is built once and outside the clock.
  static const Expected expected(MakePoints());
  return expected;
}

template <class Tree, auto MakePoints>
void Build(bench::Timer& timer) {
  const Expected& expected = ExpectedFor<MakePoints>();
  std::vector<Point> points = expected.points;
  std::unique_ptr<Tree> tree;
  // `tree` is still null here, so the time covers construction alone and no destruction.
  timer.Measure([&] { tree = std::make_unique<Tree>(points); });
  const std::vector<Point> probes(expected.probes.begin(), expected.probes.begin() + kBuildChecks);
  const std::vector<int> found = NearestToAll(*tree, probes);
  // `found` holds the answers to the first 1,000 probes and is compared with the same stretch of
  // the expected ones.
  bench::Require(std::equal(found.begin(), found.end(), expected.nearest.begin()),
                 "both trees find the same nearest points");
}

// The order of the members matters: the trees are built from `points`, and the answers need `peer`
// and `probes`. PeerTree keeps a reference to `points`, so this object must stay where it was
// made.
struct Searches {
  std::vector<Point> points = InSpace();
  std::vector<Point> probes = Probes();
  OurTree ours{points};
  PeerTree peer{points};
  std::vector<int> nearest = NearestToAll(peer, probes);
  Hits within = WithinRadiusOfAll(peer, probes).Sorted();
};

const Searches& SharedSearches() {
  static const Searches searches;
  return searches;
}

// `tree` is a pointer to a member of Searches, so the same body times either side on the same
// points and probes.
template <auto tree>
void Nearest(bench::Timer& timer) {
  const Searches& searches = SharedSearches();
  std::vector<int> found;
  timer.Measure([&] { found = NearestToAll(searches.*tree, searches.probes); });
  bench::Require(found == searches.nearest, "both trees find the same nearest points");
}

template <auto tree>
void WithinRadius(bench::Timer& timer) {
  const Searches& searches = SharedSearches();
  Hits found;
  timer.Measure([&] { found = WithinRadiusOfAll(searches.*tree, searches.probes); });
  // The two trees may report ids in different orders, so they are sorted here, after the clock has
  // stopped.
  bench::Require(found.Sorted() == searches.within, "both trees find the same points in reach");
}

const bench::Row kBuild({.area = bench::Area::kTextSearchAndSolvers,
                         .name = "core/k-d tree of a million points",
                         .ours = Build<OurTree, InSpace>,
                         .peer_name = "nanoflann",
                         .peer = Build<PeerTree, InSpace>,
                         .limit = 1.5});
// All points share z = 0, so no split along that axis can separate them.
const bench::Row kBuildFlat({.area = bench::Area::kTextSearchAndSolvers,
                             .name = "core/k-d tree of a million points in one plane",
                             .ours = Build<OurTree, InOnePlane>,
                             .peer_name = "nanoflann",
                             .peer = Build<PeerTree, InOnePlane>,
                             .limit = 10});
const bench::Row kNearest({.area = bench::Area::kTextSearchAndSolvers,
                           .name = "core/k-d tree, nearest of a million points to 100,000 probes",
                           .ours = Nearest<&Searches::ours>,
                           .peer_name = "nanoflann",
                           .peer = Nearest<&Searches::peer>,
                           .limit = 1.5});
const bench::Row kWithinRadius({.area = bench::Area::kTextSearchAndSolvers,
                                .name = "core/k-d tree, a million points within 0.02 of 100,000 "
                                        "probes",
                                .ours = WithinRadius<&Searches::ours>,
                                .peer_name = "nanoflann",
                                .peer = WithinRadius<&Searches::peer>,
                                .limit = 1.5});

}  // namespace
