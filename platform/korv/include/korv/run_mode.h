// What kind of run this is. The host sets it; any thread may ask.
#pragma once

#include "korv/export.h"

/// Who is in control of the process at the moment.
enum RTENV_ENV_e : int {
  RTENV_ENV_UNDEFINED = 0,
  RTENV_ENV_EXTERNAL_AUTOMATION = 1,  ///< A stand-alone automation program; there is no UI.
  RTENV_ENV_INTERNAL_AUTOMATION = 2,  ///< An automation program that the application called.
  RTENV_ENV_INTERACTIVE = 3,          ///< The user. This is the kind at start.
  RTENV_ENV_SCRIPT = 4,               ///< A script that runs without dialogs.
  RTENV_ENV_INTERACTIVE_SCRIPT = 5,   ///< A script that may show dialogs.
};

KORV_API RTENV_ENV_e RTENV_ask_env();
KORV_API void RTENV_set_env(RTENV_ENV_e kind);

/// Whether the application runs unattended. False at start.
KORV_API bool RTENV_is_batch();
KORV_API void RTENV_set_batch(bool batch);
