#include <string>

#include "bench.h"
#include "kog/journal.h"
#include "qelutils/automation/color_width_journal.h"
#include "qelutils/automation/listing_journal.h"
#include "support/files.h"

namespace {

namespace KOG = Zanth::KOG;
using namespace Zanth::Vaziver;

// Records `count` calls that set the width of one palette colour, then replays them all.
void RecordAndReplay(bench::Timer& timer, std::size_t count) {
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  KOG::ClearRecords();
  KOG_start_recording();
  std::vector<int> codes;
  timer.Measure([&] {
    for (std::size_t i = 0; i < count; ++i) {
      XJA_WIDTH_DEFINITION_set_single_width(widths, static_cast<double>(i));
    }
    codes = KOG::Replay(KOG::GetRecords());
  });
  KOG_stop_recording();
  bench::Require(codes.size() == count && KOG::GetRecords().size() == 2 * count,
                 "every call is recorded and replayed");
  bench::Require(widths->GetSingleWidth() == static_cast<double>(count - 1), "the last one holds");
  KOG::ClearRecords();
}

// One WriteLine of `count` lines, each ended by a line feed, to a listing file.
void WriteLines(bench::Timer& timer, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  static int run = 0;
  const std::string path = test::TempPath("lines" + std::to_string(++run) + ".lis");
  XJA_LISTING_WINDOW_select_device(Zanth::Automation::kDeviceFile, path.c_str());
  XJA_LISTING_WINDOW_open();
  timer.Measure([&] { XJA_LISTING_WINDOW_write_line(text.c_str()); });
  XJA_LISTING_WINDOW_close();
  bench::Require(test::ReadFile(path) == text, "the file holds every line");
}

const bench::GrowthRow kJournal({.name = "automation/record and replay 10,000 calls",
                                 .run = RecordAndReplay,
                                 .size = 10'000,
                                 .limit = 25});
const bench::GrowthRow kLines({.name = "automation/one WriteLine of 10,000 lines to a file",
                               .run = WriteLines,
                               .size = 10'000,
                               .limit = 25});

}  // namespace
