#include "qelutils/app/dialogs.h"

#include "hooks/hook.h"
#include "korv/log.h"

using Zanth::UString;
using Zanth::App::CallHook;

namespace {

using Lines = std::vector<UString>;

void LogErrorLine(const char* line) { ERROR_lprintf("User Error Message: %s\n", line); }

int LogError(const char* title, const char* const* lines, int count, bool, MT_BUTTONS_t*) {
  LogErrorLine(title);
  for (int i = 0; lines != nullptr && i < count; ++i) LogErrorLine(lines[i]);
  return MT_RESPONSE_OK;
}

int LogUStringError(const UString& title, const Lines& lines, bool, MT_BUTTONS_t*) {
  LogErrorLine(title.c_str());
  for (const UString& line : lines) LogErrorLine(line.c_str());
  return MT_RESPONSE_OK;
}

struct Hooks {
  MT_dialog_fp_t error = LogError;
  MT_ustring_dialog_fp_t error_ustring = LogUStringError;
  MT_dialog_fp_t information = nullptr;
  MT_dialog_ex_fp_t information_ex = nullptr;
  MT_ustring_dialog_fp_t information_ustring = nullptr;
  MT_dialog_fp_t warning = nullptr;
  MT_ustring_dialog_fp_t warning_ustring = nullptr;
  MT_user_message_fp_t<const char*> message = nullptr;
  MT_user_message_fp_t<const char*, MT_BUTTONS_t*> message_buttons = nullptr;
  MT_user_message_fp_t<const char*, MT_MESSAGE_BUTTON_e_t> message_button_type = nullptr;
  MT_user_message_fp_t<const UString&> ustring_message = nullptr;
  MT_user_message_fp_t<const UString&, MT_BUTTONS_t*> ustring_message_buttons = nullptr;
  MT_user_message_fp_t<const UString&, MT_MESSAGE_BUTTON_e_t> ustring_message_button_type = nullptr;
  MT_BUTTONS_t* (*ask_buttons)(MT_MESSAGE_BUTTON_e_t) = nullptr;
  MT_wip_resp_e_t (*ask_working_response)() = nullptr;
};

constinit Hooks g_hooks;

}  // namespace

int mtErrorDialog(const char* title, const char* const* lines, int count, bool flag,
                  MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.error, title, lines, count, flag, buttons);
}

int mtErrorDialog(const char* title, char* const* lines, int count, bool flag,
                  MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.error, title, lines, count, flag, buttons);
}

int mtErrorDialog(const UString& title, const Lines& lines, bool flag, MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.error_ustring, title, lines, flag, buttons);
}

int mtErrorDialog(const UString& title, const UString& message, bool flag, MT_BUTTONS_t* buttons) {
  return mtErrorDialog(title, Lines{message}, flag, buttons);
}

int mtInformationDialog(const char* title, const char* const* lines, int count, bool flag,
                        MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.information, title, lines, count, flag, buttons);
}

int mtInformationDialog(const char* title, char* const* lines, int count, bool flag,
                        MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.information, title, lines, count, flag, buttons);
}

int mtInformationDialog(const char* title, const char* const* lines, int count, bool flag,
                        MT_BUTTONS_t* buttons, int option) {
  return CallHook(g_hooks.information_ex, title, lines, count, flag, buttons, option);
}

int mtInformationDialog(const char* title, char* const* lines, int count, bool flag,
                        MT_BUTTONS_t* buttons, int option) {
  return CallHook(g_hooks.information_ex, title, lines, count, flag, buttons, option);
}

int mtInformationDialog(const UString& title, const Lines& lines, bool flag,
                        MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.information_ustring, title, lines, flag, buttons);
}

int mtInformationDialog(const UString& title, const UString& message, bool flag,
                        MT_BUTTONS_t* buttons) {
  return mtInformationDialog(title, Lines{message}, flag, buttons);
}

int mtWarningDialog(const char* title, const char* const* lines, int count, bool flag,
                    MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.warning, title, lines, count, flag, buttons);
}

int mtWarningDialog(const char* title, char* const* lines, int count, bool flag,
                    MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.warning, title, lines, count, flag, buttons);
}

