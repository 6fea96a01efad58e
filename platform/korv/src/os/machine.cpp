/*
 * Serves the user's and machine's names from strings built on the first call and never freed, so
 * those pointers stay valid until the process ends.
 */
#include "korv/machine.h"

#include <string>

#include "korv/storage.h"
#include "os/machine.h"

const char* MACH_ask_username() {
  static const auto& name = *new std::string(Zanth::Os::UserName());
  return name.c_str();
}

const char* MACH_ask_nodename() {
  static const auto& name = *new std::string(Zanth::Os::NodeName());
  return name.c_str();
}

char* ERROR_get_running_exe_name() { return SM_string_copy(Zanth::Os::ExecutablePath().c_str()); }
