
/*
 * These tests watch how units data follow a part: they are brought in on request, kept apart from
 * other parts, undone, copied from a closing part, and saved and loaded. The loading check needs a
 * process of its own, so it takes two tests. The first fills and saves a part, leaves its path and
 * its findings in environment variables and runs the second by name; the second reads those
 * variables and skips when the path is not there.
 */
#include <cstdlib>
#include <string>

#include "fixture.h"
#include "korv/file_system.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/root.h"
#include "support/process.h"

namespace Zanth::Part::Unit {
namespace {

class Parts : public UnitsTest {};

TEST_F(Parts, ResolveOnlyWhatIsAskedForAndOnlyOnce) {
  // Holding a TypeRef resolves nothing, so the part's root still has no measure here; GetType is
  // what brings the copy in, together with its measure. That copied measure holds just the one
  // type asked for.
  const TypeRef feet = GetTypeWithName(length, "Feet");
  EXPECT_EQ(root->GetMeasureCount(), 0);
  const Type* copy = feet.GetType();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetUnitRoot(), root);
  EXPECT_EQ(root->GetMeasureCount(), 1);
  const Measure* proxy = MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure();
  EXPECT_EQ(proxy->GetNumberOfTypes(), 1);
  EXPECT_EQ(feet.GetType(), copy);
  EXPECT_EQ(proxy->GetNumberOfTypes(), 1);

  GetQuantity(part, "Displacement X").GetQuantity();
  EXPECT_TRUE(root->GetQuantitiesTable(false)->GetQuantityWithName("Displacement").IsValid());
  // Two quantities for one request: "Displacement X" brought "Displacement" with it.
  EXPECT_EQ(root->GetQuantityCount(), 2);
}

TEST_F(Parts, KeepTheirOwnDefaultAndInformationTypesUntilUndone) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const QuantityRef displacementX = GetQuantity(part, "Displacement X");
  const int mark = UNDO_set_mark();
  // The override is set on the measure, yet the quantity of that measure answers it too. The other
  // part has to stay on MilliMeter.
  SetDefaultTypeOverride(length, GetTypeWithName(length, "Feet"));
  SetInfoUnits(part->GetTag(), CENTIMETER_GRAM_NEWTON_INFO_UNITS);
  EXPECT_EQ(GetName(GetDefaultType(length)), "Feet");
  EXPECT_EQ(GetName(GetDefaultType(displacementX)), "Feet");
  EXPECT_EQ(GetName(GetInfoType(length)), "CentiMeter");
  EXPECT_EQ(GetName(GetDefaultType(other, MeasureRef(QF_MEASURE_LENGTH))), "MilliMeter");
  EXPECT_EQ(GetName(GetInfoType(other, MeasureRef(QF_MEASURE_LENGTH))), "MilliMeter");

  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  EXPECT_EQ(GetName(GetDefaultType(length)), "MilliMeter");
  EXPECT_EQ(GetInfoUnits(part->GetTag()), UNSET_INFO_UNITS);
}

TEST_F(Parts, CarryACopiedTypeAndTheLastBaseConversionPastTheirSource) {
  PART_part* source = Host::CreatePart(METRIC_UNIT_SYSTEM);
  Measure* sourceLength = MeasureRef(source, QF_MEASURE_LENGTH).GetMeasure();
  CustomType* furlong = AddType(sourceLength, "Furlong", "fur", 201168);
  const TypeRef here(part, furlong);
  Type* copy = here.GetType();
  ASSERT_NE(copy, furlong);
  // The last base conversion before the close goes through the closing part's measure, so the same
  // conversion further down fails if it still leans on that measure.
  ConvertFromEnglishToMetricBaseType(1, MeasureRef(source, QF_MEASURE_LENGTH));
  PART_close(source);

  // 201168 mm to the furlong over 1000 mm to the metre gives 201.168.
  EXPECT_DOUBLE_EQ(Convert(copy, GetTypeWithName(length, "Meter").GetType(), 1), 201.168);
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToMetricBaseType(1, length), 25.4);
}

// What the saving test leaves for the loading one, which runs in a process of its own.
constexpr const char* kSavedPartVariable = "UNITS_TEST_SAVED_PART";
constexpr const char* kFindingsVariable = "UNITS_TEST_FINDINGS";

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + "\n";
  return joined;
}

