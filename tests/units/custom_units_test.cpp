/*
 * Checks how custom unit types are made with CreateType, copied between parts with
 * CopyUserDefinedTypes, and converted by tag after they leave their measure or are deleted. The
 * tests work on the fixture's `part`, its `root`, the `length` measure and the captured `log`, and
 * judge results by looking a type up again or counting the types that a measure holds. A built-in
 * type gets a copy in a part once a handle to it is resolved, so the GetType() calls that seem to
 * drop their result set up the state that later counts rely on.
 */
#include "qelutils/units/custom_units.h"
#include "fixture.h"
#include "korv/debug.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/procedural.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;

class CustomUnits : public UnitsTest {
 protected:
  // Passes `name` as both the name and the symbol, with conversion factor 2 and addend 0. A value
  // of 3 in such a length type is therefore 6 in MilliMeter, which the conversion test uses.
  TypeRef Create(const MeasureRef& measure, const char* name, bool metric, bool si, bool english) {
    return CreateType(measure, name, name, "made here", {2, 0}, metric, si, english);
  }
};

TEST_F(CustomUnits, AcceptOnlyMetricOrEnglishTypesAndSiOnlyWhenMetric) {
  RDEBUG_set_flag("Part_Unit_CreateType", 1);
  const struct {
    bool metric, si, english;
    const char* refusal;  // null when accepted
  } cases[] = {
      {true, false, false, nullptr},
      {true, true, false, nullptr},
      {true, false, true, nullptr},
      {true, true, true, nullptr},
      {false, false, true, nullptr},
      {false, false, false, "neither metric nor English"},
      {false, true, false, "SI but not metric"},
      {false, true, true, "SI but not metric"},
  };
  // Numbers the names and counts the accepted rows at once. It moves on only after a success, so
  // the five accepted rows become Unit0 to Unit4 and it ends at 5.
  int made = 0;
  for (const auto& c : cases) {
    const std::string name = "Unit" + std::to_string(made);
    if (c.refusal == nullptr) {
      const TypeRef type = Create(length, name.c_str(), c.metric, c.si, c.english);
      EXPECT_EQ(type.IsMetric(), c.metric);
      EXPECT_EQ(type.IsEnglish(), c.english);
      // A type that is both metric and English is logged as metric, as the rows with both flags
      // show.
      EXPECT_THAT(log.log(), HasSubstr(std::string("Created ") + (c.metric ? "metric" : "English") +
                                       " Type with name " + name));
      ++made;
    } else {
      // Null when nothing was raised; the two checks below then compare 0 and an empty text, so a
      // missing refusal fails the test instead of dereferencing null.
      const auto error =
          test::Raised([&] { Create(length, "Refused", c.metric, c.si, c.english); });
      EXPECT_EQ(error ? error->GetCode() : 0, kInvalidUnitSystemError) << c.refusal;
      EXPECT_THAT(error ? error->what() : "", HasSubstr(c.refusal));
    }
  }
  TypeRefVector types;
  GetTypes(length, &types);
  // Length has 11 built-in types, so 16 are expected here. The refused rows must not have left a
  // type behind.
  EXPECT_EQ(types.size(), 11U + made);
  EXPECT_FALSE(GetTypeWithName(length, "Refused").IsValid());
  EXPECT_TRUE(GetTypeWithName(length, "Unit0").IsValid());
  // The same measure without a part does not see a type that was made in the part.
  EXPECT_FALSE(GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "Unit0").IsValid());
}

TEST_F(CustomUnits, RefuseUnitlessAndInvalidMeasuresBeforeMakingAnything) {
  EXPECT_EQ(test::RaisedCode(
                [&] { Create(MeasureRef(part, QF_MEASURE_UNITLESS), "None", true, false, false); }),
            kInvalidMeasureError);
  EXPECT_EQ(test::RaisedCode([&] { Create(MeasureRef(), "None", true, false, false); }),
            kInvalidMeasureError);
  // A refusal that came after the unitless measure had been copied into the part would leave a
  // count of 1.
  EXPECT_EQ(root->GetMeasureCount(), 0);
}

TEST_F(CustomUnits, GoIntoTheSystemRootForAMeasureSeenWithoutAContext) {
  const MeasureRef noContext = GetMeasure(kNoContext, "Length");
  ASSERT_EQ(noContext.GetContext(), nullptr);
  const TypeRef type = Create(noContext, "Systemwide", true, false, false);
  EXPECT_EQ(type.GetType()->GetUnitRoot(), Unit::GetUnitRoot());
}

TEST_F(CustomUnits, MakeTheirMeasureCustomizedOnceTheTableHasLookedAtIt) {
  GetTypeWithName(length, "Feet").GetType();  // brings the measure into the part
  MeasuresTable* table = root->GetMeasuresTable();
  // Collects into a new vector at each call, so the size cannot include what an earlier call
  // found.
  const auto customized = [&] {
    MeasureRefVector measures;
    table->GetCustomizedMeasures(&measures);
    return measures.size();
  };
  // Holding a copy of the built-in Feet does not make Length customized; it takes a type like
  // Furlong below.
  ASSERT_EQ(customized(), 0U);
  EXPECT_FALSE(table->GetEquivalentCustomizedMeasure(length).IsValid());
  EXPECT_TRUE(table->GetTypeWithName("Feet").IsValid());

  Create(length, "Furlong", true, false, false);
  EXPECT_EQ(customized(), 1U);
  EXPECT_TRUE(table->GetEquivalentCustomizedMeasure(length).IsValid());
  EXPECT_TRUE(table->GetTypeWithName("Furlong").IsValid());
  EXPECT_TRUE(table->GetMeasureWithName(GetName(length)).IsValid());
}

