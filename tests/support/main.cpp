// Runs the tests with a temporary folder and a user profile of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/files.h"

int main(int argc, char** argv) {
  std::string folder = std::filesystem::temp_directory_path() / "qelutils-test-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror(folder.c_str());
    return EXIT_FAILURE;
  }
  setenv("TMPDIR", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", test::TempPath("config").c_str(), 1);

  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
