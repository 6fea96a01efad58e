// The procedural modules are known in reports and traces by their module names, whatever the
// files they are built from: readers of the log and handlers of errors look for those names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pool_support.h"
#include "qelutils/core/amg.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/cerr.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/cmem_debug.h"
#include "qelutils/core/kdtree.h"
#include "qelutils/core/linked_list.h"
#include "qelutils/core/rexp.h"
#include "qelutils/core/ring.h"
#include "qelutils/core/stack_queue.h"
#include "qelutils/core/tag_graph.h"
#include "qelutils/core/tree.h"
#include "tidy_pool.h"

namespace {

using testing::HasSubstr;

/// The line of `text` that holds the first `part`, or nothing.
std::string LineWith(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('\n', at);
  const std::size_t begin = text.rfind('\n', at);
  const std::size_t first = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

TEST(SourceNames, RaisesCarryTheModuleName) {
  MACH__checking_level = 1;
  DAG_s* dag = nullptr;
  DAG_initialize_dag(&dag);
  DAG_add_element_to_dag(dag, 7);
  const struct {
    const char* module;
    std::function<void()> call;
  } cases[] = {
      {"cmem", [] { CMEM_private_delete_pool(nullptr, 1, "a.c"); }},
      {"cerr_utility", [] { CERR_error_abort(42, "stop"); }},
      {"ll", [] { LL_PTR_count(nullptr); }},
      {"ring", [] { RING_append_ring(nullptr, nullptr); }},
      {"rexp", [] { REXP_compile(nullptr, false); }},
      {"stack", [] { STACK_create(0); }},
      {"queue", [] { QUEUE_create(0); }},
      {"dag", [&] { DAG_add_link_to_dag(dag, 10, 7, nullptr); }},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.module;
    ASSERT_FALSE(error->GetPositions().empty()) << c.module;
    EXPECT_EQ(error->GetPositions().front().file, c.module);
    EXPECT_GT(error->GetPositions().front().line, 0) << c.module;
  }
}

TEST(SourceNames, TracesNotesAndRecordedFailuresCarryTheModuleName) {
  test::TidyPool pool;
  test::Traces traces;
  CERR_set_error_debug_status(1);
  CMEM_set_pool_debug_status(1);
  int length = 0;
  CARR_ask_array_length(nullptr, &length);
  TREE_s tree{};
  TREE_connect_daughter_node(&tree, nullptr, nullptr);
  AMG_s* solver = nullptr;
  AMG_create(2, 1, &solver);
  AMG_delete(solver);
  double points[][2] = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
  KDTREE_s* kdtree = KDTREE_create(2, 5, nullptr, nullptr, nullptr, pool);
  for (double* point : points) KDTREE_add_entry(kdtree, point, 7);  // repeated ids are noted
  KDTREE_build(kdtree);
  KDTREE_delete(kdtree);

  const std::string console = traces.capture().console();
  // The last error's trace is the error module's; the failure it shows is the array's.
  EXPECT_THAT(LineWith(console, "->Error from file carr line"), testing::StartsWith("cerr("));
  // The pools trace under their own name, and show the solver as the creator of its pool.
  EXPECT_THAT(LineWith(console, "->Created new pool"), testing::StartsWith("cmem("));
  EXPECT_THAT(LineWith(console, "->Created new pool"), HasSubstr(" at amg:"));
  const std::string log = traces.capture().logFile();
  EXPECT_THAT(log, HasSubstr("add_to_node != 0 [tree:"));
  EXPECT_THAT(log, HasSubstr("Algorithm failure [kdtree:"));
}

}  // namespace
