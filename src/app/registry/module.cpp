// The registry's start-up, and the values through which the UI layer records a change.
#include <atomic>

#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "qelutils/app/registry.h"
#include "registry/records.h"

namespace {

constexpr const char* kSourceName = "app";

constexpr const char* kDebugToken = "APP_UI";

constexpr struct Reason {
  const char* name;
  const char* logged_as;  // Takes the application's id; null for those the logger does not follow.
} kReasons[] = {
    {"Begin Task Environment", "#### APP MODULE (CALLBACK)  Entered Task %d\n"},
    {"End Task Environment", "#### APP MODULE (CALLBACK)  Exited Task %d\n"},
    {"Pre Enter Application"},
    {"Begin Application", "#### APP MODULE (CALLBACK)  Entered Application %d\n"},
    {"Pre Exit Application"},
    {"End Application", "#### APP MODULE (CALLBACK)  Exited Application %d\n"},
    {"Enter Application Failed"},
    {"User Application change cb pre change"},
    {"Non User Application change cb pre change"},
};

std::atomic<int> g_currentId = 0;  // An interrupt on a worker thread asks for it.
struct {
  int new_id = 0;
  int old_id = 0;
} g_appMods;
int g_baseId = 0;
int g_undoMark = 0;
int g_changeReason = 0;
Zanth::UITools::APP::IUIApp* g_ui = nullptr;

const ERROR_table_s* ErrorTexts() {
  using Zanth::System::L10N::Localize;
  static const ERROR_table_s texts[] = {
      {APP_ERROR_NO_ENTER_PROC, "There is no enter procedure defined for the application"},
      {APP_ERROR_INVALID_ID, "Invalid application ID"},
      {APP_ERROR_MENU_FILE_NOT_FOUND, "The specified menu file could not be found"},
      {APP_ERROR_NO_BUTTON,
       "No APPLICATION_BUTTON exists for the application.\n"
       "Verify that the program is in the application subdirectory only."},
      {APP_ERROR_NESTED_TASK, "Nested task environments are not allowed."},
      {APP_ERROR_ALREADY_REGISTERED, "The specified application is already registered."},
      {APP_ERROR_NOT_AVAILABLE,
       Localize(kSourceName, "UIAPPErrorNotAvailable1",
                "The specified application is not available.", "Cannot locate the application.")},
      {APP_ERROR_DIALOG_ACTIVE, Localize(kSourceName, "UIAppCannotEnter",
                                         "Cannot change application while a dialog is active.",
                                         "Product requires a rewind.")},
      {APP_ERROR_PART_REQUIRED,
       Localize(kSourceName, "UIAPPErrorEnteringAppPart",
                "Cannot enter the specified application since a part is required.",
                "Product requires a part.")},
      {0, nullptr},
  };
  return texts;
}

void LogChange(const char* format, const APP_application_data_t* applData) {
  if (Zanth::Error::Check(applData != nullptr, "applData", kSourceName, __LINE__) &&
      RDEBUG_is_on(kDebugToken)) {
    RDEBUG_print_message(format, applData->id);
  }
}

void StartLogger() {
  RDEBUG_set_flag(kDebugToken, 1);
  for (const Reason& reason : kReasons) {
    if (reason.logged_as == nullptr) continue;
    CALLBACK_add_function(CALLBACK_ask_reason_number(reason.name),
                          [what = reason.logged_as](int, const void* data) {
                            LogChange(what, static_cast<const APP_application_data_t*>(data));
                          });
  }
}

}  // namespace

void APP_init_module() {
  if (g_changeReason != 0) return;
  for (const Reason& reason : kReasons) CALLBACK_add_reason(reason.name);
  g_currentId = 0;
  g_undoMark = 0;
  ERROR_register_decoder_fn(APP_ERROR_NO_ENTER_PROC, Zanth::Error::kModuleCodeCount,
                            ERROR_decode_in_table, ErrorTexts());
  g_changeReason = CALLBACK_add_reason("APP_CHANGE_APPLICATION");
  RDEBUG_register_token(kDebugToken);
  if (Zanth::System::EnvironmentVariable("APP_UI_DEBUG").IsSet()) StartLogger();
}

void APP_register_interface(Zanth::UITools::APP::IUIApp* ui) { g_ui = ui; }

bool APP_has_pending_application_change() {
  return g_ui != nullptr && g_ui->HasPendingApplicationChange();
}

void APP__set_current_app_id(int id, bool notify) {
  g_currentId = id;
  if (notify) CALLBACK_call_list(g_changeReason, &id);
}

int APP_ask_current_app_id() { return g_currentId; }

Zanth::UString APP_ask_current_app_name() {
  return Zanth::UString(Zanth::App::NameOrNone(g_currentId));
}

bool APP_ask_current_application(APP_application_data_t* out) {
  if (g_currentId == 0) return false;
  APP_ask_application(g_currentId, out);
  return true;
}

bool APP_is_current_application(int id) {
  APP_application_data_t current;
  return APP_ask_current_application(&current) && current.id == id;
}

void APP__set_app_mods(int newAppId, int oldAppId) { g_appMods = {newAppId, oldAppId}; }

int APP_ask_old_app_id() { return g_appMods.old_id; }

void APP__set_base_application(int id) { g_baseId = id; }

int APP_ask_base_application() { return g_baseId; }

void APP__set_current_app_undo_mark(int mark) { g_undoMark = mark; }

int APP__ask_current_app_undo_mark() { return g_undoMark; }

CALLBACK_registered_fn_s* APP_add_change_app_callback(CALLBACK_fn_t fn, void* client) {
  if (g_changeReason == 0) ERROR_internal(kSourceName, __LINE__, "APP module not yet initialized");
  return CALLBACK_add_function(g_changeReason, fn, client);
}

int APP_ask_change_app_cb_id() { return g_changeReason; }