TEST_F(CustomUnits, CopyOnlyTheUserDefinedTypesOfTheSourcePart) {
  PART_part* source = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const MeasureRef sourceLength(source, QF_MEASURE_LENGTH);
  // Gives the source's Length a built-in copy beside Furlong, so that the copying has something it
  // must leave behind.
  GetTypeWithName(sourceLength, "Feet").GetType();
  Create(sourceLength, "Furlong", true, false, false);
  Create(MeasureRef(kNoContext, QF_MEASURE_MASS), "Stone", true, false, false);  // system root's

  CopyUserDefinedTypes(source->GetTag(), part->GetTag());
  TypeRefVector types;
  GetTypes(length, &types);
  // The 11 built-in types and Furlong, which is listed last, at index 11.
  ASSERT_EQ(types.size(), 12U);
  EXPECT_EQ(GetName(types[11]), "Furlong");
  EXPECT_EQ(types[11].GetType()->GetUnitRoot(), root);
  // Furlong alone: the Feet copy that the source holds was not carried over.
  EXPECT_EQ(MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure()->GetNumberOfTypes(), 1);

  CopyUserDefinedTypes(source->GetTag(), part->GetTag());  // nothing new
  EXPECT_EQ(MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure()->GetNumberOfTypes(), 1);
  // The built-in units take no custom types.
  EXPECT_EQ(test::RaisedCode([&] { CopyUserDefinedTypes(source->GetTag(), 0); }),
            kInvalidUnitForEditError);
}

TEST_F(CustomUnits, KeepTheTargetsOwnTypeOfTheSameNameAndOnlyLogTheDifference) {
  PART_part* source = Host::CreatePart(METRIC_UNIT_SYSTEM);
  CreateType(MeasureRef(source, QF_MEASURE_LENGTH), "Furlong", "fur", "", {201168, 0}, true, false,
             false);
  const TypeRef own = Create(length, "Furlong", true, false, false);
  // Cleared after both types exist, so the message sought below can come only from the copying.
  log.Clear();
  CopyUserDefinedTypes(source->GetTag(), part->GetTag());
  EXPECT_THAT(log.log(), HasSubstr("same name (Furlong) as an existing unit type, but with a "
                                   "different symbol (fur)"));
  EXPECT_EQ(MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure()->GetNumberOfTypes(), 1);
  // Factor 2, not the source's 201168, and the unchanged tag below show that the target's type was
  // neither overwritten nor replaced.
  EXPECT_EQ(GetConversionData(GetTypeWithName(length, "Furlong")), ConversionData(2, 0));
  EXPECT_EQ(GetTypeWithName(length, "Furlong").GetTag(), own.GetTag());
}

TEST_F(CustomUnits, ConversionsByTagSeeATypeLeaveItsMeasureOrGo) {
  const unsigned made = Create(length, "Double", true, false, false).GetType()->GetTag();
  const unsigned millimetre = UNIT_get_unit_type_by_name(part->GetTag(), length, "MilliMeter");
  EXPECT_DOUBLE_EQ(UNIT_convert_value(made, millimetre, 3), 6);

  // Out of its measure's list, the type is no longer its own answer. The conversion copies
  // nothing and converts with the type's own data, which a copy would carry; a handle of it copies
  // it into the measure again.
  Type* type = OM::FromTag<Type>(made);
  Measure* measure = type->AskMeasure().GetMeasure();
  const int count = measure->GetNumberOfTypes();
  // Takes the type out of the list but does not delete it, so its tag still leads to an object
  // with factor 2.
  measure->RemoveType(type);
  ASSERT_EQ(measure->GetNumberOfTypes(), count - 1);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(made, millimetre, 3), 6);
  EXPECT_EQ(measure->GetNumberOfTypes(), count - 1);
  EXPECT_NE(TypeRef(made).GetType(), nullptr);
  EXPECT_EQ(measure->GetNumberOfTypes(), count);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(made, millimetre, 3), 6);

  // Deleted: without a mark it is freed at once.
  const unsigned freed = Create(length, "Quadruple", true, false, false).GetType()->GetTag();
  EXPECT_DOUBLE_EQ(UNIT_convert_value(freed, millimetre, 3), 6);
  OM_delete_object(OM::FromTag<Type>(freed));
  // With its type gone, the tag no longer converts and the value comes back as it went in: 3, not
  // 6.
  EXPECT_DOUBLE_EQ(UNIT_convert_value(freed, millimetre, 3), 3);

  // Deleted, and back through undo with its tag.
  const unsigned again = Create(length, "Triple", true, false, false).GetType()->GetTag();
  EXPECT_DOUBLE_EQ(UNIT_convert_value(again, millimetre, 3), 6);
  // Has to be set before the deletion, so that undo has a state with the type in it to return to.
  const int mark = UNDO_set_mark();
  OM_delete_object(OM::FromTag<Type>(again));
  EXPECT_DOUBLE_EQ(UNIT_convert_value(again, millimetre, 3), 3);
  UNDO_to_mark(mark);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(again, millimetre, 3), 6);
}

}  // namespace
}  // namespace Zanth::Part::Unit
