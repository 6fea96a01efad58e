/*
 * Exercises RemoveUnusedQuantitiesMeasuresAndTypes on a part whose measures, types and quantities
 * are set up first. A test brings units into the part by looking them up, refers to some of them
 * by tag from extension data under a host object, runs the removal on the part's tag and reads the
 * root's tables to see what stayed. The derived fixture covers uses that lie in another part or in
 * the constituents of a rational measure.
 */
#include "qelutils/units/unused_units.h"
#include "fixture.h"
#include "korv/om/part.h"
#include "qelutils/attributes/data_elements.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/rational_units.h"

namespace Zanth::Part::Unit {
namespace {

class UnusedUnits : public UnitsTest {
 protected:
  // The lookup has an effect besides its result: resolving a type through the part's MeasureRef
  // brings the measure into the part, which is why some callers drop the returned reference. A
  // failed lookup is reported under the type's name and the test runs on.
  TypeRef Resolved(QF_UNIT_MEASURE_TYPE_e measure, const char* name) {
    const TypeRef type = GetTypeWithName(MeasureRef(part, measure), name);
    EXPECT_NE(type.GetType(), nullptr) << name;
    return type;
  }
  // A part without a measures table holds no measure, so null gives false. The MeasureRef made
  // without the part just supplies the name to look up.
  bool Holds(QF_UNIT_MEASURE_TYPE_e measure) {
    const MeasuresTable* table = root->GetMeasuresTable();
    return table != nullptr && table->GetMeasureWithName(GetName(MeasureRef(measure))).IsValid();
  }
};

TEST_F(UnusedUnits, GoWhenNothingInThePartUsesThemAndComeBackWithAnUndo) {
  const TypeRef inch = Resolved(QF_MEASURE_LENGTH, "Inch");
  Resolved(QF_MEASURE_MASS, "Kilogram");
  Resolved(QF_MEASURE_TIME, "Second");
  // No object refers to Tick or to Second, yet the removal keeps Tick, and Time with it, while
  // Second goes.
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
  // The pointer is used again after the rollback, where the same measure must show its 2 types
  // instead of 1.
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
  // The removal gives the condition bare, where the rational fix-up gives it as a condition false.
  EXPECT_EQ(TakeAssertions(), "context != nullptr\n");
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

class UnusedUnitsBeyondTheWalk : public UnusedUnits {
 protected:
  // A host object of `owner` that refers to the object of `tag`.
  static void Refer(PART_part* owner, unsigned tag) {
    auto* data = BaseTypes::ExtensionDataFactory::Create();
    owner->CreateHostObject()->AddSubObject(data);
    data->Add(BaseTypes::TagElementFactory::Create("unit", tag));
  }
};

TEST_F(UnusedUnitsBeyondTheWalk, KeepAQuantityThatAnotherPartRefersToAndTheConstituentsOfAUsedOne) {
  const MeasureRef length(part, QF_MEASURE_LENGTH);
  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  CustomQuantity* idle = NewQuantity(part, "Idle", length.GetTag());
  CustomQuantity* shared = NewQuantity(part, "Shared", length.GetTag());
  quantities->AddQuantityObject(idle);
  quantities->AddQuantityObject(shared);
  // Tags are taken while both objects live; afterwards the test asks by tag, because the pointer
  // to a removed object can no longer be used.
  const unsigned idleTag = OM_ask_object_tag(idle), sharedTag = OM_ask_object_tag(shared);
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  Refer(other, sharedTag);

  // Only a rational measure is used; its types are made of Length's and Time's types.
  const MeasureRef speed = GetRationalMeasure(
      part, {MeasureRef(QF_MEASURE_LENGTH), MeasureRef(QF_MEASURE_TIME)}, {1, -1});
  ASSERT_TRUE(speed.IsValid());
  // The reference is to speed alone, so Time stays merely as a constituent of it. Mass is no part
  // of speed and goes.
  Refer(part, speed.GetTag());
  Resolved(QF_MEASURE_MASS, "Kilogram");

  RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), 0);
  EXPECT_EQ(OM::FromTag<Quantity>(idleTag), nullptr);
  EXPECT_NE(OM::FromTag<Quantity>(sharedTag), nullptr);
  EXPECT_TRUE(quantities->GetQuantityWithName("Shared").IsValid());
  EXPECT_FALSE(Holds(QF_MEASURE_MASS));
  EXPECT_TRUE(Holds(QF_MEASURE_LENGTH));
  EXPECT_TRUE(Holds(QF_MEASURE_TIME));
  EXPECT_EQ(GetName(GetMetricBaseType(speed)), "MilliMeter_Per_Second");
  const Measure* partLength = root->GetMeasuresTable()->GetMeasureWithName("Length").GetMyMeasure();
  ASSERT_NE(partLength, nullptr);
  std::vector<std::string> kept;
  for (int i = 0; i < partLength->GetNumberOfTypes(); ++i)
    kept.emplace_back(partLength->GetType(i)->GetName().view());
  EXPECT_THAT(kept, testing::IsSupersetOf({"MilliMeter", "Inch", "Meter"}));
  EXPECT_THAT(Findings(part), testing::IsEmpty());
  EXPECT_TRUE(OM_validate_traversal());
}

}  // namespace
}  // namespace Zanth::Part::Unit
