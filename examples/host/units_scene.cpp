// Shows lengths and temperatures in the default types of a metric and an English part, and carries
// a unit of the user's own from one part to the other through a units exchange file.
#include <cstdio>

#include "korv/file_system.h"
#include "korv/om/part.h"
#include "qelhost/parts.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"
#include "scenes.h"

using namespace Zanth;
using namespace Zanth::Part::Unit;

namespace {

// A value given in a built-in unit type, shown in the part's default type of its measure.
void Show(PART_part* part, QF_UNIT_MEASURE_TYPE_e kind, const char* given, double value) {
  const MeasureRef measure(part, kind);
  const TypeRef from = GetTypeWithName(measure, given);
  const TypeRef shown = GetDefaultType(measure);
  std::printf("  %-11s %g %s is %.6g %s\n", GetNameChars(measure), value, GetSymbolChars(from),
              Convert(from, shown, value), GetLocalizedSymbolChars(shown));
}

}  // namespace

void UnitsScene() {
  PART_part* metric = Host::CreatePart(METRIC_UNIT_SYSTEM);
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);

  // The English part shows lengths in feet rather than in its default, inches.
  const MeasureRef englishLength(english, QF_MEASURE_LENGTH);
  SetDefaultTypeOverride(englishLength, GetTypeWithName(englishLength, "Feet"));

  for (PART_part* part : {metric, english}) {
    std::printf("In the %s part:\n", part == metric ? "metric" : "English");
    Show(part, QF_MEASURE_LENGTH, "MilliMeter", 762);
    Show(part, QF_MEASURE_TEMPERATURE, "Kelvin", 300);
  }
  const TypeRef feet = GetDefaultType(englishLength);
  Require(GetName(feet) == "Feet");
  Require(ConvertToBaseType(english->GetTag(), feet, 2.5) == 30);  // inches, the English base

  // A unit of the user's own, carried to another part through an exchange file.
  const MeasureRef metricLength(metric, QF_MEASURE_LENGTH);
  CreateType(metricLength, "Furlong", "fur", "an eighth of a mile", ConversionData(201168, 0),
             false, false, true);
  UString folder;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  const UString file = folder + "/furlong_units.xml";
  Require(ExportToXml(metric->GetTag(), file) == 0);
  ImportFromXml(english->GetTag(), file);
  const TypeRef furlong = GetTypeWithSymbol(englishLength, "fur");
  Require(furlong.IsValid());
  std::printf("  Read into the English part: 2 %s is %g %s\n", GetSymbolChars(furlong),
              Convert(furlong, feet, 2), GetSymbolChars(feet));
  Require(Convert(furlong, feet, 2) == 1320);
  PART_close(english);
  PART_close(metric);
}
