#include "qelutils/automation/tcl_table.h"

#include <memory>
#include <string_view>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "korv/machine.h"
#include "korv/memory.h"
#include "korv/storage.h"

TCL_vtbl_s* pvtbl_tcl = nullptr;

namespace {

constexpr const char* kSourceName = "tcl";

using Zanth::Memory::SMPtr;

struct Entry {
  int index;
  const char* name;
  bool only86;
};

constexpr Entry kEntries[] = {
#define QEL_TCL_ENTRY(index, name, only86) {index, #name, only86},
#include "qelutils/automation/tcl_entries.inc"
#undef QEL_TCL_ENTRY
};

constexpr int kBridgeVersion = 1000;

// A variable that points Tcl at scripts below the auxiliary directory, and what the log says
// when it stays unset: without an auxiliary directory, and when the directory cannot be read.
struct ScriptLibrary {
  const char* variable;
  const char* tail;
  const char* unknown;
  const char* noAccess;  ///< Takes the path.
};

constexpr ScriptLibrary kTclScripts = {
    "TCL_LIBRARY", "tcl/library/tcl8.6.9",
    "***TCL_ERROR***: Unknown error, TCL_LIBRARY is not set.\n",
    "***TCL_ERROR***: No access to %s, TCL_LIBRARY is not set.\n"};
constexpr ScriptLibrary kTkScripts = {"TK_LIBRARY", "tcl/library/tk8.6.9",
                                      "***TCL_ERROR***: Unknown error, TK_LIBRARY is not set.\n",
                                      "***TCL_ERROR***: No access to %s, TK_LIBRARY is not set.\n"};

// Points the library's variable at its tail below the auxiliary directory, when that is a
// directory that can be read. No auxiliary directory gives no path: a relative one would let Tcl
// run the scripts of whatever working directory the application has. The tails are spelt as the
// system spells paths; the auxiliary directory as the setting has it.
void PointAtScripts(const ScriptLibrary& library, const char* auxiliary) {
  const SMPtr<char> path(auxiliary != nullptr && *auxiliary != '\0'
                             ? SM_sprintf("%s%s", auxiliary, CFI_system_path(library.tail).c_str())
                             : nullptr);
  if (path == nullptr) {
    ERROR_lprintf("%s", library.unknown);
  } else if (CFI_validate_directory_specification(path.get(), CFI_TYPE_DIRECTORY) == 0 &&
             CFI_is_access_permitted(path.get(), CFI_PERMIT_READ, nullptr)) {
    ENV_set_variable(library.variable, path.get());
  } else {
    ERROR_lprintf(library.noAccess, path.get());
  }
}

void PointAtScriptLibraries() {
  if (const char* library = ENV_translate_variable("RIZED_CAM_TCL_LIBRARY")) {
    ENV_set_variable("TCL_LIBRARY", library);
    return;
  }
  const char* auxiliary = ENV_translate_variable("RIZED_CAM_AUXILIARY_DIR");
  PointAtScripts(kTclScripts, auxiliary);
  PointAtScripts(kTkScripts, auxiliary);
}

// Tells Tcl where the program lives, without the extension of its file name. Only the last
// component is cut, so that a dot in a directory's name survives.
void FindExecutable(const TCL_vtbl_s& table) {
  const SMPtr<char> program(ERROR_get_running_exe_name());
  std::string name(program.get());
  const std::size_t leaf = name.rfind(CFI_DELIMITER);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && (leaf == std::string::npos || dot > leaf)) name.resize(dot);
  auto* find = reinterpret_cast<void (*)(const char*)>(table.entries[TCL_ENTRY_Tcl_FindExecutable]);
  find(name.c_str());
}

// The table of the loaded library; LDR_find_symbol raises for a name that it lacks.
std::unique_ptr<TCL_vtbl_s> Bind(LDR_module_s* tcl, bool tcl86) {
  auto table = std::make_unique<TCL_vtbl_s>();
  for (const Entry& entry : kEntries) {
    if (!entry.only86 || tcl86) table->entries[entry.index] = LDR_find_symbol(tcl, entry.name);
  }
  FindExecutable(*table);
  return table;
}

bool AsksForTcl84() {
  static const Zanth::System::EnvironmentVariable choice("RIZED_ENABLE_TCL86");
  return choice.IsSet() && std::string_view(choice.GetValue()) == "0";
}

}  // namespace

void TCL_init_dynamic_module() {
  if (pvtbl_tcl != nullptr) return;
  try {
    const bool tcl86 = !AsksForTcl84();
    if (tcl86) PointAtScriptLibraries();
    if (LDR_module_s* tcl = LDR_load_image(tcl86 ? "libtcl" : "libtcl84", 0)) {
      // Published only when complete: a half-bound table would crash its callers.
      pvtbl_tcl = Bind(tcl, tcl86).release();
      return;
    }
  } catch (const std::exception& caught) {
    Zanth::Error::Capture(caught, kSourceName, __LINE__).MarkHandled();
  }
  pvtbl_tcl =
      static_cast<TCL_vtbl_s*>(LDR_load_module("qeltcl", "tclInitDynamicModule", kBridgeVersion));
}
