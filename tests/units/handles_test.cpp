#include <functional>

#include "fixture.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_def.h"

namespace Zanth::Part::Unit {
namespace {

using Private::GetSystemTypeWithName;
using testing::HasSubstr;

using Handles = UnitsTest;

// A tag under which there is no object.
constexpr unsigned kNoObject = 0x7ffffff0;

TEST_F(Handles, MeasureRefsOfNothingAreUnitlessAndOfSomethingElseEmpty) {
  const MeasureRef unitless(QF_MEASURE_UNITLESS);
  for (const MeasureRef& handle :
       {MeasureRef(0U), MeasureRef(kNoObject), MeasureRef(part->GetTag(), kNoObject),
        MeasureRef(static_cast<const Measure*>(nullptr))}) {
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.GetQfUnitMeasureType(), QF_MEASURE_UNITLESS);
    EXPECT_EQ(handle.GetContext(), SystemContext());
    EXPECT_EQ(handle.GetMeasure(), nullptr);
    EXPECT_EQ(handle.GetTag(), 0U);
    EXPECT_EQ(handle.GetMyTag(), 0U);
  }
  // The part object is neither a measure nor a unit type.
  for (const MeasureRef& handle : {MeasureRef(), MeasureRef(part->GetTag())}) {
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetQfUnitMeasureType(), QF_MEASURE_INVALID);
    EXPECT_EQ(test::RaisedCode([&] { handle.GetMyMeasure(); }), kInvalidMeasureError);
    EXPECT_EQ(test::RaisedCode([&] { handle.GetContext(); }), kInvalidMeasureError);
  }
  EXPECT_EQ(MeasureRef(), MeasureRef(part->GetTag()));
  EXPECT_THAT(test::RaisedMessage([] { MeasureRef(static_cast<QF_UNIT_MEASURE_TYPE_e>(122)); }),
              HasSubstr("Attempt to create a system MeasureRef with an invalid MeasureType 122"));
  const auto noContext = test::Raised([&] { MeasureRef(nullptr, MeasureRef()); });
  ASSERT_TRUE(noContext);
  EXPECT_EQ(noContext->GetCode(), kInvalidMeasureError);
  EXPECT_EQ(noContext->GetPositions().front().file, "Part_Unit_MeasureRef");
  EXPECT_EQ(test::RaisedCode([&] { MeasureRef(part->GetTag(), MeasureRef()); }),
            kInvalidMeasureError);
}

TEST_F(Handles, MeasureRefsCompareByNameWhateverTheContextAndSortUnitlessFirst) {
  const MeasureRef builtIn(QF_MEASURE_LENGTH);
  EXPECT_EQ(length, builtIn);
  EXPECT_EQ(length.GetMyMeasure(), builtIn.GetMyMeasure());
  EXPECT_EQ(length.GetContext(), root->GetBaseOMObject());
  EXPECT_EQ(MeasureRef(part->GetTag(), builtIn).GetContext(), root->GetBaseOMObject());

  EXPECT_EQ(root->GetMeasureCount(), 0);
  Measure* proxy = length.GetMeasure();
  EXPECT_NE(proxy, builtIn.GetMyMeasure());
  EXPECT_EQ(proxy->GetQfUnitMeasureType(), QF_MEASURE_LENGTH);
  EXPECT_EQ(length.GetMeasure(), proxy);
  EXPECT_EQ(length.GetTag(), proxy->GetTag());
  EXPECT_EQ(builtIn.GetTag(), builtIn.GetMyTag());
  EXPECT_EQ(root->GetMeasureCount(), 1);
  EXPECT_EQ(MeasureRef(proxy), builtIn);

  // Byte-wise, so "Volume" comes before a measure named "area".
  const MeasureRef area(NewMeasure(part, "area"));
  const MeasureRef volume(QF_MEASURE_VOLUME);
  const MeasureRef unitless(QF_MEASURE_UNITLESS);
  const MeasureRef ordered[] = {MeasureRef(), unitless, volume, area};
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(ordered[a] < ordered[b], a < b) << a << " " << b;
      EXPECT_EQ(ordered[a] == ordered[b], a == b) << a << " " << b;
      EXPECT_EQ(ordered[a] > ordered[b], a > b) << a << " " << b;
      EXPECT_EQ(ordered[a] >= ordered[b], !(ordered[a] < ordered[b])) << a << " " << b;
      EXPECT_EQ(ordered[a] <= ordered[b], a <= b) << a << " " << b;
    }
  }
  EXPECT_FALSE(MeasureRef(area.GetMyMeasure()) ==
               MeasureRef(NewMeasure(part, "area", kLengthDimensions)));
}

