/*
 * Products of powers are tested at three levels: measures and types built by their factories,
 * lookups that find or make them, and quantities defined on top of them. Constituents and
 * exponents go in as parallel lists, and names, symbols, dimensions and conversion data are worked
 * out from them. A lookup repeated with the same definition must answer the same object, and a
 * refused one must leave the part consistent. The rational quantities of the system are made when
 * first asked for, so an undo can take them away again.
 */
#include "fixture.h"
#include "korv/l10n.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/rational_units.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;

class Rational : public UnitsTest {
 protected:
  // Uses EXPECT because an ASSERT needs a function that returns void; a missing name is reported
  // here and the invalid reference is passed on to the caller.
  TypeRef Of(QF_UNIT_MEASURE_TYPE_e measure, const char* name) {
    const TypeRef type = GetTypeWithName(MeasureRef(part, measure), name);
    EXPECT_TRUE(type.IsValid()) << name;
    return type;
  }
};

TEST_F(Rational, TypesNameTheirProductAndConvertAsIt) {
  const TypeRef mm = Of(QF_MEASURE_LENGTH, "MilliMeter");
  const TypeRef m = Of(QF_MEASURE_LENGTH, "Meter");
  const TypeRef second = Of(QF_MEASURE_TIME, "Second");
  const TypeRef slugLike = Of(QF_MEASURE_MASS, "PoundSecondsSquaredPerInch");
  // The exponents and types of a row belong together by position. Negative powers get "Per" in the
  // name and go below the slash in the symbol, where the sign is dropped: -7 reads
  // "Per_Second_^-7" but "1/sec^7". Powers without a word of their own are written with a caret. A
  // symbol that is itself a quotient is put in parentheses, as in "(lbf-sec^2/in)-mm". A factor is
  // the product of the powers of the constituents' factors, so m^2 has 1000 * 1000 = 1e6.
  const struct {
    std::vector<int> exponents;
    TypeRefVector types;
    const char *name, *symbol, *description;
    double factor;
  } cases[] = {
      {{1, -1}, {mm, second}, "MilliMeter_Per_Second", "mm/sec", "(millimeters) per seconds", 1},
      {{2}, {mm}, "MilliMeter_Squared", "mm^2", "(millimeters) Squared", 1},
      {{2}, {m}, "Meter_Squared", "m^2", "(meters) Squared", 1e6},
      {{-1}, {second}, "Per_Second", "1/sec", "per seconds", 1},
      {{4, -2, -3},
       {mm, second, second},
       "MilliMeter_Forth_Per_Second_Squared_Per_Second_Cubed",
       "mm^4/sec^2-sec^3",
       "(millimeters) Forth per seconds Squared per seconds Cubed",
       1},
      {{7}, {mm}, "MilliMeter_^7", "mm^7", "(millimeters) ^7", 1},
      {{-7}, {second}, "Per_Second_^-7", "1/sec^7", "per seconds ^-7", 1},
      {{1, 1},
       {slugLike, mm},
       "PoundSecondsSquaredPerInch_MilliMeter",
       "(lbf-sec^2/in)-mm",
       "(pound-force seconds squared per inch) (millimeters)",
       175.126835246476},
  };
  for (const auto& c : cases) {
    UString name, symbol, description;
    ConversionData data;
    // Fills the four output arguments from the lists alone; no type is created in the part for
    // these cases.
    RationalType::GeneratePropertiesFromConstituentData(c.exponents, c.types, name, symbol,
                                                        description, data);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(symbol, c.symbol);
    EXPECT_EQ(description, c.description);
    EXPECT_DOUBLE_EQ(data.GetFactor(), c.factor) << c.name;
    EXPECT_EQ(data.GetAddend(), 0);
  }
}

