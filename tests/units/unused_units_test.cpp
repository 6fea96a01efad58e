#include "qelutils/units/unused_units.h"
#include "fixture.h"
#include "korv/om/part.h"
#include "qelutils/attributes/data_elements.h"
#include "qelutils/units/custom_units.h"

namespace Zanth::Part::Unit {
namespace {

class UnusedUnits : public UnitsTest {
 protected:
  TypeRef Resolved(QF_UNIT_MEASURE_TYPE_e measure, const char* name) {
    const TypeRef type = GetTypeWithName(MeasureRef(part, measure), name);
    EXPECT_NE(type.GetType(), nullptr) << name;
    return type;
  }
  bool Holds(QF_UNIT_MEASURE_TYPE_e measure) {
    const MeasuresTable* table = root->GetMeasuresTable();
    return table != nullptr && table->GetMeasureWithName(GetName(MeasureRef(measure))).IsValid();
  }
};

TEST_F(UnusedUnits, GoWhenNothingInThePartUsesThemAndComeBackWithAnUndo) {
  const TypeRef inch = Resolved(QF_MEASURE_LENGTH, "Inch");
  Resolved(QF_MEASURE_MASS, "Kilogram");
  Resolved(QF_MEASURE_TIME, "Second");
  CreateType(MeasureRef(part, QF_MEASURE_TIME), "Tick", "tick", "", {0.01, 0}, true, false, false);
  auto* data = BaseTypes::ExtensionDataFactory::Create();
  part->CreateHostObject()->AddSubObject(data);
  data->Add(BaseTypes::TagElementFactory::Create("unit", inch.GetTag()));
  ASSERT_EQ(root->GetMeasureCount(), 3);

  const int mark = UNDO_set_mark();
  RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), 0);
  EXPECT_TRUE(OM_validate_traversal());
  EXPECT_TRUE(Holds(QF_MEASURE_LENGTH));
  EXPECT_FALSE(Holds(QF_MEASURE_MASS));
  EXPECT_TRUE(Holds(QF_MEASURE_TIME));
  EXPECT_TRUE(inch.IsValid());
  EXPECT_TRUE(GetTypeWithName(MeasureRef(part, QF_MEASURE_TIME), "Tick").IsValid());
  const Measure* partTime = root->GetMeasuresTable()->GetMeasureWithName("Time").GetMyMeasure();
  ASSERT_NE(partTime, nullptr);
  EXPECT_EQ(partTime->GetNumberOfTypes(), 1);  // Second is gone, Tick stays

  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  EXPECT_EQ(root->GetMeasureCount(), 3);
  EXPECT_EQ(partTime->GetNumberOfTypes(), 2);
  EXPECT_TRUE(OM_validate_traversal());
}

TEST_F(UnusedUnits, LeaveAPartWithoutUnitsAloneAndReportNoContext) {
  RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), 0);
  EXPECT_EQ(root->GetMeasureCount(), 0);
  RemoveUnusedQuantitiesMeasuresAndTypes(0, 0);
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("context != nullptr"));
}

}  // namespace
}  // namespace Zanth::Part::Unit
