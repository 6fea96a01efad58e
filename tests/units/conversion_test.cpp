#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fixture.h"
#include "korv/debug.h"
#include "korv/thread_storage.h"
#include "qelutils/units/converter.h"
#include "qelutils/units/procedural.h"
#include "support/process.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class Conversion : public UnitsTest {
 protected:
  TypeRef Named(const MeasureRef& measure, const char* name) {
    const TypeRef type = GetTypeWithName(measure, name);
    EXPECT_TRUE(type.IsValid()) << name;
    return type;
  }
  TypeRef Length(const char* name) { return Named(length, name); }
  TypeRef Temperature(const char* name) {
    return Named(MeasureRef(part, QF_MEASURE_TEMPERATURE), name);
  }
};

TEST_F(Conversion, ConvertsThroughHandlesTagsAndObjects) {
  const TypeRef inch = Length("Inch");
  const TypeRef millimetre = Length("MilliMeter");
  EXPECT_DOUBLE_EQ(Convert(inch, millimetre, 1), 25.4);
  EXPECT_DOUBLE_EQ(Convert(millimetre.GetTag(), inch.GetTag(), 25.4), 1);
  EXPECT_DOUBLE_EQ(Convert(inch.GetType(), millimetre.GetType(), 2), 50.8);
  EXPECT_NEAR(Convert(Temperature("Celsius"), Temperature("Fahrenheit"), 100), 212, 1e-9);
  EXPECT_NEAR(Convert(Temperature("Fahrenheit"), Temperature("Kelvin"), 32), 273.15, 1e-9);

  // A missing unit type leaves the value alone.
  EXPECT_EQ(Convert(TypeRef(), millimetre, 3), 3);
  EXPECT_EQ(Convert(0U, millimetre.GetTag(), 3), 3);
  EXPECT_EQ(Convert(inch.GetType(), nullptr, 3), 3);
}

// Conversions of the same handles and tags over and over answer from what they found, and find it
// again after any change: here a custom type's factor, and the undo of it.
TEST_F(Conversion, FollowsAChangeOfATypeBetweenConversionsOfTheSameHandles) {
  CustomType* custom = CustomTypeFactory::CreateCustomType(length.GetMeasure(), "Double", "dbl", "",
                                                           {2, 0}, true, false, false);
  length.GetMeasure()->AddType(custom);
  const TypeRef twice(custom);
  const TypeRef millimetre = Length("MilliMeter");
  const unsigned tags[] = {twice.GetTag(), millimetre.GetTag()};
  const Type* types[] = {custom, millimetre.GetType()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(Convert(twice, millimetre, 3), 6);
    EXPECT_DOUBLE_EQ(UNIT_convert_value(tags[0], tags[1], 3), 6);
    EXPECT_DOUBLE_EQ(Convert(types[0], types[1], 3), 6);
  }
  const int mark = UNDO_set_mark();
  custom->SetConversionData({5, 0});
  EXPECT_DOUBLE_EQ(Convert(twice, millimetre, 3), 15);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(tags[0], tags[1], 3), 15);
  EXPECT_DOUBLE_EQ(Convert(types[0], types[1], 3), 15);
  UNDO_to_mark(mark);
  EXPECT_DOUBLE_EQ(Convert(twice, millimetre, 3), 6);
  EXPECT_DOUBLE_EQ(UNIT_convert_value(tags[0], tags[1], 3), 6);
  EXPECT_DOUBLE_EQ(Convert(types[0], types[1], 3), 6);
}

// A pair kept by this thread and by all threads stops answering once one of its types is gone:
// deleted, taken away by an undo, or closed with its part. Handles and tags of the type then
// convert nothing, as those of no type do.
TEST_F(Conversion, LeavesTheValueAloneOnceAKeptTypeIsGone) {
  const TypeRef millimetre = Length("MilliMeter");
  struct Way {
    const char* name;
    void (*end)(CustomType*, PART_part*, int mark);
  };
  const Way ways[] = {
      {"deleted", [](CustomType* type, PART_part*, int) { OM_delete_object(type); }},
      {"undone", [](CustomType*, PART_part*, int mark) { UNDO_to_mark(mark); }},
      {"closed with its part", [](CustomType*, PART_part* owner, int) { PART_close(owner); }},
  };
  for (const Way& way : ways) {
    PART_part* owner = Host::CreatePart(METRIC_UNIT_SYSTEM);
    const int mark = UNDO_set_mark();
    const TypeRef inOwner(owner, GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "Inch").GetType());
    CustomType* custom =
        AddType(MeasureRef(owner, QF_MEASURE_LENGTH).GetMeasure(), "Treble", "trb", 3);
    const TypeRef treble(custom);
    const unsigned tag = treble.GetTag();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Convert(treble, millimetre, 2), 6) << way.name;
      EXPECT_EQ(Convert(millimetre, treble, 6), 2) << way.name;
      EXPECT_EQ(UNIT_convert_value(tag, millimetre.GetTag(), 2), 6) << way.name;
      EXPECT_EQ(Convert(inOwner, millimetre, 2), 50.8) << way.name;
    }
    way.end(custom, owner, mark);
    UNDO_drop_mark(mark);
    EXPECT_FALSE(treble.IsValid()) << way.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Convert(treble, millimetre, 2), 2) << way.name;
      EXPECT_EQ(Convert(millimetre, treble, 6), 6) << way.name;
      EXPECT_EQ(UNIT_convert_value(tag, millimetre.GetTag(), 2), 2) << way.name;
    }
    if (std::string_view(way.name) != "closed with its part") {
      EXPECT_EQ(Convert(inOwner, millimetre, 2), 50.8) << way.name;
      PART_close(owner);
    }
  }
}