TEST_F(Rational, TypesTakeTheBadgesThatAllConstituentsShare) {
  RationalType* type = RationalTypeFactory::CreateRationalType(
      part, {1, -1}, {Of(QF_MEASURE_LENGTH, "Meter"), Of(QF_MEASURE_TIME, "Second")});
  EXPECT_TRUE(type->IsMetric());
  EXPECT_TRUE(type->IsSi());
  EXPECT_FALSE(type->IsEnglish());  // Meter is metric only
  ASSERT_EQ(type->GetNumberOfConstituents(), 2);
  EXPECT_EQ(type->GetExponentOfConstituent(1), -1);
  EXPECT_EQ(type->GetConstituent(0)->GetUnitRoot(), root);
  // With two constituents the indexes are 0 and 1, so 2 is already out of range, for reading as
  // for writing.
  EXPECT_EQ(test::RaisedCode([&] { type->GetConstituent(2); }), OM::kErrorIndexOutOfRange);
  EXPECT_EQ(test::RaisedCode([&] { type->SetExponentOfConstituent(5, 1); }),
            OM::kErrorIndexOutOfRange);

  // The localized texts are made when one is first asked for, so the flag is false before the
  // getters below and true after them.
  EXPECT_FALSE(type->IsLocalized());
  EXPECT_EQ(type->GetLocalizedSymbol(), "m/sec");
  EXPECT_EQ(type->GetLocalizedName(), "Meter_Per_Second");
  EXPECT_EQ(type->GetLocalizedDescription(), "(meters) per seconds");
  EXPECT_TRUE(type->IsLocalized());
}

