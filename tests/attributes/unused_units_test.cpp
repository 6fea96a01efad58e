// The tidying of a part's units sees the unit types that only attributes use.
#include "qelutils/units/unused_units.h"

#include "korv/om/graph.h"
#include "qelutils/attributes/write.h"
#include "qelutils/units/measures_table.h"
#include "units/fixture.h"

namespace Zanth::Part::Unit {
namespace {

class AttributeUnits : public UnitsTest {};

TEST_F(AttributeUnits, AUnitTypeThatOnlyAnAttributeUsesStays) {
  const TypeRef inch = GetTypeWithName(MeasureRef(part, QF_MEASURE_LENGTH), "Inch");
  ASSERT_NE(GetTypeWithName(MeasureRef(part, QF_MEASURE_MASS), "Kilogram").GetType(), nullptr);
  OM::HostObject* holder = part->CreateHostObject();
  Attr::Attr length(25.4);
  length.SetUnitType(inch.GetType());
  Attr::SetUserAttribute(holder, Attr::Desc("Length", Attr::Number), length);

  RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), holder->GetTag());
  EXPECT_TRUE(OM_validate_traversal());
  const MeasuresTable* table = root->GetMeasuresTable();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->GetMeasureWithName(GetName(MeasureRef(QF_MEASURE_LENGTH))).IsValid());
  EXPECT_FALSE(table->GetMeasureWithName(GetName(MeasureRef(QF_MEASURE_MASS))).IsValid());
  EXPECT_TRUE(inch.IsValid());
}

}  // namespace
}  // namespace Zanth::Part::Unit
