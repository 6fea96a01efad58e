// A pool that fails the test when blocks are left in it at the end of its scope.
#pragma once

#include <gtest/gtest.h>

#include "pool_support.h"

namespace test {

class TidyPool : public Pool {
 public:
  ~TidyPool() { EXPECT_EQ(LiveBlocks(), m_ownBlocks) << "blocks were not released"; }

 private:
  const std::size_t m_ownBlocks = LiveBlocks();
};

}  // namespace test