TEST_F(Rational, RefuseAMixOfMetricAndEnglishTypesAndAddendsLeavingNothing) {
  const TypeRef mm = Of(QF_MEASURE_LENGTH, "MilliMeter");
  // The tags of this type and of the last one enclose whatever the refused attempts created. The
  // loop at the end looks up each tag between them and must find no rational type.
  const unsigned first = RationalTypeFactory::CreateRationalType(part, {2}, {mm})->GetTag();
  EXPECT_EQ(test::RaisedCode([&] {
              RationalTypeFactory::CreateRationalType(
                  part, {1, 1}, {Of(QF_MEASURE_LENGTH, "Inch"), Of(QF_MEASURE_MASS, "Kilogram")});
            }),
            kInvalidUnitTypeError);
  EXPECT_THAT(log.log(), HasSubstr("RationalType: Constituent: Inch is English"));
  // A product of powers has a factor but no place for an offset, so a type with an addend is
  // refused even alone and to the power of 1.
  EXPECT_EQ(test::RaisedCode([&] {
              RationalTypeFactory::CreateRationalType(part, {1},
                                                      {Of(QF_MEASURE_TEMPERATURE, "Celsius")});
            }),
            kInvalidUnitTypeError);
  const unsigned last = RationalTypeFactory::CreateRationalType(part, {3}, {mm})->GetTag();
  for (unsigned tag = first + 1; tag < last; ++tag) {
    EXPECT_EQ(OM::FromTag<RationalType>(tag), nullptr) << tag;
  }
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

class RationalMeasures : public UnitsTest {
 protected:
  // Creates the measure in the fixture's part directly through the factory, which makes a new one
  // rather than searching for one as the lookups do.
  RationalMeasure* Make(const MeasureRefVector& measures, const std::vector<int>& exponents) {
    return RationalMeasureFactory::CreateRationalMeasure(part, measures, exponents);
  }
  MeasureRef length_ = MeasureRef(QF_MEASURE_LENGTH);
  MeasureRef time_ = MeasureRef(QF_MEASURE_TIME);
};

TEST_F(RationalMeasures, FollowTheirConstituentsInNameDimensionsAndTypes) {
  RationalMeasure* measure = Make({length_, time_}, {2, -1});
  EXPECT_EQ(measure->GetName(), "Length Squared Per Time");
  // Length is the second argument and time the third, so length squared per time has 2 and -1
  // there.
  EXPECT_EQ(measure->GetDimensions(), Dimensions(0, 2, -1, 0, 0, 0, 0, 0, 0));
  std::vector<std::pair<std::string, double>> types;
  for (int i = 0; i < measure->GetNumberOfTypes(); ++i) {
    const Type* type = measure->GetType(i);
    types.emplace_back(type->GetSymbol().view(),
                       type->GetConversionData(METRIC_UNIT_SYSTEM).GetFactor());
  }
  // The order of the types is part of what is checked. Their factors against mm^2/sec are 25.4^2 =
  // 645.16 for inches, 0.001^2 / 0.001 = 0.001 for microns and milliseconds, and 1000^2 = 1e6 for
  // metres.
  EXPECT_THAT(types,
              testing::ElementsAre(testing::Pair("in^2/sec", testing::DoubleEq(645.16)),
                                   testing::Pair("mm^2/sec", 1.0),
                                   testing::Pair("micron^2/millisec", testing::DoubleEq(0.001)),
                                   testing::Pair("m^2/sec", 1e6)));
  EXPECT_EQ(measure->GetEnglishBaseType()->GetSymbol(), "in^2/sec");
  EXPECT_EQ(measure->GetSiBaseType()->GetSymbol(), "m^2/sec");
  // The same object fills both roles, so the comparison is of pointers and not of contents.
  EXPECT_EQ(measure->GetMetricSystemDefaultType(), measure->GetMetricBaseType());
  EXPECT_FALSE(measure->IsLocalized());
  EXPECT_EQ(measure->GetLocalizedName(), "Length Squared Per Time");
  EXPECT_TRUE(measure->IsLocalized());
  // Made once: a name set since stays until the measure is to be localized again.
  measure->SetLocalizedName("Spread Rate");
  EXPECT_EQ(measure->GetLocalizedName(), "Spread Rate");
  // Clearing the flag makes the next request work the name out anew, which replaces the one set
  // above.
  measure->SetLocalized(false);
  EXPECT_EQ(measure->GetLocalizedName(), "Length Squared Per Time");
  EXPECT_THAT(Findings(measure), testing::IsEmpty());
}

TEST_F(RationalMeasures, NameEachPowerAndPutNamesWithBlanksInParentheses) {
  // Words go up to the sixth power; from the seventh on a caret is used. A negative power keeps
  // its sign behind the caret although "Per" already leads, as in "Per Time^-8". The parentheses
  // around Mass Density keep its blank from reading as a product of two measures.
  const struct {
    MeasureRefVector measures;
    std::vector<int> exponents;
    const char* name;
  } cases[] = {
      {{time_}, {-6}, "Per Time Sixth"},
      {{time_}, {-5}, "Per Time Fifth"},
      {{length_}, {7}, "Length^7"},
      {{length_}, {9}, "Length^9"},
      {{time_}, {-8}, "Per Time^-8"},
      {{MeasureRef(QF_MEASURE_MASS_DENSITY), time_}, {1, -2}, "(Mass Density) Per Time Squared"},
  };
  for (const auto& c : cases) EXPECT_EQ(Make(c.measures, c.exponents)->GetName(), c.name);
}

TEST_F(RationalMeasures, LeaveNothingBehindWhenATypeIsRefused) {
  const int before = root->GetMeasureCount();
  // Temperature's default types have addends.
  EXPECT_EQ(test::RaisedCode([&] { Make({MeasureRef(QF_MEASURE_TEMPERATURE)}, {1}); }),
            kInvalidUnitTypeError);
  EXPECT_EQ(root->GetMeasureCount(), before + 1);  // the constituent's copy stays
  EXPECT_THAT(Findings(part), testing::IsEmpty());
}

TEST_F(RationalMeasures, CopyIntoAnotherPartWithTheirTypes) {
  // The copy has to bring its four types along and belong to the root of the other part, not to
  // that of its source.
  RationalMeasure* measure = Make({length_, time_}, {2, -1});
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  Measure* copy = measure->CopyObject(other);
  EXPECT_EQ(copy->GetName(), "Length Squared Per Time");
  EXPECT_EQ(copy->GetNumberOfTypes(), 4);
  EXPECT_EQ(copy->GetUnitRoot(), other->GetUnitRoot());
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

class RationalLookups : public UnitsTest {
 protected:
  MeasureRef length_ = MeasureRef(QF_MEASURE_LENGTH);
  MeasureRef frequency_ = MeasureRef(QF_MEASURE_FREQUENCY);
};

TEST_F(RationalLookups, AnswerOneMeasureAndOneTypePerDefinition) {
  const MeasureRef measure = GetRationalMeasure(part, {length_, frequency_}, {2, -1});
  ASSERT_TRUE(measure.IsValid());
  EXPECT_EQ(GetName(measure), "Length Squared Per Frequency");
  // Counted after the first lookup, so that a second lookup with the same definition shows up if
  // it adds a measure. The count of types below works in the same way.
  const int count = root->GetMeasureCount();
  EXPECT_EQ(GetRationalMeasure(part, {length_, frequency_}, {2, -1}).GetMyTag(),
            measure.GetMyTag());
  EXPECT_EQ(root->GetMeasureCount(), count);

  // The types are listed in the order of the measures above, since the exponents 2 and -1 are
  // matched by position. The type is then found within the measure made before, which is why that
  // measure's types are counted.
  const TypeRefVector types = {GetTypeWithName(length_, "MilliMeter"),
                               GetTypeWithName(frequency_, "hertz")};
  const TypeRef type = GetRationalType(part, types, {2, -1});
  ASSERT_TRUE(type.IsValid());
  EXPECT_EQ(GetSymbol(type), "mm^2/Hz");
  const int typeCount = measure.GetMeasure()->GetNumberOfTypes();
  EXPECT_EQ(GetRationalType(part, types, {2, -1}).GetTag(), type.GetTag());
  EXPECT_EQ(measure.GetMeasure()->GetNumberOfTypes(), typeCount);
}

TEST_F(RationalLookups, RefuseATypeOfEnglishAndMetricTypesAndLeaveThePartSound) {
  const TypeRefVector types = {GetTypeWithName(MeasureRef(part, QF_MEASURE_LENGTH), "Inch"),
                               GetTypeWithName(MeasureRef(part, QF_MEASURE_MASS), "Kilogram")};
  EXPECT_EQ(test::RaisedCode([&] { GetRationalType(part, types, {1, 1}); }), kInvalidUnitTypeError);
  // The measure is made before its type is refused, and it stays in the part. Only the type
  // Inch_Kilogram must be missing, and the checks on the part must have nothing to report.
  const MeasureRef measure = GetMeasure(part, "Length Mass");
  ASSERT_TRUE(measure.IsValid());
  EXPECT_FALSE(GetTypeWithName(measure, "Inch_Kilogram").IsValid());
  EXPECT_THAT(Findings(part), testing::IsEmpty());
}

TEST_F(RationalLookups, AnswerAMeasureOfTheProductsNameWhenItHasItsDimensions) {
  // The product is named "Per Area", and a measure with that name and the same dimensions exists
  // already. That one is answered, so nothing user-defined is made and the part's root stays
  // empty.
  const MeasureRef perArea = GetRationalMeasure(part, {MeasureRef(QF_MEASURE_AREA)}, {-1});
  EXPECT_EQ(GetName(perArea), "Per Area");
  EXPECT_FALSE(perArea.IsUserDefined());
  EXPECT_EQ(root->GetMeasureCount(), 0);
}

TEST_F(RationalLookups, MakeThemInTheSystemRootWithoutAContext) {
  // A null context makes the lookup work in the system root, where the measure is found again by a
  // repeated request and by its name.
  const MeasureRef measure = GetRationalMeasure(nullptr, {length_, frequency_}, {3, -1});
  EXPECT_EQ(measure.GetMyMeasure()->GetUnitRoot(), Unit::GetUnitRoot());
  EXPECT_EQ(GetRationalMeasure(nullptr, {length_, frequency_}, {3, -1}).GetMyTag(),
            measure.GetMyTag());
  EXPECT_TRUE(GetMeasure(kNoContext, "Length Cubed Per Frequency").IsValid());
}

TEST_F(RationalLookups, FixUpWorksTheDataOfTypesOfAnglesOutAgain) {
  const MeasureRef angle(QF_MEASURE_ANGLE), time(QF_MEASURE_TIME);
  auto* measure =
      OM::Cast<RationalMeasure>(GetRationalMeasure(part, {angle, time}, {1, -1}).GetMeasure());
  ASSERT_NE(measure, nullptr);
  auto* perSecond = OM::Cast<RationalType>(measure->GetMetricBaseType());
  // The correct data are kept for the comparison, then two things are spoiled: the data of the
  // metric base type, and the measure's choice of that base type.
  const ConversionData right = perSecond->GetConversionData(METRIC_UNIT_SYSTEM);
  perSecond->SetConversionData({3, 0});
  Type* other = measure->GetEnglishSystemDefaultType();
  measure->SetMetricBaseType(other);
  auto* withoutAngle =
      OM::Cast<RationalMeasure>(GetRationalMeasure(part, {length_, time}, {1, -2}).GetMeasure());
  // The same wrong data go into a measure without an angle, to show how far the repair reaches.
  withoutAngle->GetMetricBaseType()->SetConversionData({3, 0});

  // For the measure with an angle both the data and the metric base type are restored. The other
  // measure keeps its factor of 3, since only products that contain an angle are worked out again.
  FixUpConversionDataForRationalMeasures(part->GetTag());
  EXPECT_EQ(perSecond->GetConversionData(METRIC_UNIT_SYSTEM), right);
  EXPECT_EQ(measure->GetMetricBaseType(), perSecond);
  EXPECT_EQ(withoutAngle->GetMetricBaseType()->GetConversionData(METRIC_UNIT_SYSTEM),
            ConversionData(3, 0));
  // A tag of 0 gives no context to work on, which is reported and does nothing else here.
  FixUpConversionDataForRationalMeasures(0);
  EXPECT_EQ(TakeAssertions(), "Always condition false: context != nullptr\n");
}

TEST_F(RationalLookups, ReportDefinitionsThatDefineNothingAndAnswerNone) {
  // Each of these reports its own condition and answers an invalid reference. TakeAssertions also
  // empties what was collected, so every check sees just the reports of the call before it.
  EXPECT_FALSE(GetRationalMeasure(part, {}, {}).IsValid());
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("!measureRefs.empty()"));
  EXPECT_FALSE(GetRationalMeasure(part, {length_}, {1, 2}).IsValid());
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("exponents.size() == measureRefs.size()"));
  EXPECT_FALSE(GetRationalMeasure(part, {MeasureRef()}, {1}).IsValid());
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("measureRef.IsValid()"));
  EXPECT_FALSE(GetRationalType(part, {TypeRef()}, {1}).IsValid());
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("typeRef.IsValid()"));
  // Exponents have to lie strictly between -100 and 100: 99 and -99 pass without a report, while
  // 100 is reported.
  EXPECT_TRUE(GetRationalMeasure(part, {length_}, {99}).IsValid());
  EXPECT_TRUE(GetRationalMeasure(part, {length_}, {-99}).IsValid());
  EXPECT_EQ(TakeAssertions(), "");
  GetRationalMeasure(part, {length_}, {100});
  EXPECT_THAT(TakeAssertions(), testing::HasSubstr("exponent < 100 && exponent > -100"));
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