TEST_F(Handles, MeasureRefsTakeTheirContextAndMeasureFromTagsAndTypes) {
  const TypeRef inch = GetTypeWithName(length, "Inch");
  Type* partInch = inch.GetType();
  const MeasureRef ofType(partInch->GetTag());
  EXPECT_EQ(ofType.GetMyMeasure(), length.GetMeasure());
  EXPECT_EQ(ofType.GetContext(), root->GetBaseOMObject());
  EXPECT_EQ(MeasureRef(nullptr, partInch->GetTag()).GetContext(), SystemContext());
  EXPECT_EQ(MeasureRef(0U, partInch).GetContext(), SystemContext());
  EXPECT_EQ(MeasureRef(part->GetTag(), inch).GetContext(), root->GetBaseOMObject());
  EXPECT_EQ(MeasureRef(part, TypeRef()), MeasureRef(QF_MEASURE_UNITLESS));
  EXPECT_EQ(MeasureRef(part, static_cast<const Measure*>(nullptr)).GetQfUnitMeasureType(),
            QF_MEASURE_UNITLESS);
  EXPECT_EQ(test::RaisedCode([&] { MeasureRef(nullptr, MeasureRef(NewMeasure(part, "Snap"))); }),
            kInvalidMeasureError);

  // A context must have a unit root; a measure, type or quantity of a part is one.
  auto* plain = OM::Create<OM::TaggedObject>();
  EXPECT_EQ(test::RaisedCode([&] { MeasureRef(plain->GetTag(), QF_MEASURE_LENGTH); }),
            kInvalidUnitContextError);
  EXPECT_EQ(test::RaisedCode([&] { MeasureRef(plain->GetTag(), partInch->GetTag()); }),
            kInvalidUnitContextError);
  MeasureRef handle = length;
  EXPECT_EQ(test::RaisedCode([&] { handle.SetContext(plain->GetTag()); }),
            kInvalidUnitContextError);
  handle.SetContext(partInch);
  EXPECT_EQ(handle.GetContext(), root->GetBaseOMObject());
}

TEST_F(Handles, MeasureRefsWithoutAContextSeeOnlyTheSystemRoot) {
  MeasureRef builtIn = length;
  builtIn.SetContext(0U);
  EXPECT_TRUE(builtIn.IsValid());
  EXPECT_EQ(builtIn.GetContext(), nullptr);
  EXPECT_EQ(builtIn.GetContextTag(), 0U);
  EXPECT_TRUE(builtIn.IsInContext());
  EXPECT_FALSE(length.IsInContext());

  MeasureRef custom(NewMeasure(part, "Snap"));
  EXPECT_TRUE(custom.IsInContext() && custom.IsUserDefined());
  custom.SetContext(0U);
  EXPECT_FALSE(custom.IsValid() || custom.IsInContext() || custom.IsUserDefined());
}

TEST_F(Handles, TypeRefsEqualOnlyInOneContext) {
  const TypeRef builtIn = GetSystemTypeWithName("Inch");
  EXPECT_EQ(builtIn, TypeRef(SystemContext(), builtIn.GetType()));
  EXPECT_EQ(builtIn, TypeRef(0U, builtIn.GetType()));
  const TypeRef here(part, builtIn.GetType());
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const TypeRef there(other, builtIn.GetType());
  EXPECT_FALSE(here == there);
  EXPECT_FALSE(here == builtIn);
  EXPECT_EQ(here, TypeRef(part->GetTag(), builtIn.GetType()));
  EXPECT_FALSE(TypeRef() == TypeRef());

  for (const TypeRef& empty : {TypeRef(), TypeRef(0U), TypeRef(kNoObject),
                               TypeRef(length.GetMyTag()), TypeRef(part, nullptr)}) {
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetId(), 0);
    EXPECT_EQ(empty.GetTag(), 0U);
    EXPECT_EQ(empty.GetType(), nullptr);
    EXPECT_EQ(empty.GetMeasureRef(), MeasureRef(QF_MEASURE_UNITLESS));
    EXPECT_FALSE(empty.IsInContext() || empty.IsMetric() || empty.IsUserDefined());
  }

  auto* plain = OM::Create<OM::TaggedObject>();
  EXPECT_EQ(test::RaisedCode([&] { TypeRef(plain->GetTag(), 0U); }), kInvalidUnitContextError);
  EXPECT_EQ(test::RaisedCode(
                [&] { TypeRef(static_cast<const OM::MethodicObject*>(plain), builtIn.GetType()); }),
            kInvalidUnitContextError);
  TypeRef moved = here;
  moved.SetContext(0U);
  EXPECT_EQ(moved.GetContext(), SystemContext());
  EXPECT_EQ(moved, builtIn);
}