// Every pair of built-in types of a measure, by handles (of the system root and of a part, which
// sees its copies of the types), by tags and by types, converted when it is first met, again at
// once, and after all the others: to the bit what the arithmetic of the metric data gives in the
// order that stored values were converted in, and the value itself for one type and for the unset
// value. However a conversion keeps what it found, the answer stays the same.
TEST_F(Conversion, AnswersEveryBuiltInPairToTheBitHoweverItIsKept) {
  const double values[] = {1.0,
                           -0.0,
                           123.456,
                           -1e300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::signaling_NaN(),
                           kUnsetValue};
  struct Pair {
    TypeRef from, to, fromInPart, toInPart;
  };
  std::vector<Pair> pairs;
  for (int qf = QF_MEASURE_LENGTH; qf <= QF_MEASURE_VOLUME_ACCELERATION; ++qf) {
    const Measure* measure = MeasureRef(static_cast<QF_UNIT_MEASURE_TYPE_e>(qf)).GetMeasure();
    for (int i = 0; i < measure->GetNumberOfTypes(); ++i) {
      for (int j = 0; j < measure->GetNumberOfTypes(); ++j) {
        pairs.push_back({TypeRef(measure->GetType(i)), TypeRef(measure->GetType(j)),
                         TypeRef(part, measure->GetType(i)), TypeRef(part, measure->GetType(j))});
      }
    }
  }
  ASSERT_GT(pairs.size(), 968U);
  const auto expected = [](const Pair& pair, double value) {
    if (pair.from.GetType() == pair.to.GetType() || value == kUnsetValue) return value;
    const ConversionData source = GetConversionData(METRIC_UNIT_SYSTEM, pair.from);
    const ConversionData target = GetConversionData(METRIC_UNIT_SYSTEM, pair.to);
    double t = source.GetFactor() * value;
    t = source.GetAddend() + t;
    t = t - target.GetAddend();
    return t / target.GetFactor();
  };
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  int wrong = 0;
  const auto check = [&](const Pair& pair, double value, const char* when) {
    const std::uint64_t want = bits(expected(pair, value));
    // Each form twice in a row, so that the second finds the pair that the first kept as its last.
    const auto byHandles = [&] { return Convert(pair.from, pair.to, value); };
    const auto byTags = [&] {
      return UNIT_convert_value(pair.from.GetTag(), pair.to.GetTag(), value);
    };
    const auto byTypes = [&] { return Convert(pair.from.GetType(), pair.to.GetType(), value); };
    const auto inPart = [&] { return Convert(pair.fromInPart, pair.toInPart, value); };
    const double results[] = {byHandles(), byHandles(), byTags(), byTags(),
                              byTypes(),   byTypes(),   inPart(), inPart()};
    for (const double result : results) {
      if (bits(result) != want && ++wrong <= 5) {
        ADD_FAILURE() << GetName(pair.from) << " to " << GetName(pair.to) << " of " << value << " "
                      << when << " gave " << result;
      }
    }
  };
  for (const double value : values) {
    for (const Pair& pair : pairs) {
      check(pair, value, "first");
      check(pair, value, "again");
    }
    for (const Pair& pair : pairs) check(pair, value, "after the others");
  }
  EXPECT_EQ(wrong, 0);
}

// The thread's last pair is a pair of handles, contexts and all: the same two types seen from two
// parts whose types of that name differ answer each its own part's, however they alternate.
TEST_F(Conversion, KeepsTheLastPairForTheContextsOfItsHandles) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const TypeRef millimetre = GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "MilliMeter");
  const TypeRef here(AddType(length.GetMeasure(), "Span", "spn", 2));
  AddType(MeasureRef(other, QF_MEASURE_LENGTH).GetMeasure(), "Span", "spn", 3);
  const TypeRef there(other, here.GetType());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Convert(here, millimetre, 1), 2);
    EXPECT_EQ(Convert(here, millimetre, 1), 2);
    EXPECT_EQ(Convert(there, millimetre, 1), 3);
    EXPECT_EQ(Convert(there, millimetre, 1), 3);
  }
  PART_close(other);
}

// How many of the measure's unit types have that name.
int TypesNamed(const Measure& measure, const UString& name) {
  int count = 0;
  for (int i = 0; i < measure.GetNumberOfTypes(); ++i)
    count += measure.GetType(i)->GetName() == name;
  return count;
}

// How many unit types of that name the part's measure of that name holds; none without the measure.
int TypesNamedIn(PART_part* part, const char* measure, const UString& name) {
  const MeasureRef held = part->GetUnitRoot()->GetMeasuresTable()->GetMeasureWithName(measure);
  return held.IsValid() ? TypesNamed(*held.GetMyMeasure(), name) : 0;
}

