/*
 * The UNIT_ functions are exercised here with tags where the rest of the library takes references,
 * along with the searches for equivalent, degree and kernel types. A tag of 0 stands for no type,
 * and a context of 0 for none given. The context matters where a base type is involved, since it
 * picks the part whose base type counts. Several tests repeat a call on purpose, because the
 * second answer must be as current, and as fully reported, as the first.
 */
#include "qelutils/units/procedural.h"
#include "fixture.h"
#include "korv/debug.h"
#include "korv/units_code.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/module.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;

class Procedural : public UnitsTest {
 protected:
  // Looks the name up in the fixture's length measure and answers 0 when no type there has it.
  unsigned Named(const char* name) { return UNIT_get_unit_type_by_name(0, length, name); }
};

TEST_F(Procedural, ConvertsByTagInTheRootOfTheTypeOrTheGivenContext) {
  const unsigned inch = Named("Inch");
  const unsigned feet = Named("Feet");
  ASSERT_NE(inch, 0U);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(inch, Named("MilliMeter"), 2), 50.8);
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  EXPECT_DOUBLE_EQ(UNIT_convert_value_to_base_unit_type(feet, 1), 304.8);
  // One foot is 304.8 in the metric root of the type itself, but 12 in the English part, whose
  // base type is the inch. Leaving the context out therefore isn't the same as naming a part.
  EXPECT_DOUBLE_EQ(UNIT_convert_value_to_base_unit_type(feet, 1, english->GetTag()), 12);
  EXPECT_DOUBLE_EQ(UNIT_convert_value_from_base_unit_type(feet, 12, english->GetTag()), 1);
  EXPECT_DOUBLE_EQ(UNIT_convert_value_from_base_unit_type(feet, 304.8), 1);
  for (const unsigned context : {0U, english->GetTag()}) {
    // Without a type there is nothing to convert by, so the value comes back as it went in, with
    // or without a context.
    EXPECT_EQ(UNIT_convert_value_to_base_unit_type(0, 5, context), 5);
    EXPECT_EQ(UNIT_convert_value_from_base_unit_type(0, 5, context), 5);
  }
  EXPECT_EQ(UNIT_convert_value_to_base_unit_type(0, 5), 5);
  EXPECT_EQ(UNIT_convert_value(0, inch, 5), 5);
  EXPECT_EQ(UNIT_convert_value(inch, 0, 5), 5);
}

// A conversion repeated by tag must see every change that was made between the two calls.
TEST_F(Procedural, RepeatedConversionsByTagSeeChangesAndUndo) {
  Measure* lengthObject = length.GetMeasure();
  const unsigned millimetre = Named("MilliMeter");
  CustomType* doubled = AddType(lengthObject, "Doubled", "dbl", 2);
  const unsigned tag = doubled->GetTag();
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 6);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 6);
  // The unset value is a marker and not a measurement, so it must come through without being
  // doubled.
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, kUnsetValue), kUnsetValue);

  const int mark = UNDO_set_mark();
  // The tag is unchanged but its data are new: 3 * 5 + 1 = 16, and back (16 - 1) / 5 = 3. An
  // answer kept from the calls before would still be 6.
  doubled->SetConversionData({5, 1});
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 16);
  EXPECT_EQ(UNIT_convert_value(millimetre, tag, 16), 3);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 16);
  // Going back to the mark does not drop it, so the steps below use the same mark again.
  UNDO_to_mark(mark);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 6);

  // Made after the mark and undone: the tag names no type any more.
  const unsigned tripled = AddType(lengthObject, "Tripled", "tpl", 3)->GetTag();
  EXPECT_EQ(UNIT_convert_value(tripled, millimetre, 3), 9);
  EXPECT_EQ(UNIT_convert_value(tripled, millimetre, 3), 9);
  UNDO_to_mark(mark);
  // With the type gone the value is returned unconverted, 3 instead of 9, even though the same tag
  // has just converted twice.
  EXPECT_EQ(UNIT_convert_value(tripled, millimetre, 3), 3);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 6);

  // Deleted under the mark, and brought back with its tag.
  OM_delete_object(doubled);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 3);
  UNDO_to_mark(mark);
  EXPECT_EQ(UNIT_convert_value(tag, millimetre, 3), 6);
}

