// Keeps the passes of a pocket in a ring and the operations of a set-up in a tree, walks both and
// frees everything with the pool that holds it.
#include <cstdio>
#include <string>

#include "qelutils/core/cmem.h"
#include "qelutils/core/ring.h"
#include "qelutils/core/tree.h"
#include "scenes.h"

namespace {

struct Pass {
  double depth;
};

int Describe(TREE_s*, tree_node_s* node, void* user_data) {
  auto& outline = *static_cast<std::string*>(user_data);
  outline += std::string(2 * node->depth, ' ') + static_cast<const char*>(node->data) + "\n";
  return 1;
}

}  // namespace

void ContainersScene() {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(16, "pocket");

  // The passes are blocks of the pool, which the ring would free with itself; here the pool does.
  RING_header_s* passes =
      RING_create_in_pool_private(nullptr, RING_PLAIN, pool, __FILE__, __LINE__);
  for (int i = 1; i <= 4; ++i) {
    auto* pass =
        static_cast<Pass*>(CMEM_private_alloc_in_pool(pool, 1, sizeof(Pass), __LINE__, __FILE__));
    pass->depth = -1.5 * i;
    RING_insert_after(passes, passes->last, pass);
  }
  double deepest = 0;
  for (RING_node_s* node = passes->first; node != nullptr; node = node->next) {
    deepest = static_cast<Pass*>(node->data)->depth;
  }
  std::printf("%d passes down to %g\n", passes->count, deepest);

  TREE_s operations{.pool = pool};
  tree_node_s* setup = TREE_add_daughter(&operations, nullptr, const_cast<char*>("Set-up 1"));
  tree_node_s* roughing = TREE_add_daughter(&operations, setup, const_cast<char*>("Roughing"));
  TREE_add_daughter(&operations, roughing, const_cast<char*>("Pocket"));
  TREE_add_daughter(&operations, setup, const_cast<char*>("Finishing"));
  std::string outline;
  Require(TREE_scan_down_left_right(&operations, operations.root, Describe, &outline) == 1);
  std::printf("%s", outline.c_str());

  CMEM_private_delete_pool(pool, __LINE__, __FILE__);  // the ring, the tree and the passes
  Require(deepest == -6 && outline == "Set-up 1\n  Roughing\n    Pocket\n  Finishing\n");
}