// A handle of a built-in type in a part converts without copying the type there, before and after
// GetType has made the part's copy, and keeps what it sees while nothing changes. An undo that
// takes the copy away is seen at the next conversion and by GetType, which copies the type again;
// a handle in another part sees that part's own copy.
TEST_F(Conversion, HandlesOfBuiltInTypesInAPartFollowTheirCopiesThroughAnUndo) {
  const Type* builtIn = GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "Inch").GetType();
  const TypeRef millimetre(part,
                           GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "MilliMeter").GetType());
  const TypeRef inch(part, builtIn);
  const int mark = UNDO_set_mark();
  const std::uint64_t before = OM_ask_change_count();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Convert(inch, millimetre, 2), 50.8);
  EXPECT_EQ(OM_ask_change_count(), before);
  EXPECT_EQ(TypesNamedIn(part, "Length", "Inch"), 0);
  const Type* copy = inch.GetType();
  ASSERT_NE(copy, builtIn);
  EXPECT_EQ(copy->GetUnitRoot(), root);
  EXPECT_EQ(inch.GetType(), copy);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Convert(inch, millimetre, 2), 50.8);
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  EXPECT_FALSE(TypeRef(part, copy).IsValid());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Convert(inch, millimetre, 2), 50.8);
  EXPECT_EQ(TypesNamedIn(part, "Length", "Inch"), 0);
  const Type* again = inch.GetType();
  EXPECT_TRUE(TypeRef(part, again).IsValid());
  EXPECT_EQ(again->GetUnitRoot(), root);

  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const TypeRef inOther(other, builtIn);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Convert(inOther, millimetre, 2), 50.8);
  EXPECT_EQ(TypesNamedIn(other, "Length", "Inch"), 0);
  EXPECT_EQ(inOther.GetType()->GetUnitRoot(), other->GetUnitRoot());
  EXPECT_EQ(inch.GetType(), again);
  PART_close(other);
}

TEST_F(Conversion, LeavesTheUnsetValueAloneButNotItsNeighbours) {
  const TypeRef inch = Length("Inch");
  const TypeRef millimetre = Length("MilliMeter");
  const MeasureRef temperature(part, QF_MEASURE_TEMPERATURE);
  EXPECT_EQ(Convert(inch, millimetre, kUnsetValue), kUnsetValue);
  EXPECT_EQ(ConvertToBaseType(0, inch, kUnsetValue), kUnsetValue);
  EXPECT_EQ(ConvertFromBaseType(0, inch, kUnsetValue), kUnsetValue);
  EXPECT_EQ(ConvertFromMetricToEnglishBaseType(kUnsetValue, length), kUnsetValue);
  EXPECT_EQ(ConvertFromSiToMetricBaseType(kUnsetValue, length), kUnsetValue);
  EXPECT_EQ(ConvertFromDegreesToRadians(kUnsetValue, 1), kUnsetValue);
  EXPECT_EQ(ConvertFromRadiansToDegrees(kUnsetValue, 1), kUnsetValue);
  EXPECT_EQ(ConvertFromBaseToStandardTemperature(kUnsetValue, temperature), kUnsetValue);

  for (const double near : {std::nextafter(kUnsetValue, 0.0), kUnsetValue + 1e-9}) {
    EXPECT_NE(Convert(millimetre, inch, near), near);
    EXPECT_NE(ConvertFromMetricToSiBaseType(near, length), near);
  }
}

TEST_F(Conversion, ReportsOtherDimensionsAndConvertsAllTheSame) {
  const TypeRef second = Named(MeasureRef(part, QF_MEASURE_TIME), "Second");
  Convert(Length("Meter"), second, 1);
  EXPECT_THAT(TakeAssertions(), HasSubstr("Part::Unit::GetDimensions(fromType) =="));
  // Every conversion of the pair reports again, however it names the types.
  Convert(Length("Meter"), second, 1);
  EXPECT_THAT(TakeAssertions(), HasSubstr("Part::Unit::GetDimensions(fromType) =="));
  UNIT_convert_value(Length("Meter").GetTag(), second.GetTag(), 1);
  UNIT_convert_value(Length("Meter").GetTag(), second.GetTag(), 1);
  Convert(Length("Meter").GetType(), second.GetType(), 1);
  EXPECT_EQ(Count(TakeAssertions(), "Part::Unit::GetDimensions(fromType) =="), 3);

  const Converter converter(Length("Meter"), second);
  EXPECT_THAT(log.logFile(),
              HasSubstr("Part::Unit::GetDimensions(toTypeRef)) [Part_Unit_Converter:"));
  EXPECT_THAT(TakeAssertions(), HasSubstr("Part::Unit::GetDimensions(fromTypeRef)"));
  EXPECT_FALSE(converter.IsConversionNeeded());
  EXPECT_EQ(converter.Convert(7), 7);
}

TEST_F(Conversion, TracesEachConversionEvenToItself) {
  const TypeRef inch = Length("Inch");
  const TypeRef millimetre = Length("MilliMeter");
  // A pair converted over and over before the trace is switched on is traced after it, by
  // handles and by types, on the first value and the next.
  EXPECT_DOUBLE_EQ(Convert(inch, millimetre, 2), 50.8);
  EXPECT_DOUBLE_EQ(Convert(inch, millimetre, 2), 50.8);
  EXPECT_DOUBLE_EQ(Convert(inch.GetType(), millimetre.GetType(), 2), 50.8);
  RDEBUG_set_flag("Part_Unit_Convert", 1);
  for (int i = 0; i < 2; ++i) {
    log.Clear();
    EXPECT_DOUBLE_EQ(Convert(inch, millimetre, 3), 76.2);
    EXPECT_THAT(log.log(), HasSubstr("Converting value 3 from Type Inch to Type MilliMeter")) << i;
    log.Clear();
    EXPECT_DOUBLE_EQ(Convert(inch.GetType(), millimetre.GetType(), 3), 76.2);
    EXPECT_THAT(log.log(), HasSubstr("Converting value 3 from Type Inch to Type MilliMeter")) << i;
  }
  EXPECT_EQ(Convert(inch, inch, 2.5), 2.5);
  EXPECT_THAT(
      log.log(),
      HasSubstr("Converting value 2.5 from Type Inch to Type Inch, resulting in value 2.5"));
  ConvertFromRadiansToDegrees(std::numbers::pi, 1);
  EXPECT_THAT(log.log(), HasSubstr("from radian base to degree base, resulting in value 180"));
}

