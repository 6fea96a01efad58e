// An automation program changes a colour and a width; the host prints the journal, undoes the
// changes and replays them. Another changes an option through a change list, which the host
// replays on a list of its own.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "kog/journal.h"
#include "korv/file_system.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width_journal.h"
#include "qelutils/automation/options_journal.h"
#include "scenes.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

namespace {

namespace KOG = Zanth::KOG;
using namespace Zanth::Vaziver;

void Print(const std::deque<KOG::Call>& calls) {
  for (const KOG::Call& call : calls) {
    const std::string& name = call.GetSignature().empty() ? call.GetMethod() : call.GetSignature();
    std::printf("  %s -> %d\n", name.c_str(), call.GetCode());
    for (const KOG::Argument& argument : call.GetArguments()) {
      std::printf("    %s %s\n", argument.output ? "out" : "in ", argument.name.c_str());
    }
  }
}

}  // namespace

void AutomationScene() {
  CDF* palette = CDFFactory::Create();
  WidthDefinition* widths = WidthDefinitionFactory::Create();
  int count = 0;
  Zanth::OM::Object** colours = nullptr;
  Require(XJA_CDF_get_color_definitions(palette, &count, &colours) == 0 && count == 217);
  auto* red = static_cast<ColorDefinition*>(colours[1]);
  SM_free(colours);

  KOG_start_recording();
  const int mark = UNDO_set_mark();
  Require(XJA_COLOR_DEFINITION_set_color_name(red, "Red") == 0);
  Require(XJA_WIDTH_DEFINITION_set_single_width(widths, 0.35) == 0);
  std::printf("The journal holds:\n");
  Print(KOG::GetRecords());

  UNDO_to_mark(mark);
  std::printf("After undo the name is %s\n", red->GetClrName() != nullptr ? "set" : "gone");
  // Replay runs on its own copy of the calls, so the records may grow while it runs.
  const std::vector<int> codes = KOG::Replay(KOG::GetRecords());
  Require(codes == std::vector<int>{0, 0} && widths->GetSingleWidth() == 0.35);
  std::printf("After replay the name is %s and the width %.2f\n", red->GetClrName(),
              widths->GetSingleWidth());
  KOG_stop_recording();
  OM_delete_object(palette);
  OM_delete_object(widths);
}

void OptionsScene() {
  YOXT_define_option(
      {.name = "Hole_Depth", .kind = Zanth::YOXT::Kind::Int, .shipped = {.integer = 10}});
  const std::string first = TemporaryPath("site_options.xml");
  const std::string again = TemporaryPath("site_again.xml");
  CFI_delete_file(first.c_str());
  CFI_delete_file(again.c_str());
  YOXT_set_level_file(YOXT_LEVEL_SITE, first.c_str(), false);
  KOG::ClearRecords();
  KOG_start_recording();
  Options_change_list_data_s* site = nullptr;
  Require(XJA_OPTIONS_MANAGER_new_options_change_list(YOXT_LEVEL_SITE, 0, &site) == 0);
  Require(X2JA_OPTIONS_CHANGE_LIST_set_value(site, "Hole_Depth", 12) == 0);
  Require(XJA_OPTIONS_CHANGE_LIST_lock_value(site, "Hole_Depth") == 0);
  Require(XJA_OPTIONS_CHANGE_LIST_save(site) == 0);
  Require(XJA_OPTIONS_CHANGE_LIST_dispose(site) == 0);
  KOG_stop_recording();
  std::printf("The journal holds:\n");
  Print(KOG::GetRecords());
  std::printf("Hole_Depth is %d, locked at the Site level\n", YOXT_ask_int("Hole_Depth"));

  // A new Site file starts empty; the replayed calls make their own list and set it again.
  YOXT_set_level_file(YOXT_LEVEL_SITE, again.c_str(), false);
  Require(YOXT_ask_int("Hole_Depth") == 10);
  const std::vector<int> codes = KOG::Replay(KOG::GetRecords());
  Require(codes == std::vector<int>(5, 0) && YOXT_ask_int("Hole_Depth") == 12);
  std::printf("After replay Hole_Depth is %d again\n", YOXT_ask_int("Hole_Depth"));
  KOG::ClearRecords();
}