int mtWarningDialog(const UString& title, const Lines& lines, bool flag, MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.warning_ustring, title, lines, flag, buttons);
}

int mtWarningDialog(const UString& title, const UString& message, bool flag,
                    MT_BUTTONS_t* buttons) {
  return mtWarningDialog(title, Lines{message}, flag, buttons);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const char* title,
                               const char* message, bool flag) {
  return CallHook(g_hooks.message, id, type, title, message, flag);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const char* title,
                               const char* message, bool flag, MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.message_buttons, id, type, title, message, flag, buttons);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const char* title,
                               const char* message, bool flag, MT_MESSAGE_BUTTON_e_t buttons) {
  return CallHook(g_hooks.message_button_type, id, type, title, message, flag, buttons);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const UString& title,
                               const UString& message, bool flag) {
  return CallHook(g_hooks.ustring_message, id, type, title, message, flag);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const UString& title,
                               const UString& message, bool flag, MT_BUTTONS_t* buttons) {
  return CallHook(g_hooks.ustring_message_buttons, id, type, title, message, flag, buttons);
}

int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type, const UString& title,
                               const UString& message, bool flag, MT_MESSAGE_BUTTON_e_t buttons) {
  return CallHook(g_hooks.ustring_message_button_type, id, type, title, message, flag, buttons);
}

MT_BUTTONS_t* mtAskButtonsFromMessageButtonType(MT_MESSAGE_BUTTON_e_t type) {
  return CallHook(g_hooks.ask_buttons, type);
}

MT_wip_resp_e_t mtAskWorkingDialogResponse() { return CallHook(g_hooks.ask_working_response); }

void STUB_register_mtErrorDialog_fp(MT_dialog_fp_t hook) { g_hooks.error = hook; }

void STUB_register_mtErrorUStringDialog_fp(MT_ustring_dialog_fp_t hook) {
  g_hooks.error_ustring = hook;
}

void STUB_register_mtInformationDialog_fp(MT_dialog_fp_t hook) { g_hooks.information = hook; }

void STUB_register_mtInformationDialogEx_fp(MT_dialog_ex_fp_t hook) {
  g_hooks.information_ex = hook;
}

void STUB_register_mtInformationUStringDialog_fp(MT_ustring_dialog_fp_t hook) {
  g_hooks.information_ustring = hook;
}

void STUB_register_mtWarningDialog_fp(MT_dialog_fp_t hook) { g_hooks.warning = hook; }

void STUB_register_mtWarningUStringDialog_fp(MT_ustring_dialog_fp_t hook) {
  g_hooks.warning_ustring = hook;
}

void STUB_register_mtUserControlledMessageDefault_fp(MT_user_message_fp_t<const char*> hook) {
  g_hooks.message = hook;
}

void STUB_register_mtUserControlledMessageButtons_fp(
    MT_user_message_fp_t<const char*, MT_BUTTONS_t*> hook) {
  g_hooks.message_buttons = hook;
}

void STUB_register_mtUserControlledMessageButtonType_fp(
    MT_user_message_fp_t<const char*, MT_MESSAGE_BUTTON_e_t> hook) {
  g_hooks.message_button_type = hook;
}

void STUB_register_mtUserControlledUStringMessageDefault_fp(
    MT_user_message_fp_t<const UString&> hook) {
  g_hooks.ustring_message = hook;
}

void STUB_register_mtUserControlledUStringMessageButtons_fp(
    MT_user_message_fp_t<const UString&, MT_BUTTONS_t*> hook) {
  g_hooks.ustring_message_buttons = hook;
}

void STUB_register_mtUserControlledUStringMessageButtonType_fp(
    MT_user_message_fp_t<const UString&, MT_MESSAGE_BUTTON_e_t> hook) {
  g_hooks.ustring_message_button_type = hook;
}

void STUB_register_mtAskButtonsFromMessageButtonType_fp(
    MT_BUTTONS_t* (*hook)(MT_MESSAGE_BUTTON_e_t)) {
  g_hooks.ask_buttons = hook;
}

void STUB_register_mtAskWorkingDialogResponse_fp(MT_wip_resp_e_t (*hook)()) {
  g_hooks.ask_working_response = hook;
}
