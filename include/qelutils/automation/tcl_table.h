// The Tcl interpreter library, reached through one table of its entry points, so that no library
// of the application links against it.
//
//   TCL_init_dynamic_module();
//   if (pvtbl_tcl != nullptr) {
//     auto* create = reinterpret_cast<Tcl_Interp*
//     (*)()>(pvtbl_tcl->entries[TCL_ENTRY_Tcl_CreateInterp]); Tcl_Interp* interp = create();
//   }
//
// Tcl 8.6 is loaded unless RIZED_ENABLE_TCL86 is "0", which asks for 8.4. Before loading 8.6,
// TCL_LIBRARY is set from RIZED_CAM_TCL_LIBRARY, or TCL_LIBRARY and TK_LIBRARY are pointed at the
// script libraries below RIZED_CAM_AUXILIARY_DIR when those can be read. When the library cannot
// be loaded or lacks an entry, the table comes from the application's Tcl bridge "qeltcl".
// Everything here belongs to the application's main thread.
#pragma once

#include "qelutils/export.h"

inline constexpr int TCL_VTBL_SIZE = 238;

/// Entry points by index; null where nothing is bound. A table that the bridge supplies has the
/// same layout and the bridge's contents.
struct TCL_vtbl_s {
  void* entries[TCL_VTBL_SIZE];
};

/// The index of each entry that is bound by name, as TCL_ENTRY_<Tcl name>.
enum TCL_vtbl_entry_e : int {
#define QEL_TCL_ENTRY(index, name, only86) TCL_ENTRY_##name = index,
#include "qelutils/automation/tcl_entries.inc"
#undef QEL_TCL_ENTRY
};

/// Null until a table has been obtained; then it never changes.
extern QELUTILS_API TCL_vtbl_s* pvtbl_tcl;

/// Obtains the table unless it is there. Afterwards a null pvtbl_tcl means that neither Tcl nor
/// the bridge could be loaded; a later call tries again.
QELUTILS_API void TCL_init_dynamic_module();
