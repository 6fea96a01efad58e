#include "support/fakes/dialogs.h"

namespace test {
namespace {

using Zanth::UString;

RecordingDialogs* g_recorder = nullptr;

void Attach(Dialog& dialog, MT_BUTTONS_t* buttons) {
  if (buttons != nullptr) dialog.buttons = *buttons;
}

void Attach(Dialog& dialog, int option) { dialog.option = option; }

template <QELUI_MESSAGE_BOX_TYPE type, class... Option>
int ShowLines(const char* title, const char* const* lines, int count, bool flag,
              MT_BUTTONS_t* buttons, Option... option) {
  Dialog dialog{type, UString(title).str(), {}, flag};
  for (int i = 0; i < count; ++i) dialog.lines.push_back(UString(lines[i]).str());
  Attach(dialog, buttons);
  (Attach(dialog, option), ...);
  return g_recorder->Show(std::move(dialog));
}

template <QELUI_MESSAGE_BOX_TYPE type>
int ShowUStrings(const UString& title, const std::vector<UString>& lines, bool flag,
                 MT_BUTTONS_t* buttons) {
  std::vector<const char*> texts;
  for (const UString& line : lines) texts.push_back(line.c_str());
  return ShowLines<type>(title.c_str(), texts.data(), static_cast<int>(texts.size()), flag,
                         buttons);
}

template <class Text, class... Buttons>
int ShowMessage(const char* id, QELUI_MESSAGE_BOX_TYPE type, Text title, Text message, bool flag,
                Buttons... buttons) {
  Dialog dialog{type, UString(title).str(), {UString(message).str()}, flag};
  dialog.id = UString(id).str();
  (Attach(dialog, buttons), ...);
  return g_recorder->Show(std::move(dialog));
}

void SetRecorder(RecordingDialogs* recorder) {
  g_recorder = recorder;
  const auto hook = [&](auto* function) { return recorder != nullptr ? function : nullptr; };
  STUB_register_mtErrorDialog_fp(hook(&ShowLines<ERROR_MB>));
  STUB_register_mtErrorUStringDialog_fp(hook(&ShowUStrings<ERROR_MB>));
  STUB_register_mtInformationDialog_fp(hook(&ShowLines<INFORMATION_MB>));
  STUB_register_mtInformationDialogEx_fp(hook(&ShowLines<INFORMATION_MB, int>));
  STUB_register_mtInformationUStringDialog_fp(hook(&ShowUStrings<INFORMATION_MB>));
  STUB_register_mtWarningDialog_fp(hook(&ShowLines<WARNING_MB>));
  STUB_register_mtWarningUStringDialog_fp(hook(&ShowUStrings<WARNING_MB>));

  using Chars = const char*;
  using Text = const UString&;
  using Type = MT_MESSAGE_BUTTON_e_t;
  STUB_register_mtUserControlledMessageDefault_fp(hook(&ShowMessage<Chars>));
  STUB_register_mtUserControlledMessageButtons_fp(hook(&ShowMessage<Chars, MT_BUTTONS_t*>));
  STUB_register_mtUserControlledMessageButtonType_fp(hook(&ShowMessage<Chars, Type>));
  STUB_register_mtUserControlledUStringMessageDefault_fp(hook(&ShowMessage<Text>));
  STUB_register_mtUserControlledUStringMessageButtons_fp(hook(&ShowMessage<Text, MT_BUTTONS_t*>));
  STUB_register_mtUserControlledUStringMessageButtonType_fp(hook(&ShowMessage<Text, Type>));
}

}  // namespace

RecordingDialogs::RecordingDialogs() { SetRecorder(this); }

RecordingDialogs::~RecordingDialogs() { SetRecorder(nullptr); }

int RecordingDialogs::Show(Dialog dialog) {
  m_shown.push_back(std::move(dialog));
  if (m_answers.empty()) return MT_RESPONSE_OK;
  const int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

}  // namespace test