TEST_F(Conversion, ConvertsToAndFromTheBaseTypeOfTheContext) {
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  const TypeRef feet = Length("Feet");
  EXPECT_DOUBLE_EQ(ConvertToBaseType(english->GetTag(), feet, 1), 12);
  EXPECT_DOUBLE_EQ(ConvertToBaseType(0, feet, 1), 304.8);
  EXPECT_DOUBLE_EQ(ConvertToBaseType(english->GetTag(), feet.GetTag(), 1), 12);
  EXPECT_DOUBLE_EQ(ConvertToBaseType(english->GetTag(), feet.GetType(), 1), 12);
  EXPECT_DOUBLE_EQ(ConvertFromBaseType(english->GetTag(), feet.GetType(), 12), 1);
  EXPECT_DOUBLE_EQ(ConvertFromBaseType(part->GetTag(), feet.GetTag(), 304.8), 1);
  EXPECT_EQ(ConvertToBaseType(0, static_cast<const Type*>(nullptr), 4), 4);

  EXPECT_DOUBLE_EQ(ToBaseConverter(english, feet).Convert(1), 12);
  EXPECT_DOUBLE_EQ(ToBaseConverter(feet).Convert(1), 304.8);
  EXPECT_DOUBLE_EQ(FromBaseConverter(english->GetTag(), feet).Convert(12), 1);
  EXPECT_DOUBLE_EQ(FromBaseConverter(english, feet.GetTag()).Convert(12), 1);
  EXPECT_TRUE(FromBaseConverter(feet.GetTag()).IsConversionNeeded());
  EXPECT_FALSE(ToBaseConverter(part, Length("MilliMeter")).IsConversionNeeded());
  EXPECT_FALSE(Converter(TypeRef(), TypeRef()).IsConversionNeeded());
}

TEST_F(Conversion, ScalesBetweenTheBaseTypesOfTwoSystems) {
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToMetricBaseType(1, length), 25.4);
  EXPECT_DOUBLE_EQ(ConvertFromMetricToEnglishBaseType(25.4, length), 1);
  EXPECT_DOUBLE_EQ(ConvertFromMetricToSiBaseType(1000, length), 1);
  EXPECT_DOUBLE_EQ(ConvertFromSiToMetricBaseType(1, length), 1000);
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToSiBaseType(1, length), 0.0254);
  EXPECT_DOUBLE_EQ(ConvertFromSiToEnglishBaseType(0.0254, length), 1);
  EXPECT_EQ(ConvertFromBaseTypeToBaseType(3, length, SI_UNIT_SYSTEM, SI_UNIT_SYSTEM), 3);
  EXPECT_EQ(ConvertFromMetricToSiBaseType(5, MeasureRef(QF_MEASURE_UNITLESS)), 5);
  EXPECT_EQ(ConvertFromMetricToSiBaseType(5, MeasureRef()), 5);
  const MeasureRef area(part, QF_MEASURE_AREA);
  EXPECT_DOUBLE_EQ(ConvertFromMetricToSiBaseType(1e6, area), 1);
  EXPECT_DOUBLE_EQ(ConvertFromMetricToSiBaseType(1e6, area), 1);  // from the kept answer
}

TEST_F(Conversion, KeepsTheLastBaseToBaseAnswerBeyondItsPart) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const MeasureRef otherLength(other, QF_MEASURE_LENGTH);
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToMetricBaseType(2, otherLength), 50.8);
  PART_close(other);
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToMetricBaseType(2, length), 50.8);
  EXPECT_DOUBLE_EQ(ConvertFromEnglishToMetricBaseType(2, MeasureRef(QF_MEASURE_LENGTH)), 50.8);
}

TEST_F(Conversion, TurnsDegreesIntoRadiansAndBackSnappingPlainAngles) {
  EXPECT_EQ(ConvertFromRadiansToDegrees(std::numbers::pi / 2, 1), 90);
  EXPECT_EQ(ConvertFromRadiansToDegrees(1.5, 0), 1.5);
  EXPECT_EQ(ConvertFromDegreesToRadians(1.5, 0), 1.5);
  EXPECT_EQ(ConvertFromDegreesToRadians(2, 2), 2 * 0.0003046174197867081);
  EXPECT_DOUBLE_EQ(ConvertFromDegreesToRadians(1, -1), 57.29577951308235);
  // Only exponent 1 is snapped.
  const double nearWholeSquare = 3.0000000001 / 3282.8063500117473;
  EXPECT_NE(ConvertFromRadiansToDegrees(nearWholeSquare, 2), 3);
  EXPECT_NE(ConvertFromRadiansToDegrees(1 / 2.0000000001, -1), 2);

  const MeasureRef angle(part, QF_MEASURE_ANGLE);
  EXPECT_EQ(ConvertFromRadiansToDegrees(std::numbers::pi, angle), 180);
  EXPECT_NEAR(ConvertFromDegreesToRadians(180, GetDimensionsKey(angle)), std::numbers::pi, 1e-14);
  EXPECT_EQ(ConvertFromDegreesToRadians(180, length), 180);
}