TEST_F(Procedural, RepeatedConversionsByTagReportAndTraceEachTime) {
  const unsigned metre = Named("Meter");
  const unsigned second = UNIT_get_unit_type_by_name(0, MeasureRef(QF_MEASURE_TIME), "Second");
  for (int i = 0; i < 2; ++i) {
    // Length and time don't match, which is reported, but the factors are applied all the same: 1
    // * 1000 / 1 = 1000. The loop makes sure that the second call reports as well.
    EXPECT_EQ(UNIT_convert_value(metre, second, 1), 1000);
    EXPECT_THAT(TakeAssertions(), HasSubstr("Part::Unit::GetDimensions(fromType) ==")) << i;
  }

  const unsigned inch = Named("Inch");
  EXPECT_DOUBLE_EQ(UNIT_convert_value(inch, Named("MilliMeter"), 2), 50.8);
  RDEBUG_set_flag("Part_Unit_Convert", 1);
  // Inch to Inch is included because a conversion that changes nothing must still be traced. The
  // log is cleared before each call, so that the text found belongs to that call alone.
  for (const std::string to : {"MilliMeter", "Inch"}) {
    for (int i = 0; i < 2; ++i) {
      log.Clear();
      UNIT_convert_value(inch, Named(to.c_str()), 2);
      EXPECT_THAT(log.log(), HasSubstr("Converting value 2 from Type Inch to Type " + to)) << i;
    }
  }
}

TEST_F(Procedural, FindsTypesByTheirTextsAndAnswersTags) {
  EXPECT_EQ(Named("Inch"), UNIT_get_unit_type_by_name(0, length, UString("Inch")));
  EXPECT_EQ(Named("Furlong"), 0U);
  EXPECT_EQ(UNIT_get_unit_type_by_symbol(0, length, "in"), Named("Inch"));
  EXPECT_EQ(UNIT_get_unit_type_by_localized_name(0, length, "Inch"), Named("Inch"));
  const MeasureRef mass(QF_MEASURE_MASS);
  // The measure has no part here and the context is 0, yet the search by symbol still answers a
  // type.
  EXPECT_EQ(GetName(TypeRef(UNIT_get_unit_type_by_symbol_or_localized_symbol(0, mass, "mg"))),
            "MilliGram");
  EXPECT_EQ(UNIT_get_unit_type_symbol(Named("Inch")), "in");
  EXPECT_EQ(UNIT_get_unit_type_localized_symbol(Named("Inch")), "in");
  EXPECT_EQ(UNIT_get_unit_type_symbol(0), "");
  EXPECT_STREQ(UNIT_get_unit_type_localized_symbol_chars(0), "");
  EXPECT_EQ(UNIT_get_unit_type_measure(0), MeasureRef(QF_MEASURE_UNITLESS));
  EXPECT_EQ(UNIT_get_unit_type_measure(Named("Inch")), length);

  EXPECT_EQ(GetName(TypeRef(UNIT_get_base_unit_type(0, length))), "MilliMeter");
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  EXPECT_EQ(GetName(TypeRef(UNIT_get_base_unit_type(english->GetTag(), length))), "Inch");
  EXPECT_EQ(GetName(TypeRef(UNIT_get_metric_base_unit_type(length, english->GetTag()))),
            "MilliMeter");
  EXPECT_EQ(GetName(TypeRef(UNIT_get_system_default_unit_type(length, english->GetTag()))), "Inch");
  EXPECT_EQ(GetName(TypeRef(UNIT_get_default_unit_type(length, part->GetTag()))), "MilliMeter");
  EXPECT_EQ(GetName(UNIT_ask_default_unit_obj_for_measure(length, part->GetTag())), "MilliMeter");
  EXPECT_TRUE(UNIT_are_measures_equivalent(part->GetTag(), length, MeasureRef(QF_MEASURE_LENGTH)));
  EXPECT_FALSE(UNIT_are_measures_equivalent(0, length, MeasureRef(QF_MEASURE_MASS)));
}

TEST_F(Procedural, FindsTheEquivalentTypeOfAnotherContext) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  Measure* otherLength = MeasureRef(other, QF_MEASURE_LENGTH).GetMeasure();
  CustomType* millimetreLike = AddType(otherLength, "Millimetre", "mm", 1);
  // The spelling differs from the catalogue's, but the type converts with factor 1 and is found as
  // MilliMeter. The next one shares neither name nor symbol with Inch and is matched by its factor
  // of 25.4.
  EXPECT_EQ(GetName(GetEquivalentType(length, millimetreLike)), "MilliMeter");
  CustomType* otherSymbol = AddType(otherLength, "Zoll", "zz", 25.4);
  EXPECT_EQ(GetName(GetEquivalentType(length, otherSymbol)), "Inch");
  const unsigned found =
      UNIT_get_equivalent_unit_type(length, millimetreLike->GetTag(), part->GetTag());
  EXPECT_EQ(GetName(found), "MilliMeter");
  EXPECT_EQ(TypeRef(found).GetType()->GetUnitRoot(), root);
  // Within a measure of other dimensions no type is equivalent, and the answer is an invalid
  // reference. An invalid type given as input raises an error instead.
  EXPECT_FALSE(GetEquivalentType(MeasureRef(part, QF_MEASURE_MASS), millimetreLike).IsValid());
  EXPECT_EQ(test::RaisedCode([&] { GetEquivalentType(length, TypeRef()); }), kInvalidUnitTypeError);
  EXPECT_EQ(test::RaisedCode([&] { GetEquivalentType(0U, length, TypeRef()); }),
            kInvalidUnitTypeError);

  // Seen in this part, the other part's type is copied here.
  Type* copy = UNIT_get_or_create_equivalent_unit_type(millimetreLike, part->GetTag());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, millimetreLike);
  EXPECT_EQ(copy->GetUnitRoot(), root);
  // The copy made by the call above is what this search must find, and not a second one.
  EXPECT_EQ(UNIT_get_equivalent_unit_type(millimetreLike, static_cast<OM::MethodicObject*>(part)),
            copy);
  EXPECT_EQ(UNIT_get_or_create_equivalent_unit_type(nullptr, part), nullptr);
}

