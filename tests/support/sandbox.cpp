#include "support/sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/files.h"

namespace test {

Sandbox::Sandbox() : m_folder(std::filesystem::temp_directory_path() / "qelutils-test-XXXXXX") {
  if (mkdtemp(m_folder.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), m_folder);
  }
  setenv("TMPDIR", m_folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", TempPath("config").c_str(), 1);
  unsetenv("RIZED_USER_PROFILE_DIR");
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

}  // namespace test