TEST_F(Conversion, ShowsTemperaturesInTheStandardTypeOfThePart) {
  const MeasureRef temperature(part, QF_MEASURE_TEMPERATURE);
  EXPECT_NEAR(ConvertFromBaseToStandardTemperature(300, temperature), 26.85, 1e-9);
  EXPECT_NEAR(ConvertFromStandardTemperatureToBase(26.85, temperature), 300, 1e-9);
  EXPECT_EQ(ConvertFromBaseToStandardTemperature(300, length), 300);

  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  const MeasureRef englishTemperature(english, QF_MEASURE_TEMPERATURE);
  EXPECT_EQ(GetName(GetStandardTemperatureBaseType(englishTemperature)), "Fahrenheit");
  EXPECT_EQ(GetName(GetStandardTemperatureBaseType(part, MeasureRef(QF_MEASURE_TEMPERATURE))),
            "Celsius");
  EXPECT_EQ(GetName(GetStandardTemperatureBaseType(english->GetTag(), length)), "Inch");
  EXPECT_NEAR(ConvertFromBaseToStandardTemperature(491.67, englishTemperature), 32, 1e-9);
}

TEST_F(Conversion, AnswersTheIdentityForNoType) {
  for (const ConversionData& data :
       {GetConversionData(0U), GetConversionData(static_cast<const Type*>(nullptr)),
        GetConversionData(TypeRef()), GetConversionData(SI_UNIT_SYSTEM, TypeRef()),
        GetConversionData(SI_UNIT_SYSTEM, 0U)}) {
    EXPECT_EQ(data.GetFactor(), 1);
    EXPECT_EQ(data.GetAddend(), 0);
  }
  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  EXPECT_DOUBLE_EQ(GetConversionData(TypeRef(english, Length("Feet").GetType())).GetFactor(), 12);
}

// Conversions read the units from any number of threads at once. Each thread converts pairs of
// its own, by handles, tags and objects, so that what one thread keeps of its pairs is pushed out
// by the others all the time; each value is held to the arithmetic on the types' data.
TEST_F(Conversion, ThreadsConvertingDifferentPairsAtOnceGetEveryValueRight) {
  struct Pair {
    TypeRef from, to;
    unsigned fromTag, toTag;
    double value, expected;
  };
  constexpr int kThreads = 4;
  constexpr int kPairsPerThread = 24;
  constexpr int kRounds = 4000;
  // Built-in types, seen in the system root and in the part.
  const struct {
    QF_UNIT_MEASURE_TYPE_e measure;
    const OM::MethodicObject* context;
  } measures[] = {{QF_MEASURE_LENGTH, part},
                  {QF_MEASURE_LENGTH, kNoContext},
                  {QF_MEASURE_TEMPERATURE, kNoContext},
                  {QF_MEASURE_MASS, kNoContext},
                  {QF_MEASURE_AREA, part},
                  {QF_MEASURE_TIME, kNoContext}};
  std::mt19937_64 random(26);
  std::vector<std::vector<Pair>> work(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    for (int p = 0; p < kPairsPerThread; ++p) {
      const auto& [measure, context] = measures[(t + p) % std::size(measures)];
      const Measure* object = MeasureRef(measure).GetMeasure();
      const int count = object->GetNumberOfTypes();
      const TypeRef from(context, object->GetType(static_cast<int>(random() % count)));
      const TypeRef to(context, object->GetType(static_cast<int>(random() % count)));
      const ConversionData source = GetConversionData(METRIC_UNIT_SYSTEM, from);
      const ConversionData target = GetConversionData(METRIC_UNIT_SYSTEM, to);
      const double value = 1 + t * 100 + p;
      const double expected =
          from.GetType() == to.GetType()
              ? value
              : (source.GetAddend() + source.GetFactor() * value - target.GetAddend()) /
                    target.GetFactor();
      work[t].push_back({from, to, from.GetTag(), to.GetTag(), value, expected});
      Convert(from, to, value);  // anything that seeing them makes, made before the threads start
    }
  }

  std::atomic<int> wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::string> firstWrong(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        for (const Pair& pair : work[t]) {
          const double results[] = {Convert(pair.from, pair.to, pair.value),
                                    UNIT_convert_value(pair.fromTag, pair.toTag, pair.value),
                                    Convert(pair.from.GetType(), pair.to.GetType(), pair.value)};
          for (const double result : results) {
            if (result == pair.expected) continue;
            if (wrong.fetch_add(1) == 0 || firstWrong[t].empty()) {
              std::ostringstream text;
              text << GetName(pair.from) << " to " << GetName(pair.to) << " of " << pair.value
                   << " gave " << result << ", not " << pair.expected;
              firstWrong[t] = text.str();
            }
          }
        }
      }
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  std::string examples;
  for (const std::string& text : firstWrong) examples += text.empty() ? "" : text + "; ";
  EXPECT_EQ(wrong.load(), 0) << examples;
}

// The last base-to-base answer is one record that every thread reads and writes. Each thread scales
// the base values of measures of its own between systems, so that the record changes hands all the
// time; a thread that believed another's answer, or half of one, would scale by the wrong factor.
TEST_F(Conversion, ThreadsScalingBetweenBaseTypesAtOnceGetEveryValueRight) {
  using Scale = double (*)(const double&, const MeasureRef&);
  const struct {
    QF_UNIT_MEASURE_TYPE_e measure;
    Scale scale;
  } work[] = {{QF_MEASURE_LENGTH, ConvertFromEnglishToMetricBaseType},
              {QF_MEASURE_AREA, ConvertFromEnglishToMetricBaseType},
              {QF_MEASURE_MASS, ConvertFromEnglishToMetricBaseType},
              {QF_MEASURE_FATIGUE_STRENGTH_COEFFICIENT, ConvertFromEnglishToMetricBaseType},
              {QF_MEASURE_VOLUME, ConvertFromMetricToSiBaseType},
              {QF_MEASURE_TEMPERATURE, ConvertFromEnglishToSiBaseType}};
  constexpr int kRounds = 20000;
  constexpr double kValue = 3;
  std::vector<MeasureRef> measures;
  std::vector<double> expected;
  for (const auto& w : work) {
    measures.emplace_back(part, w.measure);
    expected.push_back(w.scale(kValue, measures.back()));
  }
  for (std::size_t i = 1; i < expected.size(); ++i) ASSERT_NE(expected[i], expected[i - 1]);

  std::atomic<int> wrong{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < std::size(work); ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        if (work[t].scale(kValue, measures[t]) != expected[t]) wrong.fetch_add(1);
      }
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Runs `work` on `count` threads that start together, and with them on the calling thread, the
// one that works with the units model, when `andHere`; answers how many of its calls raised.
template <class Work>
int OnThreadsAtOnce(int count, Work work, bool andHere = false) {
  std::atomic<int> raised{0};
  std::atomic<bool> go{false};
  const auto run = [&] {
    try {
      work();
    } catch (const Error::Exception&) {
      raised.fetch_add(1);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      run();
    });
  }
  go.store(true);
  if (andHere) run();
  for (std::thread& thread : threads) thread.join();
  return raised.load();
}

