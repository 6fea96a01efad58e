// The UI layer's side of reading toolbar files: functions that answer for controls, record each
// completion and discard, and free what is discarded.
//
//   test::ToolbarUi ui;
//   ui.comboValues["units"] = &units;
//   TBR__read_tbr_file(&toolbar, name, true, &channel, TBR__ORIGIN_APPLICATION, nullptr, false,
//                      &ui.functions);
//   EXPECT_EQ(ui.calls, (std::vector<std::string>{"new main.group", "done main.group"}));
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qelutils/app/toolbars.h"

namespace test {

/// Serves the reads made while it lives; one at a time.
class ToolbarUi {
 public:
  ToolbarUi();
  ToolbarUi(const ToolbarUi&) = delete;
  ToolbarUi& operator=(const ToolbarUi&) = delete;
  ~ToolbarUi();

  TBR_registered_functions_t functions;
  /// What the functions were called with, in order: "new", "done", "context", "discard",
  /// "discard existing", "discard item", "edit", "dock", each with the toolbar's title or the
  /// item's name.
  std::vector<std::string> calls;
  /// The answers of the value functions by control name; a missing name answers null.
  std::map<std::string, void*> values;
  /// The ids of the edit fields that the UI layer registered.
  std::map<std::string, int> editIds;
  bool dockAnswer = true;
  /// Texts that the catalogue lacks, offered by key.
  std::map<std::string, std::string> offered;
};

/// Frees a toolbar with its items, texts and nested toolbars, as the UI layer does.
void FreeToolbar(TBR__toolbar_s* toolbar);
void FreeItem(TBR__item_s* item);

/// The toolbar as an indented tree, one line for it and one for each item, naming every field that
/// differs from the defaults.
std::string DescribeToolbar(const TBR__toolbar_s* toolbar);

}  // namespace test
