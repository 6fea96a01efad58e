#include <gtest/gtest.h>

#include "support/process.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
  const test::Sandbox sandbox;
  testing::InitGoogleTest(&argc, argv);
  return test::EndOfRun(RUN_ALL_TESTS());
}
