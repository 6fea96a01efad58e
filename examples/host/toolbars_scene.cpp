// The UI layer reads a ribbon tab from its definition file and builds its controls from the
// records; here it only prints them, and frees them as it would when the tab closes.
#include <cstdio>
#include <string>

#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "qelutils/app/toolbars.h"
#include "scenes.h"
#include "support/fakes/toolbars.h"

// Writes a small definition file, reads it back through the library's reader with a recording set
// of UI functions, and prints both the records and the calls made. The same channel variable
// serves the writing and then the reading.
void ToolbarsScene() {
  Zanth::UString folder, path;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  Require(CFI_merge_filespec(folder.c_str(), "home.group", CFI_TYPE_UNKNOWN, &path) == 0);
  int channel = 0;
  Require(CFI_open_file(path.c_str(), CFI_ACCESS_REPLACE, CFI_TYPE_ANY, CFI_FORMAT_TEXT,
                        &channel) == 0);
  CFI_write_line(channel,
                 "TITLE Home\n"
                 "VERSION 170\n"
                 "BUTTON open\n"
                 "  LABEL Open\n"
                 "  ACTION open_part(\"recent\")\n"
                 "BEGIN_DROPDOWN views\n"
                 "  BUTTON front\n"
                 "  BUTTON back\n"
                 "END_DROPDOWN\n"
                 "BUTTON snap\n"
                 "  ON snap_to_grid\n"
                 "  OFF snap_free",
                 true);
  // The file is closed before it is opened again below, so that the reader finds the whole text.
  CFI_close_file(&channel, CFI_CLOSE_KEEP);

  test::ToolbarUi ui;
  TBR__toolbar_s* toolbar = nullptr;
  Require(CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel) ==
          0);
  const int result = TBR__read_tbr_file(&toolbar, path.c_str(), true, &channel,
                                        TBR__ORIGIN_APPLICATION, nullptr, false, &ui.functions);
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
  // Three items, not five: the buttons front and back lie between the dropdown's begin and end
  // lines and count as its own, beside open and snap.
  Require(result == 0 && toolbar != nullptr && toolbar->item_count == 3);
  std::printf("%s", test::DescribeToolbar(toolbar).c_str());
  for (const std::string& call : ui.calls) std::printf("UI layer: %s\n", call.c_str());
  // The description and the calls are printed first, as the records are gone after this.
  test::FreeToolbar(toolbar);
  CFI_delete_file(path.c_str());
}
