// What the toolbar fuzz targets check of every read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz.h"
#include "korv/file_channels.h"
#include "korv/storage.h"
#include "qelutils/app/toolbars.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/toolbars.h"
#include "support/files.h"

namespace fuzz {

inline std::size_t ToolbarBlocks() {
  return SM_ask_live_blocks(TBR__ask_sm_area()) + SM_ask_live_blocks(SM_PERSISTENT_AREA);
}

/// Reads `text` as the toolbar file `name` and frees what the read delivers. The result must be 0
/// or a syntax error, and the UI layer, which frees all it is handed, must have had every block.
inline void ReadToolbarFile(const char* name, std::string_view text) {
  const std::string path = test::WriteTempFile(name, text);
  test::RecordingDialogs dialogs;
  test::ToolbarUi ui;
  const std::size_t blocks = ToolbarBlocks();
  int channel = 0;
  Require(
      CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel) == 0,
      "the file opens");
  TBR__toolbar_s* toolbar = nullptr;
  const int result = TBR__read_tbr_file(&toolbar, path.c_str(), true, &channel,
                                        TBR__ORIGIN_DIRECTORY, "tool", true, &ui.functions);
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
  std::remove(path.c_str());  // overwriting a file is far slower than making a new one
  Require(result == 0 || result == TBR_ERROR_SYNTAX, "only syntax can be wrong");
  Require(result == 0 || toolbar == nullptr, "a failed read delivers nothing");
  if (toolbar != nullptr) {
    Require(!test::DescribeToolbar(toolbar).empty(), "the tree can be walked");
    test::FreeToolbar(toolbar);
  }
  Require(ToolbarBlocks() == blocks, "every block went to the UI layer");
}

}  // namespace fuzz
