// What the tests of the units module share: the started module, a metric part, and short ways to
// find and make units.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "korv/om/graph.h"
#include "korv/om/undo.h"
#include "qelhost/parts.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/errors.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/settings.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"
#include "support/errors.h"

namespace Zanth::Part::Unit {

inline constexpr const OM::MethodicObject* kNoContext = nullptr;
inline constexpr Dimensions kLengthDimensions(0, 1, 0, 0, 0, 0, 0, 0, 0);
/// Dimensions that no built-in measure has.
inline constexpr Dimensions kSnapDimensions(0, 1, -4, 0, 0, 0, 0, 0, 0);

inline OM::MethodicObject* SystemContext() { return GetUnitRoot()->GetBaseOMObject(); }

/// A custom measure in no table yet; its localized name is "<name> (local)".
inline CustomMeasure* NewMeasure(const OM::MethodicObject* context, const UString& name,
                                 const Dimensions& dimensions = kSnapDimensions) {
  return CustomMeasureFactory::CreateCustomMeasure(context, name, name + " (local)", "described",
                                                   "described locally", dimensions);
}

/// A metric custom type, added to `measure`.
inline CustomType* AddType(Measure* measure, const UString& name, const UString& symbol,
                           double factor = 1, double addend = 0) {
  CustomType* type = CustomTypeFactory::CreateCustomType(measure, name, symbol, "described",
                                                         {factor, addend}, true, false, false);
  measure->AddType(type);
  return type;
}

/// A custom quantity in no table yet; its localized name is "<name> (local)".
inline CustomQuantity* NewQuantity(const OM::MethodicObject* context, const UString& name,
                                   unsigned parentTag, DBFormat format = NO_DB_FORMAT) {
  return CustomQuantityFactory::CreateCustomQuantity(
      const_cast<OM::MethodicObject*>(context), name, name + " (local)", "described",
      "described locally", "abbr", format, parentTag);
}

/// The texts that check_validity finds in the group of `object`.
inline std::vector<std::string> Findings(const OM::Object* object) {
  std::vector<std::string> texts;
  for (const auto& finding : OM_check_group(object).findings) texts.push_back(finding.text);
  return texts;
}

/// Starts the module in a checking run and opens a metric part. A test that provokes an assertion
/// report takes it with TakeAssertions; any other fails the test.
class UnitsTest : public testing::Test {
 protected:
  UnitsTest() {
    MACH__checking_level = 1;
    InitModule();
    part = Host::CreatePart(METRIC_UNIT_SYSTEM);
    root = part->GetUnitRoot();
    length = MeasureRef(part, QF_MEASURE_LENGTH);
  }
  ~UnitsTest() override { EXPECT_EQ(log.assertions(), ""); }

  std::string TakeAssertions() {
    const std::string assertions = log.assertions();
    log.Clear();
    return assertions;
  }

  test::LogCapture log;
  PART_part* part;
  IRootObject* root;
  MeasureRef length;  ///< Seen in `part`.
};

}  // namespace Zanth::Part::Unit
