// Loading automation programs: shared libraries that users and sites write against the automation
// interface.
//
//   if (!QELOPEN_load_library("/site/application/report.so", "report_main")) ...  // see the log
//
// Before loading, a library's compiler level and signing release are compared with this release's;
// a suspect library is loaded all the same, with a warning. The check is one of compatibility, not
// of trust: whoever can write a library that the application loads runs code in it. Warnings found
// before QELOPEN_IndicateStartupLibsLoaded wait for the first "Begin Application", then go to the
// information window when the customer default
// "QEL_VyrnOpenShowSuspectAutomationProgramWarningsToInfoWindow" is on; later ones go there at
// once. Everything here belongs to the thread that loads automation programs.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

/// Checks the library, loads it and runs its entry `void entry()` with the run-time environment
/// switched to automation. False, with a note, when it cannot be loaded or its entry cannot run;
/// the library then stays loaded.
QELUTILS_API bool QELOPEN_load_library(const char* path, const char* entry);

/// The compatibility check alone, with the signature.
QELUTILS_API void QELOPEN_check_automation_program(const char* path);

/// The check with everything that it found. Levels and releases are "Unknown" where the library
/// does not say; the signature is looked at only when `check_signature` is set.
QELUTILS_API void QELOPEN_check_automation_program_detailed(
    const char* path, Zanth::UString& expected_level, Zanth::UString& library_level,
    bool& level_mismatch, Zanth::UString& signing_release, Zanth::UString& signature,
    bool& is_signed, Zanth::UString& signature_error, bool& signature_too_old,
    bool check_signature);

/// Warnings from now on are shown at once.
QELUTILS_API void QELOPEN_IndicateStartupLibsLoaded();

/// Whether an automation program run from outside has been terminated; only a batch run changes it.
QELUTILS_API void QELOPEN_SetExternalQFTerminateAlreadyCalled(bool called);
QELUTILS_API bool QELOPEN_GetExternalQFTerminateAlreadyCalled();
