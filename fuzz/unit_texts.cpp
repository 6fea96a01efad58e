// The lookups of units by text, and the blank-free forms of texts, on any bytes, with every trace
// of the lookups switched on. In the built-in units and in a part that holds a unit of its own.
#include <string>

#include "fuzz.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/om/part.h"
#include "qelhost/parts.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/module.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_units.h"

namespace {

using namespace Zanth;
using namespace Zanth::Part::Unit;

// The static initialiser runs the setup once per process, at the first input. The part is never
// closed, so later inputs look things up in the same units.
PART_part* Started() {
  static PART_part* part = [] {
    InitModule();
    for (const char* token : {"Part_Unit_GetMeasure", "Part_Unit_GetType", "Part_Unit_GetQuantity",
                              "Part_Unit_Dimensions"}) {
      // With the flags up, the tracing code in the lookups also has to cope with the input's text.
      RDEBUG_set_flag(token, 1);
    }
    PART_part* made = Host::CreatePart(METRIC_UNIT_SYSTEM);
    CustomMeasure* measure = CustomMeasureFactory::CreateCustomMeasure(
        made, "Snap", "Snap", "", "", Dimensions(0, 1, -4, 0, 0, 0, 0, 0, 0));
    // The measure has to exist before its type, which is created from it and then added to it.
    Private::AddMeasureToTable(measure);
    measure->AddType(
        CustomTypeFactory::CreateCustomType(measure, "Pop", "pop", "", {2, 0}, true, false, false));
    return made;
  }();
  return part;
}

// Most results are dropped on purpose: the calls only have to survive the text. A null context
// asks the built-in units alone.
void LookUp(const OM::MethodicObject* context, const UString& text) {
  const MeasureRef measure = GetMeasure(context, text);
  GetMeasureWithName(context, text);
  GetMeasureWithLocalizedName(context, text);
  GetMeasureWithNameNoBlanks(context, text);
  GetMeasureWithNameNoBlanksUpper(context, text);
  GetQuantity(context, text);
  GetQuantityWithName(context, text);
  GetQuantityWithLocalizedName(context, text);
  const TypeRef type = GetType(context, text);
  GetTypeWithName(context, text);
  GetTypeWithLocalizedName(context, text);
  GetTypeWithSymbol(context, text);
  GetTypeWithLocalizedSymbol(context, text);
  GetTypeWithNameNoBlanksUpper(context, text);
  GetTypeWithSymbolNoBlanksUpper(context, text);
  // Few inputs name a measure, so length is always tried too; otherwise the lookups within a
  // measure would hardly run.
  for (const MeasureRef& in : {measure, MeasureRef(context, QF_MEASURE_LENGTH)}) {
    if (!in.IsValid()) continue;
    GetType(in, text);
    GetTypeWithName(in, text);
    GetTypeWithSymbolNoBlanksUpper(in, text);
  }
  // Finding no type is a fair result; only a found one is checked.
  fuzz::Require(!type.IsValid() || !GetName(type).empty(), "a found unit type has a name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PART_part* part = Started();
  const UString text(fuzz::Input(data, size).Rest());
  const UString noBlanks = ConvertToNoBlanks(text);
  // For example, "a #b" must lose both its blank and its #.
  fuzz::Require(noBlanks.find(" ") == std::string::npos && noBlanks.find("#") == std::string::npos,
                "no blank and no # is left");
  ConvertToNoBlanksUpper(text);
  LookUp(nullptr, text);
  // The same text again, now where Snap and Pop can be found as well.
  LookUp(part, text);
  return 0;
}
