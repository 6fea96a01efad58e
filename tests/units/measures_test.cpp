#include "fixture.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/system_measure.h"

namespace Zanth::Part::Unit {
namespace {

using Private::GetSystemMeasureObject;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Measures = UnitsTest;

constexpr Dimensions kAreaDimensions(0, 2, 0, 0, 0, 0, 0, 0, 0);

// A custom area measure whose base types convert to the metric base type by these factors, for the
// metric, English, SI and micro-scale systems.
CustomMeasure* AreaWithBases(const OM::MethodicObject* context, const UString& name,
                             const double (&factors)[4]) {
  CustomMeasure* area = NewMeasure(context, name, kAreaDimensions);
  Type* bases[4];
  for (int i = 0; i < 4; ++i)
    bases[i] =
        AddType(area, name + " unit " + std::to_string(i), "u" + std::to_string(i), factors[i]);
  area->SetMetricBaseType(bases[0]);
  area->SetEnglishBaseType(bases[1]);
  area->SetSiBaseType(bases[2]);
  area->SetMicroScaleBaseType(bases[3]);
  return area;
}

TEST_F(Measures, AnswerTheirNamesWithoutBlanks) {
  const Measure* density = GetSystemMeasureObject(QF_MEASURE_MASS_DENSITY);
  EXPECT_EQ(density->GetNameNoBlanks(), "Mass_Density");
  EXPECT_EQ(density->GetNameNoBlanksUpper(), "MASS_DENSITY");
  EXPECT_TRUE(density->HasName("MASS_DENSITY"));
  EXPECT_TRUE(density->HasName("Mass Density"));
  EXPECT_FALSE(density->HasName("mass density"));
  EXPECT_FALSE(density->HasName("MassDensity"));
  EXPECT_EQ(density->GetMeasureType(), MeasureRef(QF_MEASURE_MASS_DENSITY));
}

TEST_F(Measures, RaiseForWhatOnlyTheirSubclassesProvide) {
  Measure* proxy = length.GetMeasure();
  EXPECT_THAT(test::RaisedMessage([&] { proxy->Measure::GetName(); }),
              HasSubstr("Attempt to invoke abstract method Measure::GetName on &"));
  EXPECT_THAT(test::RaisedMessage([&] { proxy->Measure::GetName(); }),
              HasSubstr("of class Zanth::Part::Unit::ProxySystemMeasure"));
  EXPECT_EQ(test::RaisedCode([&] { proxy->Measure::GetInfoTypeOverride(); }),
            OM::kErrorAbstractMethod);
  EXPECT_EQ(test::RaisedCode([&] { proxy->Measure::GetDimensions(); }), OM::kErrorNotAllowed);
  CustomMeasure* snap = NewMeasure(part, "Snap");
  EXPECT_EQ(test::RaisedCode([&] { snap->BasicMeasure::IsUserDefined(); }),
            OM::kErrorAbstractMethod);
}

TEST_F(Measures, CheckTheirBaseTypesAgainstThoseOfTheirDimensions) {
  EXPECT_EQ(NewMeasure(part, "Empty")->CheckBaseTypes(), 0);

  // Square millimetres, inches, metres and microns, each in square millimetres.
  EXPECT_EQ(AreaWithBases(part, "Patch", {1, 645.16, 1e6, 1e-6})->CheckBaseTypes(), 0);
  CustomMeasure* wrong = AreaWithBases(part, "Blot", {1, 645.16, 1e5, 1e-6});
  EXPECT_EQ(wrong->CheckBaseTypes(), -1);
  EXPECT_THAT(log.log(), HasSubstr("Unit Type Blot unit 2 of Measure Blot has inconsistent"));
  EXPECT_THAT(log.log(), HasSubstr("CalculatedConversionData: 1000000, 0\n"));
  EXPECT_THAT(Findings(wrong),
              ElementsAre("Base Type  in Measure Blot has conversion data that is not consistent "
                          "with that of other base Types in the same system"));

  CustomMeasure* partial = NewMeasure(part, "Partial", kAreaDimensions);
  partial->SetMetricBaseType(AddType(partial, "Partial unit", "pu"));
  EXPECT_THAT(test::RaisedMessage([&] { partial->CheckBaseTypes(); }),
              HasSubstr("Attempt to use measure that does not have all four base unit Types"));
  EXPECT_THAT(Findings(partial), Contains(HasSubstr("Base Type  in Measure Partial has")));
}

TEST_F(Measures, ForgetTheOverridesThatAreRemoved) {
  CustomMeasure* snap = NewMeasure(part, "Snap");
  Type* first = AddType(snap, "First", "f");
  Type* second = AddType(snap, "Second", "s");
  snap->SetDefaultTypeOverride(first);
  snap->SetInfoTypeOverride(first);
  snap->RemoveType(first);
  EXPECT_EQ(snap->GetDefaultTypeOverride(), nullptr);
  EXPECT_EQ(snap->GetInfoTypeOverride(), nullptr);
  ASSERT_EQ(snap->GetNumberOfTypes(), 1);
  EXPECT_EQ(snap->GetType(0), second);
  snap->RemoveType(first);
  EXPECT_EQ(snap->GetNumberOfTypes(), 1);
  EXPECT_EQ(test::RaisedCode([&] { snap->GetType(1); }), OM::kErrorIndexOutOfRange);

  // A proxy keeps its information override.
  Measure* proxy = length.GetMeasure();
  Type* inch = GetTypeWithName(length, "Inch").GetType();
  proxy->SetDefaultTypeOverride(inch);
  proxy->SetInfoTypeOverride(inch);
  proxy->RemoveType(inch);
  EXPECT_EQ(proxy->GetDefaultTypeOverride(), nullptr);
  EXPECT_EQ(proxy->GetInfoTypeOverride(), inch);
  EXPECT_EQ(proxy->GetNumberOfTypes(), 0);
}

TEST_F(Measures, AreCustomizedByATypeOfTheirOwnOrWhenNotBuiltIn) {
  Measure* proxy = length.GetMeasure();
  GetTypeWithName(length, "Inch").GetType();
  EXPECT_EQ(proxy->GetNumberOfTypes(), 1);
  EXPECT_FALSE(proxy->IsCustomized());
  EXPECT_FALSE(NewMeasure(part, "AREA", kAreaDimensions)->IsCustomized());
  EXPECT_TRUE(NewMeasure(part, "Snap")->IsCustomized());
  EXPECT_FALSE(GetSystemMeasureObject(QF_MEASURE_LENGTH)->IsCustomized());
  // An override counts only where it is not the built-in default of the part's system.
  proxy->SetDefaultTypeOverride(GetTypeWithName(length, "MilliMeter").GetType());
  EXPECT_FALSE(proxy->IsCustomized());
  proxy->SetDefaultTypeOverride(GetTypeWithName(length, "Inch").GetType());
  EXPECT_TRUE(proxy->IsCustomized());
  proxy->SetDefaultTypeOverride(nullptr);
  AddType(proxy, "Furlong", "fur", 201168);
  EXPECT_TRUE(proxy->IsCustomized());
}

TEST_F(Measures, ProxiesAnswerAsTheirBuiltInMeasure) {
  Measure* builtIn = GetSystemMeasureObject(QF_MEASURE_LENGTH);
  Measure* proxy = builtIn->CopyObject(part);
  ASSERT_TRUE(proxy->IsOfClass(ProxySystemMeasureClassId));
  EXPECT_EQ(proxy->GetQfUnitMeasureType(), QF_MEASURE_LENGTH);
  EXPECT_EQ(proxy->GetNumberOfTypes(), 0);
  EXPECT_EQ(proxy->GetUnitRoot(), root);
  EXPECT_EQ(proxy->GetName(), builtIn->GetName());
  EXPECT_EQ(proxy->GetDescription(), builtIn->GetDescription());
  EXPECT_EQ(proxy->GetDimensions(), builtIn->GetDimensions());
  EXPECT_EQ(proxy->GetDimensionsKey(), builtIn->GetDimensionsKey());
  EXPECT_EQ(proxy->GetEnglishBaseType(), builtIn->GetEnglishBaseType());
  EXPECT_EQ(proxy->GetMicroScaleSystemDefaultType(), builtIn->GetMicroScaleSystemDefaultType());
  EXPECT_FALSE(proxy->IsUserDefined());
  EXPECT_TRUE(proxy->CopyObject(part)->IsOfClass(ProxySystemMeasureClassId));

  const UString catalogued = builtIn->GetLocalizedName();
  builtIn->SetLocalizedName("Longueur");
  EXPECT_EQ(proxy->GetLocalizedName(), "Longueur");
  EXPECT_STREQ(proxy->GetLocalizedNameChars(), "Longueur");
  builtIn->SetLocalizedName("");
  EXPECT_EQ(proxy->GetLocalizedName(), catalogued);
  EXPECT_STREQ(builtIn->GetLocalizedNameChars(), catalogued.c_str());

  EXPECT_THAT(test::RaisedMessage([&] { proxy->SetLocalizedName("Longueur"); }),
              HasSubstr("Attempt to set localized name on an invalid measure: Length"));
  EXPECT_EQ(test::RaisedCode([&] { proxy->SetLocalizedDescription("x"); }), kInvalidMeasureError);

  builtIn->CopyObject(SystemContext());
  EXPECT_THAT(TakeAssertions(), HasSubstr("context->GetUnitRoot() != Private::GetUnitRoot()"));
}

TEST_F(Measures, ProxiesReportAMeasureTypeOrTypeListThatIsDamaged) {
  PART_part* damaged = Host::CreatePart(METRIC_UNIT_SYSTEM);
  auto* stray = ProxySystemMeasureFactory::CreateProxySystemMeasure(
      damaged, static_cast<QF_UNIT_MEASURE_TYPE_e>(500));
  EXPECT_THAT(Findings(stray),
              ElementsAre(HasSubstr("has invalid measure type 500, it should be >= -1 and less "
                                    "than 122")));

  PART_part* gap = Host::CreatePart(METRIC_UNIT_SYSTEM);
  auto* proxy = ProxySystemMeasureFactory::CreateProxySystemMeasure(gap, QF_MEASURE_LENGTH);
  proxy->SetNumberOfTypes(1);
  EXPECT_THAT(
      Findings(proxy),
      ElementsAre(HasSubstr("with measure type 0 has a NULL Unit::Type object at index 0")));
}

TEST_F(Measures, ProxiesDropTheEmptyEntriesOfTheirTypeListAsTheyLoad) {
  Type* inch = GetTypeWithName(length, "Inch").GetType();
  Measure* proxy = length.GetMeasure();
  static_cast<ProxySystemMeasure*>(proxy)->SetNumberOfTypes(3);
  AddType(proxy, "Furlong", "fur", 201168);
  ASSERT_EQ(proxy->GetNumberOfTypes(), 4);

  PART_part* loaded = PART_load_image(PART_save_image(part));
  EXPECT_THAT(log.notes(), HasSubstr("[Length] has invalid Null reference at index 1 in "
                                     "unit_types array"));
  // The entry after a removed one moves into its place and is looked at there.
  const std::string notes = log.notes();
  EXPECT_EQ(notes.find("index 1", notes.find("index 1") + 1) == std::string::npos, false);
  EXPECT_EQ(notes.find("index 2"), std::string::npos);
  const MeasureRef loadedLength(loaded, QF_MEASURE_LENGTH);
  const Measure* repaired = loadedLength.GetMeasure();
  ASSERT_EQ(repaired->GetNumberOfTypes(), 2);
  EXPECT_EQ(repaired->GetType(0)->GetName(), inch->GetName());
  EXPECT_EQ(repaired->GetType(1)->GetName(), "Furlong");
  EXPECT_EQ(repaired->GetType(1)->GetMeasureRef().GetMyMeasure(), repaired);
}

TEST_F(Measures, CustomMeasuresWorkTheirKeyOutAgainAfterALoad) {
  CustomMeasure* snap = NewMeasure(part, "Snap");
  root->GetMeasuresTable()->AddMeasureObject(snap);
  EXPECT_EQ(snap->GetDimensionsKeyInternal(), DimensionsKey(kSnapDimensions));

  // Files of an older release name the table differently.
  std::string image = PART_save_image(part);
  const std::string current = "Zanth::Part::Unit::MeasuresTable";
  const std::string legacy = "UNIT_measures_table";
  const std::size_t at = image.find(current);
  ASSERT_NE(at, std::string::npos);
  // A text is stored after its length plus one.
  ASSERT_EQ(image[at - 1], static_cast<char>(current.size() + 1));
  image.replace(at - 1, current.size() + 1, static_cast<char>(legacy.size() + 1) + legacy);
  PART_seal_image(image);

  PART_part* loaded = PART_load_image(image);
  const MeasuresTable* table = loaded->GetUnitRoot()->GetMeasuresTable();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->IsOfClass(MeasuresTableClassId));
  ASSERT_EQ(table->GetMeasureObjects().size(), 1U);
  auto* copy = static_cast<CustomMeasure*>(table->GetMeasureObjects()[0]);
  EXPECT_EQ(copy->GetName(), "Snap");
  EXPECT_TRUE(copy->GetDimensionsKeyInternal().IsEmpty());
  EXPECT_EQ(copy->GetDimensionsKey(), DimensionsKey(kSnapDimensions));
  EXPECT_EQ(copy->GetDimensionsKeyInternal(), DimensionsKey(kSnapDimensions));
  EXPECT_THAT(Findings(copy), IsEmpty());
}

}  // namespace
}  // namespace Zanth::Part::Unit