TEST_F(Procedural, ComparesUnitTypesByDimensionsAndConversion) {
  const MeasureRef temperature(QF_MEASURE_TEMPERATURE);
  EXPECT_TRUE(IsEquivalent(TypeRef(), TypeRef()));
  EXPECT_FALSE(IsEquivalent(TypeRef(), GetTypeWithName(length, "Inch")));
  // A kelvin and a degree Celsius are the same size, so only the addend tells these two apart.
  EXPECT_FALSE(IsEquivalent(GetTypeWithName(temperature, "Celsius"),
                            GetTypeWithName(temperature, "Kelvin")));
  EXPECT_EQ(MeasureToUNITS(MeasureRef(QF_MEASURE_UNITLESS)), UNITS_unitless);
  std::array<int, UNITS_exponent_count> exponents{};
  UNITS_decode(MeasureToUNITS(MeasureRef(QF_MEASURE_FORCE)), exponents);
  // Force is mass times length over time squared, hence 1, 1 and -2 with the other exponents 0.
  EXPECT_THAT(exponents, testing::ElementsAre(1, 1, -2, 0, 0, 0, 0, 0, 0));
}

TEST_F(Procedural, ChoosesDegreeAndKernelTypes) {
  EXPECT_EQ(GetName(GetDegreeBaseType(part, MeasureRef(QF_MEASURE_ANGLE))), "Degrees");
  EXPECT_EQ(GetName(GetDegreeBaseType(MeasureRef(part, QF_MEASURE_ANGULAR_VELOCITY))),
            "DegreesPerSecond");
  // A measure without angles has no degree type to offer, so its ordinary base type is answered.
  EXPECT_EQ(GetName(GetDegreeBaseType(length)), "MilliMeter");

  // The kernel type has to be listed for each system, as it is no fixed multiple of the base type:
  // a metre is 1000 millimetres, a hectometre 100 metres and a centimetre 10000 microns.
  const struct {
    System system;
    const char* base;
    const char* length;
    const char* mass;
  } cases[] = {{METRIC_UNIT_SYSTEM, "MilliMeter", "Meter", "Kilogram"},
               {ENGLISH_UNIT_SYSTEM, "Inch", "Meter", "Kilogram"},
               {SI_UNIT_SYSTEM, "Meter", "HectoMeter", "GigaGram"},
               {MICRO_SCALE_UNIT_SYSTEM, "Micron", "CentiMeter", "MilliGram"}};
  for (const auto& c : cases) {
    PART_part* other = Host::CreatePart(c.system);
    EXPECT_EQ(GetName(GetBaseType(other, MeasureRef(QF_MEASURE_LENGTH))), c.base);
    EXPECT_EQ(GetName(GetFerrolithType(other, MeasureRef(QF_MEASURE_LENGTH))), c.length);
    EXPECT_EQ(GetName(GetFerrolithType(other->GetTag(), MeasureRef(QF_MEASURE_MASS))), c.mass);
  }
  PART_part* si = Host::CreatePart(SI_UNIT_SYSTEM);
  // Time is outside what the function supports. It reports that and still answers a usable type,
  // whereas an invalid measure raises an error.
  EXPECT_EQ(GetName(GetFerrolithType(si, MeasureRef(QF_MEASURE_TIME))), "Second");
  EXPECT_THAT(TakeAssertions(), HasSubstr("Measure Time is not supported for GetFerrolithType"));
  EXPECT_EQ(test::RaisedCode([&] { GetFerrolithType(MeasureRef()); }), kInvalidMeasureError);
}

TEST_F(Procedural, CallsTheFunctionsAddedForAChangedDefaultUnit) {
  static int calls = 0;
  // The function captures nothing and reaches the counter through the data pointer that is
  // registered with it.
  CALLBACK_registered_fn_s* handle = UNIT_add_set_default_unit_for_measure_cb(
      [](int, const unsigned*, void* data) { ++*static_cast<int*>(data); }, &calls);
  ASSERT_NE(handle, nullptr);
  const unsigned tag = 7;
  CALLBACK_call_list(CALLBACK_ask_reason_number(kDefaultUnitChangedReason), &tag);
  EXPECT_EQ(calls, 1);
  // Taken off the list again, so that a later change of a default unit no longer reaches this
  // counter.
  CALLBACK_remove_function(handle);
}

}  // namespace
}  // namespace Zanth::Part::Unit
