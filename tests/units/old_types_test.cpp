#include "fixture.h"
#include "korv/om/part.h"
#include "qelutils/units/old_type.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;

struct OldSpec {
  QF_UNIT_MEASURE_TYPE_e measure;
  const char* name;
  double factor = 0;
  double addend = 0;
};

class OldTypes : public UnitsTest {
 protected:
  // Saves a part that holds one name-only old type per spec, and loads it again.
  std::vector<OldType*> SavedAndLoaded(std::initializer_list<OldSpec> specs) {
    PART_part* source = Host::CreatePart(METRIC_UNIT_SYSTEM);
    for (const OldSpec& spec : specs) {
      auto* type = OM::Create<OldType>();
      source->Hold(type);
      type->SetQfUnitMeasureType(spec.measure);
      type->SetNameInternal(spec.name);
      type->SetSymbolInternal("sym");
      if (spec.factor != 0) {
        type->SetMetricConversionFactor(spec.factor);
        type->SetMetricConversionAddend(spec.addend);
      }
    }
    const std::string image = PART_save_image(source);
    PART_close(source);
    PART_part* loaded = PART_load_image(image);
    std::vector<OldType*> types;
    for (OM::Object* object : loaded->GetObjects()) {
      if (auto* type = OM::Cast<OldType>(object)) types.push_back(type);
    }
    return types;
  }
};

TEST_F(OldTypes, MapNamesAndDataOntoTheCatalogueWhenTheyLoad) {
  MACH__checking_level = 0;
  const std::vector<OldType*> types = SavedAndLoaded({
      {QF_MEASURE_TEMPERATURE, "Centigrade"},
      {QF_MEASURE_LENGTH, "#Inch"},
      {QF_MEASURE_LENGTH, "Zoll", 25.4},
      {QF_MEASURE_TEMPERATURE, "Degrees R", 0.5555555556, -273.15},
      {QF_MEASURE_VELOCITY, "fps", 304.8},
      {QF_MEASURE_LENGTH, "Rod", 5029.2},
  });
  ASSERT_EQ(types.size(), 6U);
  const char* expected[] = {"Celsius", "Inch", "Inch", "Rankine", "FeetPerSecond"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(types[i]->IsUserDefined()) << expected[i];
    EXPECT_EQ(types[i]->GetName(), expected[i]);
    EXPECT_EQ(types[i]->GetNameInternal(), "");  // the legacy texts are gone
  }
  EXPECT_EQ(types[1]->GetSymbol(), "in");
  EXPECT_DOUBLE_EQ(Convert(types[0], types[3], 100), 671.67);

  OldType* rod = types[5];
  EXPECT_TRUE(rod->IsUserDefined());
  EXPECT_EQ(rod->GetName(), "Rod");
  EXPECT_EQ(rod->GetSymbol(), "sym");
  EXPECT_TRUE(rod->IsMetric() && rod->IsEnglish() && !rod->IsSi());
  EXPECT_DOUBLE_EQ(rod->GetConversionData(METRIC_UNIT_SYSTEM).GetFactor(), 5029.2);
  EXPECT_EQ(test::RaisedCode([&] { rod->GetConversionData(MICRO_SCALE_UNIT_SYSTEM); }),
            kInvalidUnitSystemError);
  EXPECT_THAT(log.notes(), HasSubstr("Could not find the system unit with name Rod"));

  // Seen in another part, a user-defined one is a custom type and a built-in one a system type.
  EXPECT_EQ(GetName(rod->GetMeasureRef()), "Length");
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  EXPECT_TRUE(TypeRef(other, rod).GetType()->IsOfClass(CustomTypeClassId));
  EXPECT_EQ(TypeRef(other, types[1]).GetType()->GetId(), 3);
}

// A text answered as characters stays where it is while the text does, also when it is asked
// again: a conversion's trace asks both names of a type converted to itself, and a comparison of
// two handles of one type asks its name twice.
TEST_F(OldTypes, KeepEachTextAnsweredAsCharactersWhileTheTextStays) {
  MACH__checking_level = 0;
  OldType* const rod = SavedAndLoaded({{QF_MEASURE_LENGTH, "Rod", 5029.2}})[0];
  ASSERT_TRUE(rod->IsUserDefined());
  const struct {
    const char* (Type::*chars)() const;
    const char* text;
  } getters[] = {{&Type::GetNameChars, "Rod"},     {&Type::GetLocalizedNameChars, "Rod"},
                 {&Type::GetSymbolChars, "sym"},   {&Type::GetLocalizedSymbolChars, "sym"},
                 {&Type::GetDescriptionChars, ""}, {&Type::GetLocalizedDescriptionChars, ""}};
  for (const auto& getter : getters) {
    const char* first = (rod->*getter.chars)();
    EXPECT_EQ((rod->*getter.chars)(), first) << getter.text;
    EXPECT_STREQ(first, getter.text);
  }
  EXPECT_TRUE(TypeRef(rod) == TypeRef(rod));

  rod->SetNameInternal("Perch");
  EXPECT_STREQ(rod->GetNameChars(), "Perch");
}

