// The example host, run whole as a newcomer runs it: every scene, the start-up and the shut-down,
// with nothing left over for the sanitizers and no failed assertion, which it answers with 1.
#include <gtest/gtest.h>

#include <string>

#include "korv/file_system.h"
#include "support/files.h"

namespace {

TEST(ExampleHost, RunsCleanlyAtCheckingLevelsZeroAndOne) {
  const std::string host = test::LibraryFolder() + "/../bin/example_host";
  for (const char* level : {"0", "1"}) {
    EXPECT_EQ(CFI_spawn(host.c_str(), {level}), 0) << "at checking level " << level;
  }
}

}  // namespace
