#include "os/environment.h"

#include <cstdlib>

namespace Zanth::Os {

const char* GetVariable(const char* name) { return std::getenv(name); }

bool SetVariable(const char* name, const char* value) {
  return (value != nullptr ? setenv(name, value, 1) : unsetenv(name)) == 0;
}

// The system's one list of end-of-run functions serves the program and every library.
bool RunAtProgramEnd(void (*function)()) { return std::atexit(function) == 0; }

}  // namespace Zanth::Os
