#include <string>

#include "bench.h"
#include "kog/journal.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width_journal.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/listing_journal.h"
#include "qelutils/automation/mdp_exceptions.h"
#include "qelutils/automation/options_journal.h"
#include "support/files.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

namespace {

namespace KOG = Zanth::KOG;
using namespace Zanth::Vaziver;

// Records `count` calls that set the width of one palette colour, then replays them all.
void RecordAndReplay(bench::Timer& timer, std::size_t count) {
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  KOG::ClearRecords();
  KOG_start_recording();
  std::vector<int> codes;
  bench::MeasureOnFreshPages(timer, [&] {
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

// Sets `count` integer options in one change list of the User level and saves it.
void SetAndSaveOptions(bench::Timer& timer, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    names.push_back("Bench_Option_" + std::to_string(i));
    YOXT_define_option({.name = names.back(), .kind = Zanth::YOXT::Kind::Int});
  }
  static int run = 0;
  const std::string path = test::TempPath("user" + std::to_string(++run) + ".xml");
  YOXT_set_level_file(YOXT_LEVEL_USER, path.c_str(), false);
  int codes = 0;
  timer.Measure([&] {
    Options_change_list_data_s* list = nullptr;
    codes |= XJA_OPTIONS_MANAGER_new_options_change_list(YOXT_LEVEL_USER, 0, &list);
    for (std::size_t i = 0; i < count; ++i) {
      codes |= X2JA_OPTIONS_CHANGE_LIST_set_value(list, names[i].c_str(), static_cast<int>(i));
    }
    codes |= XJA_OPTIONS_CHANGE_LIST_save(list);
    codes |= XJA_OPTIONS_CHANGE_LIST_dispose(list);
  });
  bench::Require(codes == 0, "every call succeeds");
  bench::Require(YOXT_ask_int(names.back().c_str()) == static_cast<int>(count - 1),
                 "the last value is in force");
}

const bench::GrowthRow kOptions({.area = bench::Area::kJournalledAutomation,
                                 .name = "automation/setting and saving 2,000 options in one list",
                                 .run = SetAndSaveOptions,
                                 .size = 2'000,
                                 .limit = 25});
const bench::GrowthRow kJournal({.area = bench::Area::kJournalledAutomation,
                                 .name = "automation/record and replay 10,000 calls",
                                 .run = RecordAndReplay,
                                 .size = 10'000,
                                 .limit = 25});
const bench::GrowthRow kLines({.area = bench::Area::kJournalledAutomation,
                               .name = "automation/one WriteLine of 10,000 lines to a file",
                               .run = WriteLines,
                               .size = 10'000,
                               .limit = 25});

// A list of `count` roots, each with an "application" directory that holds no program.
void UseRoots(std::size_t count) {
  static std::size_t built = 0;
  if (built == count) return;
  std::string file;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string root = test::TempPath("roots/" + std::to_string(i));
    CFI_create_directory((root + "/application").c_str());
    file += root + "\n";
  }
  setenv("RIZED_CUSTOM_DIRECTORY_FILE", test::WriteTempFile("roots.txt", file).c_str(), 1);
  QELOPEN_reset_directories();
  std::vector<Zanth::UString> roots;
  QELOPEN_process_sub_directory("application", [](char*) { return false; });
  QELOPEN_get_all_directories(roots);
  bench::Require(roots.size() == count, "the list holds every root");
  built = count;
}

// A hundred searches for a file that no root has.
void FailingSearches(bench::Timer& timer, std::size_t roots) {
  UseRoots(roots);
  char buffer[CFI_MAX_PATH_BYTES];
  bool found = false;
  timer.Measure([&] {
    for (int i = 0; i < 100; ++i) {
      found =
          QELOPEN_find_file("application", nullptr, "missing", QELOPEN_ANY_FILE, buffer) || found;
    }
  });
  bench::Require(!found, "nothing is found");
}

// `count` files in folders of a thousand, made once for each size.
std::string Tree(std::size_t count) {
  const std::string root = test::TempPath("tree" + std::to_string(count));
  if (CFI_ask_directory_exist(root.c_str()) == 0) return root;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string folder = root + "/" + std::to_string(i / 1000);
    if (i % 1000 == 0) CFI_create_directory(folder.c_str());
    int channel = 0;
    CFI_open_file((folder + "/f" + std::to_string(i) + ".txt").c_str(), CFI_ACCESS_CREATE,
                  CFI_TYPE_UNKNOWN, CFI_FORMAT_BINARY, &channel);
    CFI_close_file(&channel, CFI_CLOSE_KEEP);
  }
  return root;
}

// A recursive search for a file that is not there, over every file of the tree.
void LocateMissing(bench::Timer& timer, std::size_t count) {
  const std::string root = Tree(count);
  const char* specification = root.c_str();
  char* found = nullptr;
  timer.Measure([&] { found = DIR_locate_file(1, &specification, true, "missing.txt"); });
  bench::Require(found == nullptr, "nothing is found");
}

// An audit of `count` libraries in one application directory against a hundred patterns, of
// which one in ten matches.
void AuditExceptions(bench::Timer& timer, std::size_t count) {
  const std::string root = test::TempPath("site" + std::to_string(count));
  if (CFI_ask_directory_exist(root.c_str()) != 0) {
    for (std::size_t i = 0; i < count; ++i) {
      test::WriteTempFile(
          "site" + std::to_string(count) + "/application/lib" + std::to_string(i) + "_tool.so", "");
    }
  }
  std::string patterns;
  for (int i = 0; i < 100; ++i) patterns += "lib" + std::to_string(i) + "$_tool.dll\n";
  setenv("RIZED_MDP_AUTOMATION_EXCEPTION_FILE",
         test::WriteTempFile("exceptions.txt", patterns).c_str(), 1);
  setenv("RIZED_SITE_DIR", root.c_str(), 1);
  QELOPEN_library_map_t exceptions, others;
  QELOPEN_duplicates_map_t duplicates;
  timer.Measure([&] { QELOPEN_audit_mdp_exceptions(exceptions, others, duplicates); });
  bench::Require(exceptions.size() + others.size() == count, "every library is sorted");
  bench::Require(!exceptions.empty(), "some are exceptions");
}

const bench::GrowthRow kAudit({.area = bench::Area::kAutomationDirectories,
                               .name = "automation/audit of 500 libraries against 100 patterns",
                               .run = AuditExceptions,
                               .size = 500,
                               .limit = 25});
const bench::GrowthRow kFailingSearch({.area = bench::Area::kAutomationDirectories,
                                       .name = "automation/failing QELOPEN_find_file over 50 roots",
                                       .run = FailingSearches,
                                       .size = 50,
                                       .limit = 25});
const bench::GrowthRow kLocate({.area = bench::Area::kAutomationDirectories,
                                .name = "automation/locating a missing file among 10,000",
                                .run = LocateMissing,
                                .size = 10'000,
                                .limit = 25});

}  // namespace
