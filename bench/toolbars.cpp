/*
 * Times the reading of a toolbar file at two sizes, one ten times the other, growing in one row by
 * buttons and in the other by the parameters of a single button's action. Each workload builds its
 * text and passes it to a shared helper, which writes and opens the file and puts only the read on
 * the clock. The workload then checks what the toolbar holds and frees it.
 */
#include <string>

#include "bench.h"
#include "korv/file_channels.h"
#include "qelutils/app/toolbars.h"
#include "support/fakes/toolbars.h"
#include "support/files.h"

namespace {

/// Reads the file of `text` once, timed, and answers the toolbar, which the caller frees.
TBR__toolbar_s* ReadTimed(bench::Timer& timer, const std::string& text) {
  const std::string path = test::WriteTempFile("bench.tb", text);
  int channel = 0;
  CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel);
  TBR__toolbar_s* toolbar = nullptr;
  // Starts as a failure, so that only a read that answers 0 passes the check below.
  int result = -1;
  timer.Measure([&] {
    result = TBR__read_tbr_file(&toolbar, path.c_str(), true, &channel, TBR__ORIGIN_APPLICATION,
                                nullptr, false, nullptr);
  });
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
  bench::Require(result == 0 && toolbar != nullptr, "the file is read");
  return toolbar;
}

void ReadButtons(bench::Timer& timer, std::size_t buttons) {
  std::string text = "TITLE Many\nVERSION 170\n";
  for (std::size_t i = 0; i < buttons; ++i) {
    text += "BUTTON b" + std::to_string(i) + "\n  LABEL Button\n  ACTION run_it\n";
  }
  TBR__toolbar_s* toolbar = ReadTimed(timer, text);
  bench::Require(toolbar->item_count == static_cast<int>(buttons), "every button is read");
  test::FreeToolbar(toolbar);
}

void ReadParameters(bench::Timer& timer, std::size_t parameters) {
  std::string text = "TITLE One\nVERSION 170\nBUTTON b\nLABEL B\nACTION run(";
  for (std::size_t i = 0; i < parameters; ++i)
    text += (i == 0 ? "\"" : ", \"") + std::to_string(i) + "\"";
  TBR__toolbar_s* toolbar = ReadTimed(timer, text + ")\n");
  const std::string joined = toolbar->first_item->data.action->parameters;
  std::size_t separators = 0;
  // The parameters come back joined by @@, so three of them leave two separators. Their digits
  // hold no @, and stepping on by 2 passes the pair just found.
  for (std::size_t at = joined.find("@@"); at != joined.npos; at = joined.find("@@", at + 2)) {
    ++separators;
  }
  bench::Require(separators + 1 == parameters, "every parameter is kept");
  test::FreeToolbar(toolbar);
}

// Reads 10,000 buttons, then 100,000: linear work gives a figure near 10 and quadratic work one
// near 100, which the limit of 25 turns down.
const bench::GrowthRow kButtons({.area = bench::Area::kToolbarsAndServices,
                                 .name = "app/read a toolbar of buttons",
                                 .run = ReadButtons,
                                 .size = 10'000,
                                 .limit = 25});
const bench::GrowthRow kParameters({.area = bench::Area::kToolbarsAndServices,
                                    .name = "app/split the parameters of an ACTION",
                                    .run = ReadParameters,
                                    .size = 1'000,
                                    .limit = 25});

}  // namespace