// What a thread keeps of its conversions is freed as it ends, after its own work. Conversions at
// its end get every value right: in the destructor of one of its thread_local objects, which finds
// and keeps pairs on a thread that had kept many before, and in thread-end work that runs after
// those pairs are freed, which converts afresh and keeps nothing of its own.
struct ConvertsAtItsEnd {
  struct Pair {
    TypeRef from, to;
    const Type* fromType;
    const Type* toType;
    unsigned fromTag, toTag;
  };
  // Shared, not members: with the MinGW run-time a thread_local object's own storage may be freed
  // before its destructor runs.
  static inline const std::vector<Pair>* pairs = nullptr;
  static inline std::atomic<int>* wrong = nullptr;

  static void Round() {
    for (const Pair& pair : *pairs) {
      const double value = Convert(pair.from, pair.to, 1);
      if (Convert(pair.fromType, pair.toType, 1) != value ||
          UNIT_convert_value(pair.fromTag, pair.toTag, 1) != value ||
          Convert(pair.from, pair.to, 1) != value)
        wrong->fetch_add(1);
    }
  }
  static void Rounds(void* = nullptr) {
    for (int i = 0; i < 3; ++i) Round();
  }
  ~ConvertsAtItsEnd() { Rounds(); }
};

TEST_F(Conversion, ThreadsConvertingAsTheyEndFindWhatTheyKept) {
  const TypeRef types[] = {Length("Inch"), Length("MilliMeter"), Length("Feet"), Length("Meter")};
  std::vector<ConvertsAtItsEnd::Pair> pairs;
  for (const TypeRef& from : types) {
    for (const TypeRef& to : types) {
      pairs.push_back({from, to, from.GetType(), to.GetType(), from.GetTag(), to.GetTag()});
    }
  }
  std::atomic<int> wrong{0};
  ConvertsAtItsEnd::pairs = &pairs;
  ConvertsAtItsEnd::wrong = &wrong;
  const int raised = OnThreadsAtOnce(4, [&] {
    // Left before the thread's first conversion, so it runs after what the thread kept is freed.
    Zanth::System::Threading::AtThisThreadsEnd(ConvertsAtItsEnd::Rounds, nullptr);
    [[maybe_unused]] thread_local ConvertsAtItsEnd ending;
    for (int i = 0; i < 50; ++i) ConvertsAtItsEnd::Round();
  });
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);
}

// An undo past a unit type added to the built-in Length leaves the lookup maps to be rebuilt by the
// next lookup, which the first conversions on several threads at once all make. One rebuilds them;
// the others must neither rebuild them too nor read them half built.
TEST_F(Conversion, ThreadsMeetingStaleLookupMapsGetThemRebuiltOnce) {
  using namespace Private;
  // The part's own millimetre: the base type of its measure, a proxy, is found through the maps.
  const TypeRef millimetre(Length("MilliMeter").GetType());
  const unsigned context = part->GetTag();
  const double expected = ConvertToBaseType(context, millimetre, 254.0);
  Measure* builtIn = GetSystemMeasureObject(QF_MEASURE_LENGTH);
  constexpr int kRounds = 240;
  constexpr int kConversionsPerThread = 8;
  std::atomic<int> wrong{0};
  int raised = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int mark = UNDO_set_mark();
    AddType(builtIn, "Furlong", "fur", 201168);
    AddMeasureToTable(builtIn);
    UNDO_to_mark(mark);
    UNDO_drop_mark(mark);
    raised += OnThreadsAtOnce(2 << (round % 4), [&] {
      for (int i = 0; i < kConversionsPerThread; ++i) {
        if (ConvertToBaseType(context, millimetre, 254.0) != expected) wrong.fetch_add(1);
      }
    });
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(std::ssize(GetSystemMeasureRefs()), QF_MEASURE_COUNT + 1);
  EXPECT_EQ(GetName(GetSystemTypeWithSymbol("mm")), "MilliMeter");
  EXPECT_FALSE(GetSystemTypeWithSymbol("fur").IsValid());
}

// A thread keeps the pairs it converts for itself; a change that another thread makes to a type of
// such a pair is seen all the same, at the next conversion after it.
TEST_F(Conversion, ThreadsSeeAChangeThatAnotherThreadMadeToAPairTheyKept) {
  CustomType* custom = AddType(length.GetMeasure(), "Double", "dbl", 2);
  const TypeRef twice(custom);
  const TypeRef millimetre = GetTypeWithName(length, "MilliMeter");
  std::atomic<int> step{0};
  std::vector<double> seen;
  std::thread worker([&] {
    const auto convertAll = [&] {
      for (int i = 0; i < 3; ++i) {
        seen.push_back(Convert(twice, millimetre, 3));
        seen.push_back(UNIT_convert_value(twice.GetTag(), millimetre.GetTag(), 3));
        seen.push_back(Convert(twice.GetType(), millimetre.GetType(), 3));
      }
    };
    convertAll();
    step.store(1);
    while (step.load() != 2) std::this_thread::yield();
    convertAll();
  });
  while (step.load() != 1) std::this_thread::yield();
  custom->SetConversionData({5, 0});
  step.store(2);
  worker.join();
  ASSERT_EQ(seen.size(), 18U);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i < 9 ? 6 : 15) << i;
}

