// An automation program changes a colour and a width; the host prints the journal, undoes the
// changes and replays them.
#include <cstdio>

#include "kog/journal.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width_journal.h"
#include "scenes.h"

namespace {

namespace KOG = Zanth::KOG;
using namespace Zanth::Vaziver;

void Print(const std::deque<KOG::Call>& calls) {
  for (const KOG::Call& call : calls) {
    std::printf("  %s -> %d\n", call.GetSignature().c_str(), call.GetCode());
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
  const std::deque<KOG::Call> recorded = KOG::GetRecords();
  const std::vector<int> codes = KOG::Replay(recorded);
  Require(codes == std::vector<int>{0, 0} && widths->GetSingleWidth() == 0.35);
  std::printf("After replay the name is %s and the width %.2f\n", red->GetClrName(),
              widths->GetSingleWidth());
  KOG_stop_recording();
  OM_delete_object(palette);
  OM_delete_object(widths);
}
