#include "qelutils/app/replace.h"

#include <array>
#include <cstring>
#include <utility>

#include "hooks/replace_rules.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "qelutils/app/replace_functions.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "replace";

namespace {

/// By dialog reason.
constexpr int kExistenceChecks[] = {2, 1, 0, 0, 0, 0, 1, 1, 0, 1, 2, 1, 0, 1, 0, 2};

struct Replacement {
  REPLACE_fn_t function;
  char* name;  ///< Owned.
};

constinit std::array<Replacement, REPLACE_LAST_FUNC> g_replacements = {};

void CheckId(REPLACE_func_e id) {
  if (id < REPLACE_FIRST_FUNC || id > REPLACE_LAST_FUNC) {
    ERROR_raise(kSourceName, __LINE__, REPLACE_ERROR_BAD_FUNCTION_ID,
                "Given function id is outside range %d to %d", REPLACE_FIRST_FUNC,
                REPLACE_LAST_FUNC);
  }
}

Replacement& ReplacementOf(REPLACE_func_e id) {
  CheckId(id);
  return g_replacements[id - REPLACE_FIRST_FUNC];
}

/// Null, with the loader's error on the console, when library or symbol is missing.
template <class Function>
Function* LoadFunction(const char* library, const char* symbol) {
  Function* function = LDR_find_function<Function>(LDR_load_image(library, 0), symbol);
  if (function == nullptr) Zanth::System::KORV_printf("%s\n", LDR_AskErrorMessage());
  return function;
}

}  // namespace

void REPLACE_init_module() {
  static bool initialised = false;
  if (std::exchange(initialised, true)) return;
  for (Replacement& replacement : g_replacements) SM_free(std::exchange(replacement, {}).name);
  REPLACE_init_application();
}

void REPLACE_init_application() {
  const char* library = ENV_translate_variable("RIZED_REPLACE_INIT_APPLICATION");
  if (library == nullptr || *library == '\0') return;
  if (auto* entry = LoadFunction<void()>(library, "application_replace_init")) entry();
}

void REPLACE_register(REPLACE_func_e id, REPLACE_fn_t function, const char* name) {
  Replacement& replacement = ReplacementOf(id);
  SM_free(std::exchange(replacement, {function, SM_string_copy_persistent(name)}).name);
  if (id == REPLACE_FUNC_UD_SET_SPEC) {
    CFI_install_set_spec_routine(function != nullptr ? REPLACE_ud_set_spec : nullptr);
  }
}

void REPLACE_register_loadable(REPLACE_func_e id, const char* variable, const char* symbol,
                               const char* name) {
  CheckId(id);
  const char* library = ENV_translate_variable(variable);
  if (library == nullptr)
    ERROR_internal(kSourceName, __LINE__, "Failed to find required image name");
  if (const REPLACE_fn_t function = LoadFunction<REPLACE_return_code_t()>(library, symbol)) {
    REPLACE_register(id, function, name);
  }
}

REPLACE_fn_t REPLACE_ask_registered_function(REPLACE_func_e id) {
  return ReplacementOf(id).function;
}

REPLACE_func_e REPLACE_ask_function_number(char* name) {
  if (name == nullptr) {
    ERROR_raise(kSourceName, __LINE__, REPLACE_ERROR_NULL_NAME,
                "REPLACE_ask_function_number passed NULL function name");
  }
  for (const Zanth::Replace::Rule& rule : Zanth::Replace::AllRules()) {
    if (rule.lookupName != nullptr && std::strcmp(rule.lookupName, name) == 0) return rule.id;
  }
  return REPLACE_FUNC_NONE;
}

REPLACE_existence_check_e REPLACE_ask_part_dialog_flag(REPLACE_dialog_reason_e reason) {
  if (reason < 0 || reason >= std::ssize(kExistenceChecks)) {
    ERROR_internal(kSourceName, __LINE__, "Invalid dialog reason %d found", reason);
  }
  return REPLACE_existence_check_e{kExistenceChecks[reason]};
}