TEST_F(OldTypes, MatchDataOnlyWithinTheToleranceOfTheTables) {
  MACH__checking_level = 0;
  const std::vector<OldType*> types = SavedAndLoaded({
      {QF_MEASURE_LENGTH, "Near", 25.4 + 2e-8},
      {QF_MEASURE_LENGTH, "Nearer", 25.4 + 5e-9},
      {QF_MEASURE_ANGLE, "Deg", 57.295779513082},
  });
  ASSERT_EQ(types.size(), 3U);
  EXPECT_TRUE(types[0]->IsUserDefined());
  EXPECT_EQ(types[1]->GetName(), "Inch");
  EXPECT_EQ(types[2]->GetId(), 1);  // only the second table counts angles in degrees
  EXPECT_THAT(Findings(types[1]), testing::IsEmpty());
}

TEST_F(OldTypes, DeriveTheirSiAndEnglishDataFromTheMetricDataOfTheBaseTypes) {
  MACH__checking_level = 0;
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  auto* type = OM::Create<OldType>();
  english->Hold(type);
  type->SetQfUnitMeasureType(QF_MEASURE_LENGTH);
  type->SetUserDefined(true);
  type->SetConversionData({50.8, 0});
  // The same in every part: two inches, and 0.0508 m.
  EXPECT_DOUBLE_EQ(type->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 2);
  EXPECT_DOUBLE_EQ(type->GetConversionData(SI_UNIT_SYSTEM).GetFactor(), 0.0508);
  EXPECT_DOUBLE_EQ(type->GetConversionData(METRIC_UNIT_SYSTEM).GetFactor(), 50.8);
}

TEST_F(OldTypes, AnswerTheRootThatTheyWereGivenUntilItIsTakenAway) {
  PART_part* home = Host::CreatePart(METRIC_UNIT_SYSTEM);
  PART_part* other = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  auto* type = OM::Create<OldType>();
  ASSERT_NE(home->GetUnitRoot(), other->GetUnitRoot());
  home->Hold(type);
  type->SetUnitRootObject(other->GetUnitRoot());
  EXPECT_EQ(type->GetUnitRoot(), other->GetUnitRoot());
  // Without one of its own, it takes its part's root again.
  type->SetUnitRootObject(nullptr);
  EXPECT_EQ(type->GetUnitRoot(), home->GetUnitRoot());
}

TEST_F(OldTypes, ReadAbsentDataAsTheIdentityAndDeriveAbsentSiAndEnglishData) {
  MACH__checking_level = 0;
  // No stored factor: no table entry matches, and the type converts as the metric base type.
  const std::vector<OldType*> types = SavedAndLoaded({{QF_MEASURE_LENGTH, "Bare"}});
  ASSERT_EQ(types.size(), 1U);
  OldType* bare = types[0];
  EXPECT_TRUE(bare->IsUserDefined());
  EXPECT_EQ(bare->GetConversionData(METRIC_UNIT_SYSTEM), ConversionData(1, 0));
  EXPECT_DOUBLE_EQ(bare->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 1 / 25.4);
  EXPECT_DOUBLE_EQ(bare->GetConversionData(SI_UNIT_SYSTEM).GetFactor(), 0.001);

  // Metric data alone, as a file may hold them: the other two follow, until they are stored.
  bare->SetMetricConversionFactor(76.2);
  EXPECT_DOUBLE_EQ(bare->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 3);
  bare->SetEnglishConversionFactor(4);
  EXPECT_DOUBLE_EQ(bare->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 4);
  EXPECT_EQ(bare->GetEnglishConversionAddend(), 0);
  bare->RemoveEnglishConversionFactor();
  EXPECT_DOUBLE_EQ(bare->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 3);
  bare->RemoveMetricConversionFactor();
  EXPECT_EQ(bare->GetConversionData(METRIC_UNIT_SYSTEM), ConversionData(1, 0));
  bare->RemoveName();
  EXPECT_EQ(bare->GetName(), "");
}

TEST_F(OldTypes, RefuseAnUnknownNameInACheckingRun) {
  EXPECT_EQ(test::RaisedCode([&] {
              SavedAndLoaded({{QF_MEASURE_LENGTH, "Rod", 5029.2}});
            }),
            kUnknownOldUnitError);
  EXPECT_THAT(log.log(), HasSubstr("non standard system unit"));
}

}  // namespace
}  // namespace Zanth::Part::Unit
