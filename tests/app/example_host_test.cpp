// The example host, run whole as a newcomer runs it: every scene, the start-up and the shut-down,
// with nothing left over for the sanitizers and no failed assertion, which it answers with 1.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korv/file_system.h"
#include "support/files.h"
#include "support/process.h"

namespace {

TEST(ExampleHost, RunsCleanlyAtCheckingLevelsZeroAndOne) {
  const std::string host = test::ProgramPath("example_host");
  for (const char* level : {"0", "1"}) {
    EXPECT_EQ(CFI_spawn(host.c_str(), {level}), 0) << "at checking level " << level;
  }
  // What the scenes write stays in the run's own temporary folder, which no other user can enter;
  // beside it lie only the logs, each made under a name of its own.
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(test::TempPath(""))) {
    if (entry.path().extension() != ".syslog")
      written.push_back(test::Utf8(entry.path().filename()));
  }
  EXPECT_THAT(written, testing::ElementsAre("qelutils-" + test::UserMark()));
}

}  // namespace