TEST_F(Handles, TypeRefsCopyTheirTypeIntoThePartOnce) {
  const TypeRef here(part, GetSystemTypeWithName("Feet").GetType());
  EXPECT_FALSE(here.IsInContext());
  Type* copy = here.GetType();
  EXPECT_NE(copy, GetSystemTypeWithName("Feet").GetType());
  EXPECT_EQ(copy->GetUnitRoot(), root);
  EXPECT_EQ(here.GetType(), copy);
  EXPECT_EQ(here.GetTag(), copy->GetTag());
  EXPECT_EQ(root->GetMeasureCount(), 1);
  EXPECT_TRUE(TypeRef(copy).IsInContext());
  EXPECT_EQ(TypeRef(copy).GetId(), here.GetId());
  EXPECT_EQ(TypeRef(copy).GetMeasureRef(), length);
}

// Wherever its measure's list holds the type, also after the list has moved, the type is its own
// answer; out of the list it is copied in again.
TEST_F(Handles, TypeRefsSeeTheirTypeWhereverItsMeasureListsIt) {
  CustomMeasure* snap = NewMeasure(part, "Snap");
  Type* first = AddType(snap, "First", "f");
  Type* second = AddType(snap, "Second", "s");
  const TypeRef handle(second);
  EXPECT_EQ(handle.GetType(), second);
  snap->RemoveType(first);
  EXPECT_EQ(handle.GetType(), second);

  snap->RemoveType(second);
  Type* copy = handle.GetType();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(snap->GetNumberOfTypes(), 1);
  EXPECT_EQ(snap->GetType(0), copy);
  snap->AddType(second);
  EXPECT_EQ(handle.GetType(), second);
  EXPECT_DOUBLE_EQ(Convert(handle, TypeRef(copy), 2.0), 2.0);
}

// A handle may outlive what it names; what it then answers must not come from freed memory.
TEST_F(Handles, AnswerAsEmptyOnesOnceWhatTheyNameIsGone) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const TypeRef elsewhere(other, GetSystemTypeWithName("Inch").GetType());
  const TypeRef copied = TypeRef(elsewhere.GetType());
  const int mark = UNDO_set_mark();
  Measure* created = NewMeasure(part, "Snap");
  const MeasureRef snap(created);
  const TypeRef unit(AddType(created, "SnapUnit", "snp"));
  const QuantityRef jolt(NewQuantity(part, "Jolt", snap.GetTag()));
  UNDO_to_mark(mark);
  PART_close(other);

  EXPECT_EQ(snap.GetQfUnitMeasureType(), QF_MEASURE_INVALID);
  EXPECT_FALSE(jolt.IsUserDefined() || jolt.IsInContext() || jolt.IsDBSupported());
  EXPECT_EQ(jolt.GetMyQuantity(), nullptr);
  for (const TypeRef& gone : {unit, elsewhere, copied}) {
    EXPECT_FALSE(gone.IsValid());
    EXPECT_EQ(gone.GetType(), nullptr);
    EXPECT_EQ(gone.GetTag(), 0U);
    EXPECT_FALSE(gone.IsInContext());
    EXPECT_EQ(GetConversionData(gone), ConversionData());
    EXPECT_EQ(GetConversionData(METRIC_UNIT_SYSTEM, gone), ConversionData());
    EXPECT_EQ(GetDimensions(gone), Dimensions());
    EXPECT_EQ(GetName(gone), UString());
    EXPECT_STREQ(GetLocalizedDescriptionChars(gone), "");
  }
  for (const TypeRef& gone : {unit, copied}) {
    EXPECT_EQ(gone.GetId(), 0);
    EXPECT_EQ(gone.GetMeasureRef(), MeasureRef(QF_MEASURE_UNITLESS));
    EXPECT_FALSE(gone.IsMetric() || gone.IsEnglish() || gone.IsSi() || gone.IsUserDefined());
  }
  EXPECT_EQ(MeasureRef(part, unit), MeasureRef(QF_MEASURE_UNITLESS));
  EXPECT_EQ(copied.GetContextTag(), 0U);
  EXPECT_EQ(elsewhere.GetContextTag(), 0U);
  // The built-in type is still there, seen in a part that is not.
  EXPECT_EQ(elsewhere.GetId(), GetSystemTypeWithName("Inch").GetId());
}

