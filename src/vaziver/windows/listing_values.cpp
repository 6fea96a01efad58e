// Listing reals of a measure in a part's units.
#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/part_units.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/type_ref.h"
#include "qelutils/vaziver/listing_output.h"
#include "tavdef/number_format.h"
#include "windows/label_line.h"

using namespace Zanth;
using namespace Zanth::Vaziver::Listing;
using Zanth::Part::Unit::MeasureRef;
using Zanth::Part::Unit::TypeRef;

namespace {

bool AutotestRuns() {
  return KOG::Autotest::IsEnabled() || KOG_is_running_autotest() || ATEST_is_autotest_play();
}

PART_units UnitsOf(unsigned part) {
  return part == 0 ? PART_UNITS_OTHER
                   : Part::IParameterAccess::GetPartParameterAccess()->GetPartUnits(part);
}

}  // namespace

void base_ListWin_OutputReal(unsigned part, const char* label, double value,
                             const MeasureRef& measure, int decimals) {
  TypeRef type;
  double shown = value;
  if (part != 0 && measure.IsValid() && measure != MeasureRef(QF_MEASURE_UNITLESS)) {
    type = Part::Unit::GetInfoType(part, measure);
    shown = Part::Unit::ConvertFromBaseType(part, type, value);
  }
  char number[FORMAT_BUFFER_SIZE];
  FORMAT_real_for_printf_dp(UnitsOf(part), shown, decimals, number);
  if (type.IsValid() && !AutotestRuns()) {
    WriteLabelLine(Journal::Skip, label,
                   Format("=  %s %s", number, Part::Unit::GetLocalizedSymbolChars(type)));
  } else {
    WriteLabelLine(Journal::Skip, label, Format("=  %s", number));
  }
  // The journal keeps the value as given, so that it does not depend on the part's settings.
  if (base_ListWin_DoJaXmlWrite()) {
    KOG_test_print_param_double(value, label, kJournalPrintType, "0.000001", 1);
  }
}