// The names stand in the order of the rows of the table: "Damage Increment" is at index 16 and the
// last one at 18, as the test of the rows expects.
constexpr const char* kRationalQuantities[] = {"PSD Displacement",
                                               "PSD Pressure",
                                               "PSD Power",
                                               "PSD Rotation",
                                               "PSD Velocity",
                                               "PSD Angular Velocity",
                                               "PSD Acceleration",
                                               "PSD Angular Acceleration",
                                               "PSD Force",
                                               "PSD Moment",
                                               "PSD Stress",
                                               "PSD Strain",
                                               "Acoustic Intensity",
                                               "ERP Density",
                                               "ERP Coefficient",
                                               "Energy Release Rate",
                                               "Damage Increment",
                                               "MATV",
                                               "AcousticQuadrupoleSourceStrength"};

class RationalQuantities : public UnitsTest {};

TEST_F(RationalQuantities, AreMadeOnFirstRequestAndAgainAfterAnUndo) {
  // Called before the mark is set, so that the system's own quantities are there already and the
  // undo takes away only the rational ones made after it.
  Private::GetSystemQuantityRefs();
  const int mark = UNDO_set_mark();
  // The second round starts from the undone state. It fails if a handle from the first round is
  // kept and answered instead of the quantity being made again.
  for (int round = 0; round < 2; ++round) {
    for (const char* name : kRationalQuantities) {
      const QuantityRef quantity = GetQuantity(part, name);
      ASSERT_TRUE(quantity.IsValid()) << name;
      EXPECT_EQ(GetName(quantity), name);
    }
    // All rational quantities have been asked for by now, so the list holds them on top of the
    // system's own.
    EXPECT_EQ(std::ssize(Private::GetSystemQuantityRefs()),
              kSystemQuantityCount + Private::kRationalQuantityCount);
    const QuantityRef psd = GetQuantityWithName(kNoContext, "PSD Displacement");
    EXPECT_EQ(GetName(psd.GetRootMeasure()), "Length Squared Per Frequency");
    EXPECT_EQ(GetAbbreviation(GetQuantity(kNoContext, "PSD Strain")), "PSDF");
    // Asking by the general lookup and by name must lead to one object, not to two of the same
    // name.
    EXPECT_EQ(GetQuantity(kNoContext, "PSD Displacement").GetMyQuantity(), psd.GetMyQuantity());
    UNDO_to_mark(mark);
    EXPECT_EQ(std::ssize(Private::GetSystemQuantityRefs()), kSystemQuantityCount);
  }
  UNDO_drop_mark(mark);
}

