#pragma once

#include <string>

namespace test {

/// Gives the process a temporary folder and a user profile of its own, and removes both at its
/// end. Make one before the library is first used.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

 private:
  std::string m_folder;
};

}  // namespace test