// A handle of a custom type of this part, seen in another part, has the type copied there by
// GetType. Threads that convert it at once copy nothing, and convert with the type's own data, and
// so does the thread that works with the units model; once GetType has made the copy, conversions
// see it.
TEST_F(Conversion, ThreadsConvertingATypeOfAnotherPartCopyNothingIntoIt) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const TypeRef millimetre = GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "MilliMeter");
  const auto copiesIn = [&](const UString& name) { return TypesNamedIn(other, "Length", name); };
  constexpr int kRounds = 100;
  constexpr int kTypes = 4;
  std::atomic<int> wrong{0};
  int raised = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<TypeRef> seenInOther;
    std::vector<double> expected;
    for (int i = 0; i < kTypes; ++i) {
      const std::string name = "Cold" + std::to_string(round) + "_" + std::to_string(i);
      const double factor = 1.5 + i + round;
      seenInOther.emplace_back(other, AddType(length.GetMeasure(), name, "c" + name, factor));
      expected.push_back(7 * factor);
    }
    raised += OnThreadsAtOnce(2 + round % 3, [&] {
      for (int i = 0; i < kTypes; ++i) {
        if (Convert(seenInOther[i], millimetre, 7) != expected[i]) wrong.fetch_add(1);
      }
    });
    for (const TypeRef& type : seenInOther) ASSERT_EQ(copiesIn(GetName(type)), 0) << GetName(type);
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);

  const TypeRef last = TypeRef(other, GetTypeWithName(length, "Cold0_0").GetType());
  EXPECT_EQ(Convert(last, millimetre, 7), 7 * 1.5);
  EXPECT_EQ(copiesIn("Cold0_0"), 0);
  Type* copy = last.GetType();
  EXPECT_EQ(copiesIn("Cold0_0"), 1);
  // The copy is the part's own type from now on: a change to it is what conversions see.
  static_cast<CustomType*>(copy)->SetConversionData({3, 0});
  EXPECT_EQ(Convert(last, millimetre, 7), 21);
  EXPECT_EQ(copiesIn("Cold0_0"), 1);
  PART_close(other);
}

// The thread that works with the units model converts as the others do. Handles of new custom
// types of this part, seen in a fresh part, converted by it and three more threads at once: a copy
// made by one thread would change the part's lists under the others.
TEST_F(Conversion, ThreadsAndTheModelsThreadConvertingTypesOfAnotherPartAtOnceCopyNothing) {
  const TypeRef millimetre = GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "MilliMeter");
  constexpr int kRounds = 400;
  constexpr int kTypes = 24;
  std::atomic<int> wrong{0};
  int raised = 0;
  int copies = 0;
  for (int round = 0; round < kRounds; ++round) {
    PART_part* fresh = Host::CreatePart(METRIC_UNIT_SYSTEM);
    std::vector<TypeRef> seenInFresh;
    std::vector<double> expected;
    for (int i = 0; i < kTypes; ++i) {
      const std::string name = "Both" + std::to_string(round) + "_" + std::to_string(i);
      const double factor = 0.5 + i + round;
      seenInFresh.emplace_back(fresh, AddType(length.GetMeasure(), name, "b" + name, factor));
      expected.push_back(3 * factor);
    }
    raised += OnThreadsAtOnce(
        3,
        [&] {
          for (int i = 0; i < kTypes; ++i) {
            if (Convert(seenInFresh[i], millimetre, 3) != expected[i]) wrong.fetch_add(1);
          }
        },
        true);
    for (const TypeRef& type : seenInFresh) copies += TypesNamedIn(fresh, "Length", GetName(type));
    PART_close(fresh);
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(copies, 0);
}