TEST_F(RationalQuantities, MatchTheirNamesExactlyAndTheirLocalizedNamesToo) {
  // Case counts, so "psd stress" does not match "PSD Stress". A localized name is accepted by
  // GetRationalQuantity only; GetRationalQuantityWithName looks at the plain names.
  EXPECT_FALSE(Private::GetRationalQuantityWithName("psd stress").IsValid());
  EXPECT_EQ(GetName(Private::GetRationalQuantity("Equivalent Radiated Power Coefficient")),
            "ERP Coefficient");
  EXPECT_FALSE(
      Private::GetRationalQuantityWithName("Equivalent Radiated Power Coefficient").IsValid());
  // Valid rows run from 0 to the count less one, and an index on either side of them answers null.
  EXPECT_EQ(Private::GetRationalQuantityData(Private::kRationalQuantityCount), nullptr);
  EXPECT_EQ(Private::GetRationalQuantityData(-1), nullptr);
  const QuantityRef intensity = Private::GetRationalQuantity("Acoustic Intensity");
  const QuantityRef density = Private::GetRationalQuantity("ERP Density");
  // Two quantities may share one root measure, so a quantity can't be told by its measure.
  EXPECT_NE(intensity.GetMyQuantity(), density.GetMyQuantity());
  EXPECT_EQ(intensity.GetRootMeasure(), density.GetRootMeasure());
}