TEST_F(Handles, QuantityRefsStandForAQuantityAMeasureOrUnitless) {
  const QuantityRef unitless(0U);
  EXPECT_TRUE(unitless.IsValid() && unitless.IsRepresentingUnitlessMeasure());
  EXPECT_EQ(unitless.GetContext(), SystemContext());
  EXPECT_EQ(QuantityRef(MeasureRef(QF_MEASURE_UNITLESS)), unitless);
  EXPECT_EQ(QuantityRef(part, MeasureRef(QF_MEASURE_UNITLESS)), unitless);
  EXPECT_EQ(QuantityRef(part->GetTag(), kNoObject), unitless);
  EXPECT_FALSE(QuantityRef().IsValid());
  EXPECT_FALSE(QuantityRef(part->GetTag()).IsValid());
  EXPECT_EQ(QuantityRef(), QuantityRef(part->GetTag()));
  EXPECT_EQ(test::RaisedCode([&] { QuantityRef().GetQuantity(); }), kInvalidQuantityError);
  EXPECT_EQ(test::RaisedCode([&] { QuantityRef(nullptr, QuantityRef()); }), kInvalidQuantityError);

  const QuantityRef measure{MeasureRef(QF_MEASURE_LENGTH)};
  EXPECT_TRUE(measure.IsRepresentingMeasureObject());
  EXPECT_EQ(measure.GetRootMeasure(), length);
  EXPECT_EQ(QuantityRef(part, length).GetMeasure(), length.GetMeasure());

  const QuantityRef displacement = GetQuantity(part, "Displacement X");
  ASSERT_TRUE(displacement.IsValid());
  EXPECT_FALSE(displacement.IsRepresentingMeasureObject());
  EXPECT_EQ(displacement.GetRootMeasure(), length);
  // Neither equal nor ordered either way.
  EXPECT_FALSE(displacement == measure || displacement < measure || measure < displacement);
  EXPECT_TRUE(unitless < measure && unitless < displacement && QuantityRef() < unitless);
  EXPECT_FALSE(measure < unitless || displacement <= unitless);

  const QuantityRef free(NewQuantity(part, "Free", 0));
  EXPECT_EQ(free.GetParentQuantity(), unitless);
  EXPECT_EQ(free.GetRootMeasure(), MeasureRef(QF_MEASURE_UNITLESS));
  EXPECT_FALSE(QuantityRef().GetRootMeasure().IsValid());
  EXPECT_FALSE(measure.GetParentQuantity().IsValid());
  EXPECT_TRUE(free.IsUserDefined() && free.IsInContext());
  EXPECT_FALSE(measure.IsUserDefined());
}

TEST_F(Handles, QuantityRefsShareADerivedQuantityOnlyBelowTheirMeasure) {
  Quantity* reach = NewQuantity(part, "Reach", length.GetTag());
  QuantityRef arm(NewQuantity(part, "Arm", reach->GetTag()));
  QuantityRef leg(NewQuantity(part, "Leg", reach->GetTag()));
  QuantityRef span(NewQuantity(part, "Span", length.GetTag()));
  QuantityRef reachRef(reach), lengthRef(length), empty;
  EXPECT_TRUE(arm.HasSameDerivedQuantity(leg));
  EXPECT_TRUE(arm.HasSameDerivedQuantity(reachRef));
  EXPECT_FALSE(arm.HasSameDerivedQuantity(span));
  EXPECT_FALSE(lengthRef.HasSameDerivedQuantity(lengthRef));
  EXPECT_FALSE(empty.HasSameDerivedQuantity(arm));
}

