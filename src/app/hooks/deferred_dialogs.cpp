#include "qelutils/app/deferred_dialogs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <utility>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/memory.h"
#include "korv/run_mode.h"
#include "qelmath/batch.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "mtmessage_qelutils";

namespace {

using Dialog = MT__message_dialog_data_s;
using Texts = std::span<const char* const>;

constexpr int kNoResponse = 0;

// While a post function is registered, the queue is empty between calls.
Dialog* g_first = nullptr;
Dialog* g_last = nullptr;
void (*g_post)(Dialog*) = nullptr;

bool RunsWithoutUi() { return RTENV_ask_env() == RTENV_ENV_EXTERNAL_AUTOMATION || ZOLP_in_batch(); }

// Once suppressed, dialogs stay so for the run.
bool IsSuppressed() {
  static bool suppressed =
      Zanth::System::EnvironmentVariable("RIZED_SUPPRESS_DEFERRED_MESSAGE_DIALOGS").IsSet();
  suppressed = suppressed || RunsWithoutUi();
  return suppressed;
}

std::size_t SizeOf(const char* text) { return text != nullptr ? std::strlen(text) + 1 : 0; }

std::size_t SizeOf(Texts texts) {
  std::size_t size = 0;
  for (const char* text : texts) size += SizeOf(text);
  return size;
}

/// One block: the record, the array of lines, and all texts.
Dialog* CopyTexts(const char* title, const char* further_text, Texts lines,
                  const MT_BUTTONS_t& buttons) {
  const std::size_t text_size =
      SizeOf(title) + SizeOf(further_text) + SizeOf(lines) + SizeOf(Texts(buttons.label));
  auto* dialog = new (SM_alloc_persistent(sizeof(Dialog) + lines.size_bytes() + text_size))
      Dialog{.line_count = static_cast<std::int32_t>(lines.size()), .buttons = buttons};
  dialog->lines = reinterpret_cast<char**>(dialog + 1);

  char* next_text = reinterpret_cast<char*>(dialog->lines + lines.size());
  const auto copy = [&](const char* text) -> char* {
    if (text == nullptr) return nullptr;
    return std::exchange(next_text, std::copy_n(text, SizeOf(text), next_text));
  };
  dialog->title = copy(title);
  dialog->further_text = copy(further_text);
  std::ranges::transform(lines, dialog->lines, copy);
  std::ranges::transform(buttons.label, dialog->buttons.label, copy);
  return dialog;
}

void Append(Dialog* dialog) {
  (g_first == nullptr ? g_first : g_last->next) = dialog;
  g_last = dialog;
}

// The queue is detached first, because the post function may itself post a dialog.
void HandOver() {
  if (g_post != nullptr && g_first != nullptr) g_post(std::exchange(g_first, nullptr));
}

}  // namespace

void MT_deferred_message_dialog(QELUI_MESSAGE_BOX_TYPE type, char* title, char** lines, int count,
                                bool flag, MT_BUTTONS_t* buttons, MT_response_fn_t response,
                                void* client_data, const char* further_text) {
  Zanth::Error::Check(type != QUESTION_MB, "type != QUESTION_MB", kSourceName, __LINE__);
  if (IsSuppressed()) {
    if (response != nullptr) response(kNoResponse, client_data);
    return;
  }
  Dialog* dialog =
      CopyTexts(title, further_text, lines != nullptr && count > 0 ? Texts(lines, count) : Texts(),
                buttons != nullptr ? *buttons : MT_BUTTONS_t{});
  dialog->type = type;
  dialog->flag = flag;
  dialog->response = response;
  dialog->client_data = client_data;
  Append(dialog);
  HandOver();
}

void MT_discard_deferred_message_dialogs() {
  if (!RunsWithoutUi()) return;
  while (g_first != nullptr) {
    const Zanth::Memory::SMPtr<Dialog> dialog(std::exchange(g_first, g_first->next));
    if (dialog->response != nullptr) dialog->response(kNoResponse, dialog->client_data);
  }
}

void MT__register_post_dialogs_function(void (*post)(Dialog*)) {
  g_post = post;
  HandOver();
}