TEST_F(RationalQuantities, RowsAreReadableByCallers) {
  // The row's number is also its quantity type. Its single constituent, time to the power of -1,
  // makes this a quantity per time.
  const Private::RationalQuantityData* row = Private::GetRationalQuantityData(16);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetQuantityType(), 16);
  EXPECT_STREQ(row->m_name, "Damage Increment");
  EXPECT_STREQ(row->m_abbreviation, "DMI");
  EXPECT_STREQ(row->m_description, "Damage Increment");
  EXPECT_EQ(row->m_dbFormat, NO_DB_FORMAT);
  ASSERT_EQ(row->m_constituents.size(), 1u);
  EXPECT_STREQ(row->m_constituents[0].first, "Time");
  EXPECT_EQ(row->m_constituents[0].second, -1);
  EXPECT_STREQ(Private::GetRationalQuantityData(18)->m_localizedDescription,
               "Strength of an acoustic quadrupole source");
}

TEST_F(RationalQuantities, AskForTranslationsUnderTheirKeysAndFallBackOnTheirDefaults) {
  namespace L10N = ::Zanth::System::L10N;
  const L10N::LibraryRegistrant library("libqelutils");
  // Not every key follows from the quantity's name. The description of PSD Velocity is asked for
  // under the key ending in PSDAngular, and the name of Damage Increment under the one ending in
  // DamageDerivative. The entries with the text "under the rule's key" are decoys at the regular
  // keys; if such a text turns up, the key was derived from the name.
  L10N::InstallCatalogue("libqelutils",
                         {{"RationalQuantityPSDDisplacement", "a", "Rational Quantities Manager"},
                          {"RationalQuantityDescriptionPSDDisplacement", "d"},
                          {"RationalQuantityDescriptionPSDAngular", "b"},
                          {"RationalQuantityDescriptionPSDVelocity", "under the rule's key"},
                          {"RationalQuantityDamageDerivative", "c"},
                          {"RationalQuantityDamageIncrement", "under the rule's key"}});
  // PSD Acceleration has no entry in the catalogue, so both of its texts are the defaults. PSD
  // Velocity mixes the two cases: its name is the default and its description is "b" from the
  // catalogue.
  const struct {
    const char *name, *localizedName, *localizedDescription;
  } cases[] = {
      {"PSD Displacement", "a", "d"},
      {"PSD Velocity", "PSD Velocity", "b"},
      {"PSD Acceleration", "PSD Acceleration", "Power Spectral Density Acceleration"},
      {"Damage Increment", "c", "Damage Increment"},
      {"AcousticQuadrupoleSourceStrength", "Acoustic Quadrupole Source Strength",
       "Strength of an acoustic quadrupole source"},
  };
  for (const auto& c : cases) {
    const QuantityRef quantity = Private::GetRationalQuantityWithName(c.name);
    ASSERT_TRUE(quantity.IsValid()) << c.name;
    EXPECT_EQ(GetLocalizedName(quantity), c.localizedName) << c.name;
    EXPECT_EQ(GetLocalizedDescription(quantity), c.localizedDescription) << c.name;
  }
}