TEST_F(Parts, LoadInANewProcessAsTheyWereSaved) {
  SetDefaultSystem(part->GetTag(), ENGLISH_UNIT_SYSTEM);
  SetInfoUnits(part->GetTag(), FOOT_POUND_INFO_UNITS);
  SetDefaultTypeOverride(length, GetTypeWithName(length, "Feet"));
  GetQuantity(part, "Displacement X").GetQuantity();
  CustomMeasure* snap = NewMeasure(part, "Snap");
  Private::AddMeasureToTable(snap);
  AddType(snap, "Pop", "pop", 2);
  AddType(length.GetMeasure(), "Furlong", "fur", 201168);
  // Reach has Displacement X as its parent. After loading, its root measure Length and its default
  // type Feet must still be found from there.
  CustomQuantity* reach = NewQuantity(part, "Reach", GetQuantity(part, "Displacement X").GetTag());
  root->GetQuantitiesTable(true)->AddQuantityObject(reach);
  Private::AddMeasureToTable(RationalMeasureFactory::CreateRationalMeasure(
      part, {MeasureRef(QF_MEASURE_LENGTH), MeasureRef(QF_MEASURE_TIME)}, {2, -1}));

  UString folder;
  ASSERT_EQ(CFI_ask_temporary_directory(&folder), 0);
  const std::string path = folder.view().data() + std::string("/units.prt");
  PART_save(part, path);
  // Both variables must be set before the other test is run, as it reads them from its
  // environment.
  ASSERT_EQ(test::SetVariable(kSavedPartVariable, path.c_str()), 0);
  // The custom measure has no base types, which the check reports before and after.
  ASSERT_EQ(test::SetVariable(kFindingsVariable, Joined(Findings(part)).c_str()), 0);
  EXPECT_EQ(test::RunTestAlone("PartsLoaded.AnswerAsBeforeSaving"), 0);
}

TEST(PartsLoaded, AnswerAsBeforeSaving) {
  const char* path = std::getenv(kSavedPartVariable);
  if (path == nullptr) GTEST_SKIP() << "run by Parts.LoadInANewProcessAsTheyWereSaved";
  // This test has no fixture, so it sets the checking level and initializes the module itself,
  // before it loads the part.
  MACH__checking_level = 1;
  InitModule();
  PART_part* part = PART_load(path);
  const MeasureRef length(part, QF_MEASURE_LENGTH);
  EXPECT_EQ(GetDefaultSystem(part->GetTag()), ENGLISH_UNIT_SYSTEM);
  EXPECT_EQ(GetInfoUnits(part->GetTag()), FOOT_POUND_INFO_UNITS);
  EXPECT_EQ(GetName(GetDefaultType(length)), "Feet");
  const QuantityRef reach = GetQuantity(part, "Reach");
  ASSERT_TRUE(reach.IsValid());
  EXPECT_EQ(GetName(reach.GetParentQuantity()), "Displacement X");
  EXPECT_EQ(GetName(reach.GetRootMeasure()), "Length");
  EXPECT_EQ(GetName(GetDefaultType(reach)), "Feet");
  const TypeRef pop = GetType(part, "pop");
  EXPECT_EQ(GetName(GetMeasure(pop)), "Snap");
  const TypeRef furlong = GetTypeWithSymbol(length, "fur");
  EXPECT_DOUBLE_EQ(Convert(furlong, GetTypeWithName(length, "Meter"), 1), 201.168);
  const MeasureRef rational = GetMeasure(part, "Length Squared Per Time");
  ASSERT_TRUE(rational.IsValid());
  EXPECT_EQ(GetLocalizedName(rational), "Length Squared Per Time");
  // The inch counts squared and the second as 1: 25.4 * 25.4 = 645.16.
  EXPECT_DOUBLE_EQ(
      GetConversionData(METRIC_UNIT_SYSTEM, GetTypeWithSymbol(rational, "in^2/sec")).GetFactor(),
      645.16);
  EXPECT_EQ(Joined(Findings(part)), std::getenv(kFindingsVariable));
}

}  // namespace
}  // namespace Zanth::Part::Unit