TEST_F(Handles, QuantityRefsAnswerTheDecibelFactorOfTheirFormat) {
  const struct {
    QuantityRef quantity;
    double factor;
  } cases[] = {
      {QuantityRef(NewQuantity(part, "Plain", length.GetTag())), 0},
      {QuantityRef(NewQuantity(part, "Power", length.GetTag(), DB_FORMAT_FACTOR_10)), 10},
      {QuantityRef(NewQuantity(part, "Field", length.GetTag(), DB_FORMAT_FACTOR_20)), 20},
      {QuantityRef(length), 0},
      {QuantityRef(0U), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.quantity.GetDBFactor(), c.factor);
    EXPECT_EQ(c.quantity.IsDBSupported(), c.factor != 0);
  }
}

TEST_F(Handles, RationalDefsCompareInOrderAndOnlyByTheTypesOnTheLeft) {
  const MeasureRef frequency(QF_MEASURE_FREQUENCY);
  const RationalDef lengthFirst(MeasureRefVector{length, frequency}, {2, -1});
  const RationalDef frequencyFirst(MeasureRefVector{frequency, length}, {-1, 2});
  EXPECT_TRUE(lengthFirst == lengthFirst);
  EXPECT_TRUE(lengthFirst != frequencyFirst);
  EXPECT_TRUE(lengthFirst != RationalDef(MeasureRefVector{length, frequency}, {2, 1}));
  EXPECT_TRUE(RationalDef(MeasureRefVector{length, frequency, length}, {2, -1}) == RationalDef());
  EXPECT_TRUE(RationalDef(MeasureRefVector{}, {}) == RationalDef());

  const TypeRef meter = GetSystemTypeWithName("Meter");
  const TypeRef hertz = GetTypeWithName(frequency, "hertz");
  ASSERT_TRUE(hertz.IsValid());
  const RationalDef byTypes(TypeRefVector{meter, hertz}, {2, -1});
  EXPECT_TRUE(lengthFirst == byTypes);
  EXPECT_FALSE(byTypes == lengthFirst);
  EXPECT_TRUE(byTypes == RationalDef(TypeRefVector{meter, hertz}, {2, -1}));
  EXPECT_FALSE(byTypes ==
               RationalDef(TypeRefVector{GetSystemTypeWithName("Feet"), hertz}, {2, -1}));
}

// Readers of the log know the errors of the handles, of the facade and of the system root's own
// operations by the module names they were always raised under, whichever handle or table found
// the fault.
TEST_F(Handles, ErrorsCarryTheNameOfTheHandleTheFacadeOrTheSystemTables) {
  auto* plain = OM::Create<OM::TaggedObject>();
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"Part_Unit_MeasureRef", [] { GetMetricBaseType(MeasureRef()); }},
      {"Part_Unit_MeasureRef", [&] { MeasureRef(plain->GetTag(), QF_MEASURE_LENGTH); }},
      {"Part_Unit_TypeRef", [] { GetId(TypeRef()); }},
      {"Part_Unit_TypeRef", [&] { TypeRef(plain->GetTag(), 0U); }},
      {"Part_Unit_QuantityRef", [] { GetDefaultType(QuantityRef()); }},
      {"Part_Unit_QuantityRef", [&] { QuantityRef(plain->GetTag(), length.GetTag()); }},
      {"Part_Unit_Private",
       [] { Private::GetMeasureData(static_cast<QF_UNIT_MEASURE_TYPE_e>(122)); }},
      {"Part_Unit", [] { GetBaseSystem(0U); }},
      {"Part_Unit_Private", [&] { Private::CopyMeasureIntoContext(length.GetMeasure(), nullptr); }},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->GetPositions().front().file, c.name);
  }
  Private::AddMeasureToTable(nullptr);
  TakeAssertions();
  EXPECT_THAT(log.logFile(), HasSubstr("measure->GetUnitRoot() != nullptr [Part_Unit_Private:"));
}

}  // namespace
}  // namespace Zanth::Part::Unit
