// Add-ons: libraries that attach to applications of the registry and follow their phases.
//
//   extern "C" Zanth::Vaziver::App::IApplication* nesting_entry();  // in libnesting.so
//
//   APP_register_add_on("NESTING", "Sheet nesting", {"QEL_APP_MODELING"}, "nesting",
//                       "nesting_entry");
//
// An add-on that fails to load, or fails in a phase, is removed for the rest of the run; its
// library stays loaded. An error that may be absorbed is reported and the other add-ons go on; any
// other ends the call. An add-on may register and unregister add-ons from inside a phase. All of it
// belongs to the UI thread.
#pragma once

#include <vector>

#include "korv/ustring.h"
#include "qelutils/app/application.h"
#include "qelutils/export.h"

/// `entryPoint` is a function without arguments that answers the add-on's IApplication, which the
/// add-on keeps alive. Nothing is loaded yet. A name in use is refused with an assertion.
QELUTILS_API void APP_register_add_on(Zanth::UString name, Zanth::UString caption,
                                      const std::vector<Zanth::UString>& supportedAppNames,
                                      const char* libraryName, const char* entryPoint);
QELUTILS_API void APP_unregister_add_on(Zanth::UString name);

/// Loads those add-ons of the application that are not loaded yet.
QELUTILS_API void APP_initialize_add_ons_on_app_entry(int appId);

/// Each runs one phase of the application's loaded add-ons, in the order of their registration. A
/// failure is shown in an error dialog. Add-ons get the plain context, never a task's client data.
QELUTILS_API void APP_run_init_add_ons(int appId,
                                       const Zanth::Vaziver::App::InitContextData& context);
QELUTILS_API void APP_run_enter_add_ons(int appId,
                                        const Zanth::Vaziver::App::EnterContextData& context);
QELUTILS_API void APP_run_exit_add_ons(int appId,
                                       const Zanth::Vaziver::App::ExitContextData& context);
QELUTILS_API void APP_run_uiinit_add_ons(int appId,
                                         const Zanth::Vaziver::App::InitContextData& context);
QELUTILS_API void APP_run_uiexit_add_ons(int appId,
                                         const Zanth::Vaziver::App::ExitContextData& context);
