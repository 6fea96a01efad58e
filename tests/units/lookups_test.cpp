#include <algorithm>
#include <functional>
#include <string>

#include "fixture.h"
#include "kog/test_print.h"
#include "korv/debug.h"
#include "korv/units_code.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/equivalence.h"

namespace Zanth::Part::Unit {
namespace {

class Lookups : public UnitsTest {};

TEST(Texts, DropHashesAndOuterBlanksAndMarkEachInnerOne) {
  const struct {
    const char* text;
    const char* noBlanks;
    const char* noBlanksUpper;
  } cases[] = {
      {" mass  flow ", "mass__flow", "MASS__FLOW"},
      {"per # square", "per__square", "PER__SQUARE"},
      {" # ## ", "", ""},
      {"a\tb", "a\tb", "A\tB"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ConvertToNoBlanks(each.text), each.noBlanks) << each.text;
    EXPECT_EQ(ConvertToNoBlanksUpper(each.text), each.noBlanksUpper) << each.text;
  }
  EXPECT_EQ(GetSystemName(SI_UNIT_SYSTEM), "SI Metric System");
  EXPECT_EQ(GetSystemName(MICRO_SCALE_UNIT_SYSTEM), "Micro Scale Metric System");
  EXPECT_EQ(GetSystemName(INVALID_UNIT_SYSTEM), "Invalid System");
}

TEST_F(Lookups, AnswerTheUnitlessTextsAndRefuseTagsOfTheWrongClass) {
  const MeasureRef unitless(QF_MEASURE_UNITLESS);
  EXPECT_EQ(GetName(unitless), "Unitless");
  EXPECT_EQ(GetNameNoBlanksUpper(unitless), "UNITLESS");
  EXPECT_EQ(GetLocalizedDescription(unitless), GetUnitlessMeasureDescription());

  const unsigned measureTag = OM_ask_object_tag(MeasureRef(QF_MEASURE_LENGTH).GetMeasure());
  EXPECT_EQ(GetSymbol(0U), "");
  EXPECT_EQ(test::RaisedMessage([&] { GetSymbol(measureTag); }),
            "Attempt to get unit symbol of object of wrong class.");
  EXPECT_EQ(test::RaisedCode([&] { GetSymbol(measureTag); }), OM::kErrorWrongClass);
  EXPECT_EQ(GetDimensions(0U), Dimensions());
  EXPECT_EQ(GetDimensions(measureTag), kLengthDimensions);
  EXPECT_EQ(test::RaisedMessage([&] { GetDimensionExponent(0U, LENGTH_DIMENSION); }),
            "Attempt to get unit or measure dimension exponent of object of wrong class.");
  EXPECT_EQ(test::RaisedMessage([&] { GetDimensions(part->GetTag()); }),
            "Attempt to get unit or measure dimensions of object of wrong class.");
  EXPECT_EQ(test::RaisedCode([&] { GetId(TypeRef()); }), kInvalidUnitTypeError);
}

TEST_F(Lookups, FindMeasuresInAnyCaseAndTypesOfAMeasureByTheirOwnTexts) {
  EXPECT_EQ(GetName(GetMeasure(part, "lEnGtH")), "Length");
  EXPECT_EQ(GetMeasure(part, "").GetQfUnitMeasureType(), QF_MEASURE_UNITLESS);
  EXPECT_FALSE(GetMeasureWithName(part, "").IsValid());
  EXPECT_FALSE(GetMeasure(part, DimensionsKey()).IsValid());

  // Exact texts come first: an upper-cased symbol of an earlier type does not win.
  const struct {
    QF_UNIT_MEASURE_TYPE_e measure;
    const char* text;
    const char* type;
  } cases[] = {
      {QF_MEASURE_MASS, "mg", "MilliGram"},
      {QF_MEASURE_FORCE, "MN", "MegaNewton"},
      {QF_MEASURE_LENGTH, "MILLIMETER", "MilliMeter"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(GetName(GetType(MeasureRef(part, each.measure), each.text)), each.type) << each.text;
  }
  EXPECT_FALSE(GetTypeWithSymbol(part, "MM").IsValid());
  EXPECT_EQ(GetName(GetTypeWithSymbolNoBlanksUpper(part, "Mm")), "MilliMeter");

  EXPECT_EQ(GetName(GetTypeWithId(length, 1)),
            GetName(MeasureRef(QF_MEASURE_LENGTH).GetMeasure()->GetType(0)));
  EXPECT_EQ(test::RaisedCode([&] { GetTypeWithId(length, 0); }), OM::kErrorIndexOutOfRange);
  EXPECT_EQ(test::RaisedCode([&] { GetTypeWithId(MeasureRef(), 1); }), kInvalidMeasureError);
}

// Each lookup writes one trace line, on a hit with the name found, under its module's token.
TEST_F(Lookups, TraceEachLookupWithItsOwnWording) {
  RDEBUG_set_flag("Part_Unit_GetMeasure", 1);
  RDEBUG_set_flag("Part_Unit_GetQuantity", 1);
  RDEBUG_set_flag("Part_Unit_GetType", 1);
  const std::string key = std::to_string(GetDimensionsKey(length).ToInt());
  const std::string noKey = std::to_string(DimensionsKey(kSnapDimensions).ToInt());
  const struct {
    std::function<void()> lookup;
    std::string trace;
  } cases[] = {
      {[&] { GetMeasure(part, "lEnGtH"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with name or localized/mangled name: lEnGtH. "
       "Found one with name Length.\n"},
      {[&] { GetMeasure(part, "Nought"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with name or localized/mangled name: Nought. "
       "Found none.\n"},
      {[&] { GetMeasureWithName(part->GetTag(), "Length"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with name: Length. Found one with name Length.\n"},
      {[&] { GetMeasureWithName(part, "Nought"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with name: Nought. Found none.\n"},
      {[&] { GetMeasureWithLocalizedName(part, "Length"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with localized name: Length. Found one with "
       "name Length.\n"},
      {[&] { GetMeasureWithLocalizedName(part, "Nought"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with localized name: Nought. Found none.\n"},
      {[&] { GetMeasureWithNameNoBlanks(part, "length"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (blanks replaced with "
       "underscores): length. Found one with name Length.\n"},
      {[&] { GetMeasureWithNameNoBlanks(part, "Nought"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (blanks replaced with "
       "underscores): Nought. Found none.\n"},
      {[&] { GetMeasureWithNameNoBlanksUpper(part, "LENGTH"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (uppercase and blanks "
       "replaced with underscores): LENGTH. Found one with name Length.\n"},
      {[&] { GetMeasureWithNameNoBlanksUpper(part, "NOUGHT"); },
       "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (uppercase and blanks "
       "replaced with underscores): NOUGHT. Found none.\n"},
      {[&] { GetMeasure(part, GetDimensionsKey(length)); },
       "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: " + key +
           ". Found one with name Length.\n"},
      {[&] { GetMeasure(part, DimensionsKey(kSnapDimensions)); },
       "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: " + noKey + ". Found none.\n"},
      {[&] { GetMeasure(part, DimensionsKey()); },
       "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: 0. Not a valid key.\n"},

      {[&] { GetQuantity(part, "Displacement X"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with name or localized name: Displacement X. "
       "Found one with name Displacement X.\n"},
      {[&] { GetQuantity(part, "Nought"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with name or localized name: Nought. Found "
       "none.\n"},
      {[&] { GetQuantityWithName(part, "Displacement X"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with name: Displacement X. Found one with "
       "name Displacement X.\n"},
      {[&] { GetQuantityWithName(part, "Nought"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with name: Nought. Found none.\n"},
      {[&] { GetQuantityWithLocalizedName(part, "Displacement X"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with localized name: Displacement X. Found "
       "one with name Displacement X.\n"},
      {[&] { GetQuantityWithLocalizedName(part, "Nought"); },
       "Part_Unit_GetQuantity: Getting QuantityRef with localized name: Nought. Found none.\n"},

      {[&] { GetType(length, "mm"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with name or symbol (may be "
       "localized) mm. Found one with name MilliMeter.\n"},
      {[&] { GetType(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with name or symbol (may be "
       "localized) zz. Found none.\n"},
      {[&] { GetType(part, "mm"); },
       "Part_Unit_GetType: Getting TypeRef with name or symbol (may be localized) mm. Found one "
       "with name MilliMeter.\n"},
      {[&] { GetType(part->GetTag(), "zz"); },
       "Part_Unit_GetType: Getting TypeRef with name or symbol (may be localized) zz. Found "
       "none.\n"},
      {[&] { GetTypeWithName(length, "MilliMeter"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with name MilliMeter. Found one "
       "with name MilliMeter.\n"},
      {[&] { GetTypeWithName(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with name zz. Found none.\n"},
      {[&] { GetTypeWithName(part, "MilliMeter"); },
       "Part_Unit_GetType: Getting TypeRef with name MilliMeter. Found one with name "
       "MilliMeter.\n"},
      {[&] { GetTypeWithName(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef name zz. Found none.\n"},
      {[&] { GetTypeWithLocalizedName(length, "MilliMeter"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with localized name MilliMeter. "
       "Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithLocalizedName(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with name zz. Found none.\n"},
      {[&] { GetTypeWithLocalizedName(part, "MilliMeter"); },
       "Part_Unit_GetType: Getting TypeRef with localized name MilliMeter. Found one with name "
       "MilliMeter.\n"},
      {[&] { GetTypeWithLocalizedName(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef with localized name zz. Found none.\n"},
      {[&] { GetTypeWithSymbol(length, "mm"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with symbol mm. Found one with name "
       "MilliMeter.\n"},
      {[&] { GetTypeWithSymbol(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with symbol zz. Found none.\n"},
      {[&] { GetTypeWithSymbol(part, "mm"); },
       "Part_Unit_GetType: Getting TypeRef with symbol mm. Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithSymbol(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef with symbol zz. Found none.\n"},
      {[&] { GetTypeWithLocalizedSymbol(length, "mm"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with localized symbol mm. Found one "
       "with name MilliMeter.\n"},
      {[&] { GetTypeWithLocalizedSymbol(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with symbol zz. Found none.\n"},
      {[&] { GetTypeWithLocalizedSymbol(part, "mm"); },
       "Part_Unit_GetType: Getting TypeRef with localized symbol mm. Found one with name "
       "MilliMeter.\n"},
      {[&] { GetTypeWithLocalizedSymbol(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef with localized symbol zz. Found none.\n"},
      {[&] { GetTypeWithNameNoBlanksUpper(length, "millimeter"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with mangled (uppercase, blanks "
       "replaced with underscores) namemillimeter. Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithNameNoBlanksUpper(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with mangled (uppercase, blanks "
       "replaced with underscores) namezz. Found none.\n"},
      {[&] { GetTypeWithNameNoBlanksUpper(part, "millimeter"); },
       "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
       "underscores) name millimeter. Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithNameNoBlanksUpper(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
       "underscores) name zz. Found none.\n"},
      {[&] { GetTypeWithSymbolNoBlanksUpper(length, "MM"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with mangled (uppercase, blanks "
       "replaced with underscores) symbolMM. Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithSymbolNoBlanksUpper(length, "zz"); },
       "Part_Unit_GetType: Getting TypeRef in measure Length with mangled (uppercase, blanks "
       "replaced with underscores) symbolzz. Found none.\n"},
      {[&] { GetTypeWithSymbolNoBlanksUpper(part, "MM"); },
       "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
       "underscores) symbol MM. Found one with name MilliMeter.\n"},
      {[&] { GetTypeWithSymbolNoBlanksUpper(part, "zz"); },
       "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
       "underscores) symbol zz. Found none.\n"},
      {[&] { GetTypeWithId(length, 1); },
       "Part_Unit_GetType: Getting TypeRef with ID 1 in measure Length. Found one with name " +
           std::string(GetName(MeasureRef(QF_MEASURE_LENGTH).GetMeasure()->GetType(0))) + ".\n"},
  };
  for (const auto& each : cases) {
    log.Clear();
    each.lookup();
    EXPECT_EQ(log.log(), each.trace);
  }
}

TEST_F(Lookups, ChooseBaseAndDefaultTypesBySystem) {
  EXPECT_EQ(PartUnitsToUnitSystem(PART_units(2)), INVALID_UNIT_SYSTEM);
  EXPECT_EQ(UnitSystemToPartUnits(INVALID_UNIT_SYSTEM), PART_units(2));
  EXPECT_EQ(PartUnitsToUnitSystem(PART_units(3)), SI_UNIT_SYSTEM);
  EXPECT_EQ(test::RaisedMessage([&] { GetBaseType(System(7), length); }),
            "For this operation, the unit system must be either Metric or English");
  EXPECT_EQ(GetName(GetBaseType(SI_UNIT_SYSTEM, MeasureRef(part, QF_MEASURE_TEMPERATURE))),
            "Kelvin");
  EXPECT_EQ(GetSystemDefaultType(SI_UNIT_SYSTEM, length), GetBaseType(SI_UNIT_SYSTEM, length));
  EXPECT_EQ(test::RaisedMessage([] { GetDefaultType(MeasureRef(QF_MEASURE_LENGTH)); }),
            "Attempt to get a default Type from a Measure in global context (no assigned unit "
            "system)");

  const struct {
    std::function<void()> use;
    const char* refusal;
  } noContext[] = {
      {[] { GetBaseSystem(0U); }, "Attempt to use invalid context to determine a base unit system"},
      {[] { GetDefaultSystem(kNoContext); },
       "Attempt to use invalid context to determine a default unit system"},
      {[] { GetInfoUnits(0U); },
       "Attempt to use invalid context to determine the info unit system"},
      {[] { SetDefaultSystem(0U, ENGLISH_UNIT_SYSTEM); },
       "Attempt to use invalid context to set the default unit system"},
      {[] { SetInfoUnits(0U, InfoUnits(3)); },
       "Attempt to use invalid context to set the info unit system"},
  };
  for (const auto& each : noContext) {
    const auto raised = test::Raised(each.use);
    ASSERT_TRUE(raised.has_value()) << each.refusal;
    EXPECT_EQ(raised->GetCode(), kInvalidUnitContextError);
    EXPECT_STREQ(raised->what(), each.refusal);
  }
}

TEST_F(Lookups, ChooseInformationTypesWithTheOverrideOnlyWhereAsked) {
  const TypeRef feet = GetTypeWithName(length, "Feet");
  const TypeRef inch = GetTypeWithName(length, "Inch");
  SetDefaultTypeOverride(length, feet);
  SetInfoTypeOverride(length, inch);
  // Unset information units give the default type without its override.
  SetInfoUnits(part->GetTag(), InfoUnits(1000));
  EXPECT_EQ(GetName(GetInfoType(length)), "Inch");
  EXPECT_EQ(GetName(GetSystemInfoType(length)), "MilliMeter");
  SetInfoUnits(part->GetTag(), InfoUnits(1));
  EXPECT_EQ(GetName(GetSystemInfoType(length)), "Feet");
  EXPECT_EQ(GetName(GetSystemInfoType(MeasureRef(part, QF_MEASURE_TEMPERATURE))), "Celsius");
  SetInfoUnits(part->GetTag(), InfoUnits(2));
  EXPECT_EQ(GetName(GetInfoType(MeasureRef(part, QF_MEASURE_MASS))), "Gram");
  SetInfoUnits(part->GetTag(), InfoUnits(4));
  EXPECT_EQ(GetName(GetSystemInfoType(length)), "Meter");
  EXPECT_EQ(test::RaisedCode(
                [&] { SetDefaultTypeOverride(MeasureRef(part, QF_MEASURE_UNITLESS), feet); }),
            kInvalidMeasureError);
  SetDefaultTypeOverride(length, TypeRef());
  EXPECT_EQ(GetName(GetDefaultType(length)), "MilliMeter");
  EXPECT_FALSE(IsEquivalent(GetTypeWithName(MeasureRef(part, QF_MEASURE_TEMPERATURE), "Celsius"),
                            GetTypeWithName(MeasureRef(part, QF_MEASURE_TEMPERATURE), "Kelvin")));
  EXPECT_TRUE(IsEquivalent(TypeRef(), TypeRef()));
  EXPECT_EQ(MeasureToUNITS(MeasureRef(QF_MEASURE_UNITLESS)), UNITS_unitless);
}

TEST_F(Lookups, RefuseAnOverrideWithATypeOfAnotherMeasureAndKeepTheOldOne) {
  const TypeRef inch = GetTypeWithName(length, "Inch");
  const TypeRef kilogram = GetTypeWithName(MeasureRef(part, QF_MEASURE_MASS), "Kilogram");
  SetDefaultTypeOverride(length, inch);
  SetInfoTypeOverride(length, inch);
  EXPECT_EQ(test::RaisedCode([&] { SetDefaultTypeOverride(length, kilogram); }),
            kInvalidUnitTypeError);
  EXPECT_EQ(test::RaisedCode([&] { SetInfoTypeOverride(length, kilogram); }),
            kInvalidUnitTypeError);
  EXPECT_EQ(GetName(GetDefaultType(length)), "Inch");
  EXPECT_EQ(GetName(GetInfoType(length)), "Inch");
  // The same measure seen from another part is no other measure.
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  SetDefaultTypeOverride(length, GetTypeWithName(MeasureRef(other, QF_MEASURE_LENGTH), "Feet"));
  EXPECT_EQ(GetName(GetDefaultType(length)), "Feet");
}

TEST_F(Lookups, GiveAPartAQuantitiesTableWhenAskedForAnOverride) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  QuantityRefVector all;
  GetQuantities(kNoContext, &all);
  ASSERT_GT(all.size(), 10U);
  // A built-in quantity of its own, not one that stands for a measure.
  const auto builtIn = std::ranges::find_if(all, [](const QuantityRef& each) {
    return !each.IsRepresentingMeasureObject() && !each.IsRepresentingUnitlessMeasure();
  });
  ASSERT_NE(builtIn, all.end());
  QuantityRef seen = *builtIn;
  seen.SetContext(other);
  EXPECT_EQ(other->GetUnitRoot()->GetQuantitiesTable(false), nullptr);
  EXPECT_FALSE(GetDefaultTypeOverride(seen).IsValid());
  EXPECT_NE(other->GetUnitRoot()->GetQuantitiesTable(false), nullptr);
}

TEST_F(Lookups, FindTypesByTheDataOfTheContextsBaseSystem) {
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  const MeasureRef englishLength(english, QF_MEASURE_LENGTH);
  const auto found = GetTypeWithConversionData(englishLength, ConversionData(12, 0));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(GetName(found[0]), "Feet");
  const auto metric = GetTypeWithMetricConversionData(englishLength, ConversionData(25.4, 0));
  ASSERT_FALSE(metric.empty());
  EXPECT_EQ(GetName(metric[0]), "Inch");
  // Without a context the data are the metric ones.
  const auto noContext =
      GetTypeWithConversionData(MeasureRef(QF_MEASURE_LENGTH), ConversionData(25.4, 0));
  ASSERT_FALSE(noContext.empty());
  EXPECT_EQ(GetName(noContext[0]), "Inch");
}

TEST_F(Lookups, PrintATypeForTheJournalWithDegreesAsTheBaseOfAngles) {
  const auto printed = [](unsigned tag) {
    KOG::TakeTestRecords();
    KOG_test_print_call_custom_print_fn(&tag, "unit", "VyrnOpen.Unit");
    std::vector<std::string> values;
    for (const auto& record : KOG::TakeTestRecords()) {
      if (record.kind == "string" || record.kind == "logical") values.push_back(record.value);
    }
    return values;
  };
  const MeasureRef angle(part, QF_MEASURE_ANGLE);
  const auto degrees = printed(GetTypeWithName(angle, "Degrees").GetTag());
  ASSERT_EQ(degrees.size(), 7U);
  EXPECT_EQ(degrees[3], "Degrees");
  EXPECT_EQ(degrees[4], "Angle");
  EXPECT_EQ(degrees[6], printed(GetTypeWithName(length, "MilliMeter").GetTag())[6]);
  EXPECT_NE(degrees[6], printed(GetBaseType(angle).GetTag())[6]);
  EXPECT_EQ(printed(GetTypeWithName(length, "Inch").GetTag())[5],
            printed(GetTypeWithName(length, "Feet").GetTag())[5]);
  EXPECT_NE(printed(GetTypeWithName(length, "Inch").GetTag())[5],
            printed(GetDefaultType(length).GetTag())[5]);
}

TEST_F(Lookups, DecodeTheTableCodesOnly) {
  EXPECT_STREQ(ERROR_decode(kInvalidSystemMeasureError),
               "The given unit measure or measureRef is is not a hard-wired measure and does not "
               "have a QF Measure type.");
  EXPECT_EQ(ERROR_decode(kInvalidQuantityError), nullptr);
}

}  // namespace
}  // namespace Zanth::Part::Unit
