// Dialog hooks that record what would have been shown, and answer as told.
//
//   test::RecordingDialogs dialogs;
//   dialogs.Answer({-3});  // the next dialog is cancelled
//   ListErrors();
//   EXPECT_EQ(dialogs.shown().at(0).title, "List Errors");
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "qelutils/app/dialogs.h"

namespace test {

struct Dialog {
  QELUI_MESSAGE_BOX_TYPE type;
  std::string title;
  std::vector<std::string> lines;
  bool flag;
  std::optional<MT_BUTTONS_t> buttons;  ///< Its labels are the caller's pointers.
  std::optional<int> option;            ///< The further integer or button type, if one was given.
  std::string id;                       ///< Of a message that the user can switch off.
};

/// Serves every message dialog while it lives, and leaves those hooks unset afterwards.
class RecordingDialogs {
 public:
  RecordingDialogs();
  RecordingDialogs(const RecordingDialogs&) = delete;
  RecordingDialogs& operator=(const RecordingDialogs&) = delete;
  ~RecordingDialogs();

  /// The answers of the next dialogs. When they are used up, the answer is MT_RESPONSE_OK.
  void Answer(std::deque<int> answers) { m_answers = std::move(answers); }

  const std::vector<Dialog>& shown() const { return m_shown; }
  void Clear() { m_shown.clear(); }

  /// What the hooks call.
  int Show(Dialog dialog);

 private:
  std::vector<Dialog> m_shown;
  std::deque<int> m_answers;
};

}  // namespace test
