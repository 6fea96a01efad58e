// Message dialogs. The library shows nothing itself: each call is forwarded, unchanged, to a hook
// that the UI layer installs with the matching STUB_register_ function, and answers what the hook
// does. Without a hook the answer is 0 or null; null removes a hook.
//
// Only the error dialog starts with hooks: they write title and lines to the log and answer
// MT_RESPONSE_OK, so that an error is not lost before the UI is up.
//
// All of it belongs to the UI thread.
#pragma once

#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

/// The answer of a dialog's first button, unless the buttons say otherwise.
inline constexpr int MT_RESPONSE_OK = -2;

/// Up to three buttons. A null label or a response of 0 leaves the choice to the UI layer.
struct MT_BUTTONS_t {
  bool show[3];
  const char* label[3];
  int response[3];
};

enum QELUI_MESSAGE_BOX_TYPE : int {
  ERROR_MB = 0,
  WARNING_MB = 1,
  INFORMATION_MB = 2,
  QUESTION_MB = 3,
};

/// A standard set of buttons, and the state of the work-in-progress dialog. The UI layer defines
/// the values.
enum MT_MESSAGE_BUTTON_e_t : int {};
enum MT_wip_resp_e_t : int {};

// Errors, information and warnings, with the message as an array of lines, a vector or one text.

QELUTILS_API int mtErrorDialog(const char* title, const char* const* lines, int count, bool flag,
                               MT_BUTTONS_t* buttons);
QELUTILS_API int mtErrorDialog(const char* title, char* const* lines, int count, bool flag,
                               MT_BUTTONS_t* buttons);
QELUTILS_API int mtErrorDialog(const Zanth::UString& title,
                               const std::vector<Zanth::UString>& lines, bool flag,
                               MT_BUTTONS_t* buttons);
QELUTILS_API int mtErrorDialog(const Zanth::UString& title, const Zanth::UString& message,
                               bool flag, MT_BUTTONS_t* buttons);

QELUTILS_API int mtInformationDialog(const char* title, const char* const* lines, int count,
                                     bool flag, MT_BUTTONS_t* buttons);
QELUTILS_API int mtInformationDialog(const char* title, char* const* lines, int count, bool flag,
                                     MT_BUTTONS_t* buttons);
QELUTILS_API int mtInformationDialog(const char* title, const char* const* lines, int count,
                                     bool flag, MT_BUTTONS_t* buttons, int option);
QELUTILS_API int mtInformationDialog(const char* title, char* const* lines, int count, bool flag,
                                     MT_BUTTONS_t* buttons, int option);
QELUTILS_API int mtInformationDialog(const Zanth::UString& title,
                                     const std::vector<Zanth::UString>& lines, bool flag,
                                     MT_BUTTONS_t* buttons);
QELUTILS_API int mtInformationDialog(const Zanth::UString& title, const Zanth::UString& message,
                                     bool flag, MT_BUTTONS_t* buttons);

QELUTILS_API int mtWarningDialog(const char* title, const char* const* lines, int count, bool flag,
                                 MT_BUTTONS_t* buttons);
QELUTILS_API int mtWarningDialog(const char* title, char* const* lines, int count, bool flag,
                                 MT_BUTTONS_t* buttons);
QELUTILS_API int mtWarningDialog(const Zanth::UString& title,
                                 const std::vector<Zanth::UString>& lines, bool flag,
                                 MT_BUTTONS_t* buttons);
QELUTILS_API int mtWarningDialog(const Zanth::UString& title, const Zanth::UString& message,
                                 bool flag, MT_BUTTONS_t* buttons);

using MT_dialog_fp_t = int (*)(const char* title, const char* const* lines, int count, bool flag,
                               MT_BUTTONS_t* buttons);
using MT_dialog_ex_fp_t = int (*)(const char* title, const char* const* lines, int count, bool flag,
                                  MT_BUTTONS_t* buttons, int option);
using MT_ustring_dialog_fp_t = int (*)(const Zanth::UString& title,
                                       const std::vector<Zanth::UString>& lines, bool flag,
                                       MT_BUTTONS_t* buttons);

QELUTILS_API void STUB_register_mtErrorDialog_fp(MT_dialog_fp_t hook);
QELUTILS_API void STUB_register_mtErrorUStringDialog_fp(MT_ustring_dialog_fp_t hook);
QELUTILS_API void STUB_register_mtInformationDialog_fp(MT_dialog_fp_t hook);
QELUTILS_API void STUB_register_mtInformationDialogEx_fp(MT_dialog_ex_fp_t hook);
QELUTILS_API void STUB_register_mtInformationUStringDialog_fp(MT_ustring_dialog_fp_t hook);
QELUTILS_API void STUB_register_mtWarningDialog_fp(MT_dialog_fp_t hook);
QELUTILS_API void STUB_register_mtWarningUStringDialog_fp(MT_ustring_dialog_fp_t hook);

// Messages that the user can switch off; `id` names the message for that purpose.

QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const char* title, const char* message, bool flag);
QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const char* title, const char* message, bool flag,
                                            MT_BUTTONS_t* buttons);
QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const char* title, const char* message, bool flag,
                                            MT_MESSAGE_BUTTON_e_t buttons);
QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const Zanth::UString& title,
                                            const Zanth::UString& message, bool flag);
QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const Zanth::UString& title,
                                            const Zanth::UString& message, bool flag,
                                            MT_BUTTONS_t* buttons);
QELUTILS_API int MT_user_controlled_message(const char* id, QELUI_MESSAGE_BOX_TYPE type,
                                            const Zanth::UString& title,
                                            const Zanth::UString& message, bool flag,
                                            MT_MESSAGE_BUTTON_e_t buttons);

template <class Text, class... Buttons>
using MT_user_message_fp_t = int (*)(const char* id, QELUI_MESSAGE_BOX_TYPE type, Text title,
                                     Text message, bool flag, Buttons... buttons);

QELUTILS_API void STUB_register_mtUserControlledMessageDefault_fp(
    MT_user_message_fp_t<const char*> hook);
QELUTILS_API void STUB_register_mtUserControlledMessageButtons_fp(
    MT_user_message_fp_t<const char*, MT_BUTTONS_t*> hook);
QELUTILS_API void STUB_register_mtUserControlledMessageButtonType_fp(
    MT_user_message_fp_t<const char*, MT_MESSAGE_BUTTON_e_t> hook);
QELUTILS_API void STUB_register_mtUserControlledUStringMessageDefault_fp(
    MT_user_message_fp_t<const Zanth::UString&> hook);
QELUTILS_API void STUB_register_mtUserControlledUStringMessageButtons_fp(
    MT_user_message_fp_t<const Zanth::UString&, MT_BUTTONS_t*> hook);
QELUTILS_API void STUB_register_mtUserControlledUStringMessageButtonType_fp(
    MT_user_message_fp_t<const Zanth::UString&, MT_MESSAGE_BUTTON_e_t> hook);

// Questions to the UI layer

QELUTILS_API MT_BUTTONS_t* mtAskButtonsFromMessageButtonType(MT_MESSAGE_BUTTON_e_t type);
QELUTILS_API void STUB_register_mtAskButtonsFromMessageButtonType_fp(
    MT_BUTTONS_t* (*hook)(MT_MESSAGE_BUTTON_e_t type));

QELUTILS_API MT_wip_resp_e_t mtAskWorkingDialogResponse();
QELUTILS_API void STUB_register_mtAskWorkingDialogResponse_fp(MT_wip_resp_e_t (*hook)());