// Separate parts may be worked with on separate threads. A thread that works with its own part,
// adding custom types to its Mass and converting them and a type of its Length, is not disturbed
// by the conversions of the thread that works with the units model, which see types of this part
// in that part's Length: they make nothing there. (Were the thread to change the Length that they
// read, the two would race whatever the conversions did.)
TEST_F(Conversion, ThreadsWorkingWithTheirOwnPartMeetNoCopiesFromTheModelsThread) {
  PART_part* owned = Host::CreatePart(METRIC_UNIT_SYSTEM);
  // Made before the thread takes the part over: the conversions here read the part's Length, and
  // the thread changes its Mass only.
  Measure* ownedLength = MeasureRef(owned, QF_MEASURE_LENGTH).GetMeasure();
  Measure* ownedMass = MeasureRef(owned, QF_MEASURE_MASS).GetMeasure();
  ASSERT_NE(ownedLength, nullptr);
  ASSERT_NE(ownedMass, nullptr);
  const TypeRef ownedTriple(AddType(ownedLength, "Triple", "tri", 3));
  const TypeRef millimetre = GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "MilliMeter");
  const TypeRef kilogram = GetTypeWithName(MeasureRef(QF_MEASURE_MASS), "Kilogram");
  ASSERT_TRUE(kilogram.IsValid());
  constexpr int kHandles = 300;
  std::vector<TypeRef> seenInOwned;
  std::vector<double> expected;
  for (int i = 0; i < kHandles; ++i) {
    const std::string name = "Seen" + std::to_string(i);
    const double factor = 0.25 + i;
    seenInOwned.emplace_back(owned, AddType(length.GetMeasure(), name, "s" + name, factor));
    expected.push_back(5 * factor);
  }
  std::atomic<bool> done{false};
  std::atomic<int> ownWrong{0};
  std::atomic<int> ownRaised{0};
  std::thread worker([&] {
    try {
      for (int i = 0; !done.load() || i < 50; ++i) {
        const std::string name = "Own" + std::to_string(i);
        const TypeRef own(AddType(ownedMass, name, "o" + name, 2.0 + i));
        if (Convert(own, kilogram, 1) != 2.0 + i) ownWrong.fetch_add(1);
        if (Convert(ownedTriple, millimetre, 2) != 6) ownWrong.fetch_add(1);
      }
    } catch (const Error::Exception&) {
      ownRaised.fetch_add(1);
    }
  });
  int wrong = 0;
  int raised = 0;
  for (int round = 0; round < 20; ++round) {
    try {
      for (int i = 0; i < kHandles; ++i)
        wrong += Convert(seenInOwned[i], millimetre, 5) != expected[i];
    } catch (const Error::Exception&) {
      ++raised;
    }
  }
  done.store(true);
  worker.join();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ownRaised.load(), 0);
  EXPECT_EQ(ownWrong.load(), 0);
  int copies = 0;
  for (const TypeRef& type : seenInOwned) copies += TypesNamed(*ownedLength, GetName(type));
  EXPECT_EQ(copies, 0);
  PART_close(owned);
}

// A unit type that its measure no longer lists is copied into the measure by GetType on the
// handle of its tag. Threads that convert it by tags at once, the thread that works with the units
// model among them, copy nothing and convert with the type's own data, as they do for handles.
TEST_F(Conversion, ThreadsConvertingByTagsATypeItsMeasureLacksCopyNothing) {
  Measure* measure = length.GetMeasure();
  const auto listed = [&](const UString& name) { return TypesNamed(*measure, name); };
  const unsigned millimetre = GetTypeWithName(length, "MilliMeter").GetTag();
  constexpr int kRounds = 60;
  constexpr int kTypes = 4;
  std::atomic<int> wrong{0};
  int raised = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<unsigned> loose;
    std::vector<double> factors;
    for (int i = 0; i < kTypes; ++i) {
      const std::string name = "Loose" + std::to_string(round) + "_" + std::to_string(i);
      factors.push_back(1.5 + i + round);
      CustomType* type = AddType(measure, name, "l" + name, factors.back());
      measure->RemoveType(type);
      loose.push_back(OM_ask_object_tag(type));
    }
    raised += OnThreadsAtOnce(
        2 + round % 3,
        [&] {
          for (int i = 0; i < kTypes; ++i) {
            if (UNIT_convert_value(loose[i], millimetre, 7) != 7 * factors[i]) wrong.fetch_add(1);
            if (UNIT_convert_value(millimetre, loose[i], 7 * factors[i]) != 7) wrong.fetch_add(1);
          }
        },
        true);
    for (int i = 0; i < kTypes; ++i) ASSERT_EQ(listed(GetName(TypeRef(loose[i]))), 0) << round;
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);

  CustomType* last = AddType(measure, "LooseLast", "ll", 2.5);
  measure->RemoveType(last);
  EXPECT_EQ(UNIT_convert_value(OM_ask_object_tag(last), millimetre, 4), 10);
  EXPECT_EQ(listed("LooseLast"), 0);
  EXPECT_NE(TypeRef(OM_ask_object_tag(last)).GetType(), nullptr);
  EXPECT_EQ(listed("LooseLast"), 1);
  EXPECT_EQ(UNIT_convert_value(OM_ask_object_tag(last), millimetre, 4), 10);
  EXPECT_EQ(listed("LooseLast"), 1);
}

// Showing a temperature in the standard type of a part sees the base type's measure in the part,
// which GetMeasure would copy into a part that lacks it. Threads that do so at once in a fresh
// part, the thread that works with the units model among them, copy nothing into it.
TEST_F(Conversion, ThreadsShowingTemperaturesOfAFreshPartCopyNothingIntoIt) {
  constexpr int kRounds = 40;
  std::atomic<int> wrong{0};
  int raised = 0;
  for (int round = 0; round < kRounds; ++round) {
    PART_part* fresh = Host::CreatePart(round % 2 == 0 ? METRIC_UNIT_SYSTEM : ENGLISH_UNIT_SYSTEM);
    const MeasureRef temperature(fresh, QF_MEASURE_TEMPERATURE);
    const double base = round % 2 == 0 ? 300 : 491.67;
    const double shown = round % 2 == 0 ? 26.85 : 32;
    raised += OnThreadsAtOnce(
        2 + round % 3,
        [&] {
          for (int i = 0; i < 4; ++i) {
            if (std::fabs(ConvertFromBaseToStandardTemperature(base, temperature) - shown) > 1e-9)
              wrong.fetch_add(1);
            if (std::fabs(ConvertFromStandardTemperatureToBase(shown, temperature) - base) > 1e-9)
              wrong.fetch_add(1);
          }
        },
        true);
    EXPECT_FALSE(
        fresh->GetUnitRoot()->GetMeasuresTable()->GetMeasureWithName("Temperature").IsValid())
        << round;
    EXPECT_NEAR(ConvertFromBaseToStandardTemperature(base, temperature), shown, 1e-9);
    PART_close(fresh);
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace Zanth::Part::Unit
