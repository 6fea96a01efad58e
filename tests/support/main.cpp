#include <gtest/gtest.h>

#include "support/sandbox.h"

int main(int argc, char** argv) {
  const test::Sandbox sandbox;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