TEST_F(RationalQuantities, ByConstituentsAreMadeOnceAndNeverRedefined) {
  const MeasureRefVector measures = {MeasureRef(QF_MEASURE_LENGTH), MeasureRef(QF_MEASURE_TIME)};
  // The first request with a new name defines the quantity. Later ones are compared with that
  // definition: the same measures and exponents answer the same object even with an empty
  // abbreviation, while other exponents under the name answer an invalid reference. An empty name
  // defines nothing.
  const QuantityRef reach = GetQuantity(part, measures, {2, -1}, "Spread", "", "", "", "spr");
  ASSERT_TRUE(reach.IsValid());
  EXPECT_EQ(GetName(reach.GetRootMeasure()), "Length Squared Per Time");
  EXPECT_EQ(GetQuantity(part, measures, {2, -1}, "Spread", "", "", "", "").GetMyQuantity(),
            reach.GetMyQuantity());
  EXPECT_FALSE(GetQuantity(part, measures, {1, -1}, "Spread", "", "", "", "").IsValid());
  EXPECT_FALSE(GetQuantity(part, measures, {1, -1}, "", "", "", "", "").IsValid());

  // Without a context it goes into the system root.
  const QuantityRef global =
      GetQuantity(kNoContext, {MeasureRef(QF_MEASURE_AREA)}, {-1}, "Sparseness", "", "", "", "");
  ASSERT_TRUE(global.IsValid());
  EXPECT_EQ(GetName(global.GetRootMeasure()), "Per Area");
  // Asked for once more, the quantity in the system root is found and not refused as a duplicate.
  EXPECT_TRUE(
      GetQuantity(kNoContext, {MeasureRef(QF_MEASURE_AREA)}, {-1}, "Sparseness", "", "", "", "")
          .IsValid());
}

TEST_F(RationalQuantities, TheShortFormsByConstituentsLeaveTheLocalizedTextsEmpty) {
  const MeasureRefVector measures = {MeasureRef(QF_MEASURE_MASS), MeasureRef(QF_MEASURE_TIME)};
  // This form takes no localized texts, and they stay empty instead of being filled from the plain
  // name and description.
  const QuantityRef flow = GetQuantity(part, measures, {1, -1}, "Feed", "Mass per time", "fd");
  ASSERT_TRUE(flow.IsValid());
  EXPECT_EQ(GetDescription(flow), "Mass per time");
  EXPECT_EQ(GetAbbreviation(flow), "fd");
  EXPECT_EQ(GetLocalizedName(flow), "");
  EXPECT_EQ(GetLocalizedDescription(flow), "");
  // The context may be given as a tag, and it leads to the same quantity. Its texts are not
  // compared, so empty ones still match; a different exponent does not.
  EXPECT_EQ(GetQuantity(part->GetTag(), measures, {1, -1}, "Feed", "", "").GetMyQuantity(),
            flow.GetMyQuantity());
  EXPECT_FALSE(GetQuantity(part->GetTag(), measures, {2, -1}, "Feed", "", "").IsValid());
}

}  // namespace
}  // namespace Zanth::Part::Unit
