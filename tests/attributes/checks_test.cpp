// The checks on real objects with the host's service. They refuse with codes and change nothing.
#include "qelutils/attributes/checks.h"

#include <gmock/gmock.h>

#include "attributes/array_element.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "qelhost/parts.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/caches.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/attributes/write.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/type.h"
#include "support/errors.h"
#include "support/held_object.h"
#include "yoxt/preferences.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
namespace Unit = Zanth::Part::Unit;
using A::Attr;
using A::Desc;
using test::Element;

inline int IntegerExpressionClassId = OM::kNoClass;
inline int SystemHolderClassId = OM::kNoClass;

// The application's expression class for integers, which tests register themselves.
class IntegerExpression : public OM::TaggedObject {
  KORV_OM_CLASS(IntegerExpression, OM::TaggedObject);
};
const OM::ClassRegistrant IntegerExpression::kRegistrant = OM::Register<IntegerExpression>(
    {.name = "Zanth::ExpKf::ExpInteger", .parent = "Zanth::OM::TaggedObject"});

// Objects that may hold only the attributes that the system owns.
class SystemHolder : public OM::TaggedObject {
  KORV_OM_CLASS(SystemHolder, OM::TaggedObject);

 public:
  bool CanHaveOnlySystemOwnedUserAttributes() const override { return true; }
};
const OM::ClassRegistrant SystemHolder::kRegistrant =
    OM::Register<SystemHolder>({.name = "Test::SystemHolder", .parent = "Zanth::OM::TaggedObject"});

// A value to check on an object, and the verdict and code that it must get.
struct ValueCase {
  const char* name;
  Desc desc;
  Attr value;
  bool allowed;
  int code;
};

template <std::size_t N>
void ExpectVerdicts(const OM::MethodicObject* object, const ValueCase (&cases)[N]) {
  for (const ValueCase& c : cases) {
    int code = -1;
    EXPECT_EQ(A::CheckUserAttribute(object, c.desc, c.value, &code), c.allowed) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
}

struct Checks : testing::Test {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  A::IDescriptionDepository* depository =
      A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(object);

  Desc Array(const char* title) {
    Desc desc(title, A::Integer);
    desc.SetArray(true);
    return desc;
  }
};

TEST_F(Checks, DescriptionsAreCheckedAgainstTheirDepository) {
  ASSERT_TRUE(A::CreateDescription(Desc("Width", A::Number), depository));
  Desc lov("Grade", A::String);
  lov.SetILov(true);
  lov.SetHasEnforcedConstraints(true);
  Desc lovArray = lov;
  lovArray.SetArray(true);
  Desc lovLoose = lov;
  lovLoose.SetHasEnforcedConstraints(false);
  Desc orphan = lov;
  orphan.SetILovDependee({"Missing", A::String});
  Desc first = lov;
  first.SetTitle("First");
  first.SetILovDependee({"Second", A::String});
  Desc second = lov;
  second.SetTitle("Second");
  second.SetILovDependee({"First", A::String});
  ASSERT_TRUE(A::CreateDescription(second, depository));
  ASSERT_TRUE(A::CreateDescription(first, depository));
  Desc third = lov;
  third.SetTitle("Third");
  third.SetILovDependee({"First", A::String});
  Desc selfAlias("Depth", A::Number);
  selfAlias.SetAlias("DEPTH");

  const struct {
    const char* name;
    Desc desc;
    bool allowed;
    int code;
  } cases[] = {
      {"blank title", Desc("  ", A::String), false, A::kErrorNoTitle},
      {"same title and type", Desc("width", A::Number), true, A::kErrorTitleExists},
      {"same title, other type", Desc("Width", A::String), false, A::kErrorTypeDiffers},
      {"title equal to alias", selfAlias, false, A::kErrorTitleEqualsAlias},
      {"list as array", lovArray, false, A::kErrorILovArray},
      {"list without constraints", lovLoose, false, A::kErrorILovUnconstrained},
      {"list without its parent", orphan, false, A::kErrorILovParent},
      {"cycle of parents", third, false, A::kErrorILovCycle},
      {"list at the head", lov, true, 0},
  };
  for (const auto& c : cases) {
    int code = -1;
    EXPECT_EQ(A::CheckDesc(depository, c.desc, &code), c.allowed) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
  depository->SetAllowDuplicateTitleAliases(true);
  int code = 0;
  EXPECT_TRUE(A::CheckDesc(depository, selfAlias, &code));
  EXPECT_EQ(code, A::kErrorTitleEqualsAlias);
  EXPECT_FALSE(A::HasDescription(object, "Depth")) << "a check creates nothing";
}

TEST_F(Checks, ValuesAreCheckedAgainstWhatTheObjectHolds) {
  for (unsigned i = 0; i < 3; ++i) A::SetUserAttribute(object, Array("Holes"), Element(1, i));
  Attr locked(2.5);
  locked.SetLocked(true);
  A::SetUserAttribute(object, Desc("Length", A::Number), locked);
  A::SetUserAttribute(object, "Name", "plate");
  Desc hidden("Secret", A::String);
  hidden.SetIsHidden(true);
  ASSERT_TRUE(A::CreateDescription(hidden, depository));

  const ValueCase cases[] = {
      {"blank title", Desc(" ", A::String), Attr("x"), false, A::kErrorNoTitle},
      {"next element", Array("Holes"), Element(2, 3), true, 0},
      {"beyond the next element", Array("Holes"), Element(2, 4), false, A::kErrorIndexOutOfRange},
      {"first element of a new array", Array("Pins"), Element(2, 1), false,
       A::kErrorIndexOutOfRange},
      {"another type under the title", Desc("Name", A::Integer), Attr(3), false,
       A::kErrorTitleExists},
      {"a changed locked value", Desc("Length", A::Number), Attr(3.0), false, A::kErrorLocked},
      {"an equal locked Number", Desc("Length", A::Number), Attr(2.5), true, 0},
      {"a hidden description", Desc("Secret", A::String), Attr("x"), false, A::kErrorNotAllowed},
      {"an unset value", Desc("Fresh", A::Integer), Attr(A::Integer), false, A::kErrorUnset},
      {"an invalid date", Desc("When", A::Date), Attr(date_s{2023, 2, 29, 0, 0, 0}), false,
       A::kErrorInvalidDate},
      {"an element of no array", Desc("Single", A::Integer), Element(1, 2), false,
       A::kErrorNotAnArray},
  };
  ExpectVerdicts(object, cases);
  double length = 0;
  EXPECT_TRUE(A::GetUserAttribute(object, "Length", &length) && length == 2.5);
  EXPECT_FALSE(A::HasUserAttribute(object, "Fresh", A::Integer)) << "a check sets nothing";
}

TEST_F(Checks, LimitsAndListsOfStoredDescriptionsRefuse) {
  Desc width("Width", A::Number);
  width.SetDoubleLimits(0, 10);
  width.SetHasEnforcedConstraints(true);
  ASSERT_TRUE(A::CreateDescription(width, depository));
  Desc material("Material", A::String);
  material.AddValueListItem(Attr("Steel"));
  material.AddValueListItem(Attr("Wood"));
  material.SetHasEnforcedConstraints(true);
  ASSERT_TRUE(A::CreateDescription(material, depository));
  Desc grade("Grade", A::String);
  grade.AddValueListItem(Attr("a"));
  grade.AddValueListItem(Attr("b"));
  grade.SetILov(true);
  grade.SetHasEnforcedConstraints(true);
  grade.SetILovDependee({"Material", A::String});
  grade.SetILovHierarchy(0, {0});
  grade.SetILovHierarchy(1, {1});
  ASSERT_TRUE(A::CreateDescription(grade, depository));
  A::SetUserAttribute(object, "Material", "Wood");

  int code = 0;
  EXPECT_FALSE(A::CheckUserAttribute(object, Desc("Width", A::Number), Attr(11.0), &code));
  EXPECT_EQ(code, A::kErrorOutOfLimits);
  EXPECT_TRUE(A::CheckUserAttribute(object, Desc("Width", A::Number), Attr(5.0), &code));
  EXPECT_FALSE(A::CheckUserAttribute(object, Desc("Grade", A::String), Attr("a"), &code));
  EXPECT_EQ(code, A::kErrorNotInList);
  EXPECT_TRUE(A::CheckUserAttribute(object, Desc("Grade", A::String), Attr("b"), &code));
}

TEST_F(Checks, TheTagFormRefusesObjectsOfSystemAttributesAndTheObjectFormGoesOn) {
  int code = 0;
  EXPECT_FALSE(A::CheckUserAttribute(static_cast<const OM::MethodicObject*>(nullptr),
                                     Desc("A", A::Integer), Attr(1), &code));
  EXPECT_EQ(code, A::kErrorNotAllowed);
  YOXT_set_int("QEL_AllowAttributesWithoutTemplates", 2);
  EXPECT_FALSE(A::CheckUserAttribute(object->GetTag(), Desc("Free", A::Integer), Attr(1), &code));
  EXPECT_EQ(code, A::kErrorDescriptionRequired);
}

// Objects in parts with unit roots, so that values can carry unit types.
struct UnitChecks : testing::Test {
  bool started = (Unit::InitModule(), true);
  Zanth::PART_part* metric = Zanth::Host::CreatePart(Unit::METRIC_UNIT_SYSTEM);
  Zanth::PART_part* english = Zanth::Host::CreatePart(Unit::ENGLISH_UNIT_SYSTEM);
  OM::TaggedObject* object = [this] {
    auto* made = test::NewObject(metric);
    return made;
  }();
  A::IDescriptionDepository* depository = metric->GetDAttributeDescriptionDepository();

  const Unit::Type* Of(Zanth::PART_part* part, const char* name) {
    return Unit::GetType(part, name).GetType();
  }
  Attr InUnits(double number, const Unit::Type* type) {
    Attr value(number);
    value.SetUnitType(type);
    return value;
  }
  void Store(Desc desc) { ASSERT_TRUE(A::CreateDescription(desc, depository)) << desc.GetTitle(); }
};

TEST_F(UnitChecks, EveryRefusalOfAValueHasItsCode) {
  const Unit::Type* mm = Of(metric, "MilliMeter");
  const Unit::Type* kg = Of(metric, "Kilogram");
  Desc coat("Coat", A::String);
  coat.SetCategory("Finish");
  Store(coat);
  Desc batch("Batch", A::String);
  batch.SetCreatesTransientAttributes(true);
  Store(batch);
  Desc vendor("Vendor", A::String);
  vendor.SetAccessClassName("Test::NoSuchClass");
  Store(vendor);
  Desc serial("Serial", A::String);
  serial.SetOwnedBySystem(true);
  Store(serial);
  Desc revision("Revision", A::Integer);
  revision.SetOwnedBySystem(true);
  Store(revision);
  A::SetUserAttribute(object, "Revision", 1);
  Desc rows("Rows", A::Integer);
  rows.SetArray(true);
  rows.SetMaxArraySize(2);
  Store(rows);
  for (unsigned i = 0; i < 2; ++i) {
    Attr element(static_cast<int>(i));
    element.SetIndex(i);
    A::SetUserAttribute(object, rows, element);
  }
  Store(Desc("Kind", A::String));
  Desc stage("Stage", A::String);
  stage.SetILov(true);
  Store(stage);
  Desc mass("Mass", A::Number);
  mass.SetUnitType(mm);
  Store(mass);
  A::SetUserAttribute(object, Desc("Probe", A::Integer), Attr(4));
  A::SetUserAttribute(object, Desc("Depth", A::Number), InUnits(5, mm));
  for (const char* title : {"Probe", "Depth"}) {
    ASSERT_NE(A::GetUserAttributeHandle(object, title, A::Any), nullptr);
    ASSERT_TRUE(A::RemoveUserAttribute(object, title, A::Any));
  }

  Desc coatElsewhere("Coat", A::String);
  coatElsewhere.SetCategory("Other");
  coatElsewhere.SetPopulated(true);
  Desc scratch("Scratch", A::String);
  scratch.SetCreatesTransientAttributes(true);
  Desc kinds("Kind", A::String);
  kinds.SetArray(true);
  Attr driven(3);
  driven.SetExpression(OM::Create<OM::TaggedObject>());
  Attr drivenText("x");
  drivenText.SetExpression(driven.GetExpression());
  Attr wellDriven(3);
  wellDriven.SetExpression(OM::Create<IntegerExpression>());
  Attr third(7);
  third.SetIndex(2);
  Attr byReference("a");
  byReference.SetIsReferenceType(true);

  const ValueCase cases[] = {
      {"another category", coatElsewhere, Attr("gloss"), false, A::kErrorCategoryDiffers},
      {"transient unlike its description", Desc("Batch", A::String), Attr("b"), false,
       A::kErrorTransientDiffers},
      {"an expression for a transient attribute", scratch, drivenText, false,
       A::kErrorTransientDiffers},
      {"a description for other classes", Desc("Vendor", A::String), Attr("v"), false,
       A::kErrorNotAccessible},
      {"a new value of a system description", Desc("Serial", A::String), Attr("s"), false,
       A::kErrorNotAllowed},
      {"a changed value of a system description", Desc("Revision", A::Integer), Attr(2), false,
       A::kErrorSystemOwned},
      {"beyond the largest array", rows, third, false, A::kErrorIndexOutOfRange},
      {"an array over a single description", kinds, Attr("k"), false, A::kErrorTitleExists},
      {"a list value by reference", Desc("Stage", A::String), byReference, false,
       A::kErrorILovExpression},
      {"an invalid value", Desc("Count", A::Integer), Attr(), false, A::kErrorInvalidType},
      {"a value of another type", Desc("Count", A::Integer), Attr("x"), false,
       A::kErrorTypeDiffers},
      {"an expression of the wrong class", Desc("Count", A::Integer), driven, false,
       A::kErrorWrongExpression},
      {"an expression of the right class", Desc("Count", A::Integer), wellDriven, true, 0},
      {"a measure unlike its description's", Desc("Mass", A::Number), InUnits(1, kg), false,
       A::kErrorMeasureDiffers},
      {"a unit type of another part", Desc("Span", A::Number), InUnits(1, Of(english, "Inch")),
       false, A::kErrorOtherUnitRoot},
      {"another type than a handle's", Desc("Probe", A::String), Attr("p"), false,
       A::kErrorHandleCacheClash},
      {"another measure than a handle's", Desc("Depth", A::Number), InUnits(5, kg), false,
       A::kErrorHandleCacheClash},
  };
  ExpectVerdicts(object, cases);
  int revisionNow = 0;
  EXPECT_TRUE(A::GetUserAttribute(object, "Revision", &revisionNow) && revisionNow == 1);
}

TEST_F(UnitChecks, AHandleOfTheTitleIsNamedInTheLog) {
  A::SetUserAttribute(object, Desc("Probe", A::Integer), Attr(4));
  ASSERT_NE(A::GetUserAttributeHandle(object, "Probe", A::Integer), nullptr);
  ASSERT_TRUE(A::RemoveUserAttribute(object, "Probe", A::Integer));
  test::LogCapture log;
  int code = 0;
  EXPECT_FALSE(A::CheckUserAttribute(object, Desc("Probe", A::Date), Attr(date_s{}), &code));
  EXPECT_THAT(log.log(), testing::HasSubstr("title 'Probe' and type Date. Another attribute with "
                                            "that title but of type Integer is reserved"));
}

TEST_F(UnitChecks, AHandleClashesByMeasureWithTheDescriptionNotTheValue) {
  const Unit::Type* mm = Of(metric, "MilliMeter");
  const Unit::Type* kg = Of(metric, "Kilogram");
  A::SetUserAttribute(object, Desc("Depth", A::Number), InUnits(5, mm));
  ASSERT_NE(A::GetUserAttributeHandle(object, "Depth", A::Any), nullptr);
  ASSERT_TRUE(A::RemoveUserAttribute(object, "Depth", A::Any));
  const auto inUnits = [](const Unit::Type* type) {
    Desc desc("Depth", A::Number);
    desc.SetUnitType(type);
    return desc;
  };
  // The handle holds a length: a mass description clashes with it, whatever the value; a length
  // description takes no mass value, as any description refuses another measure.
  const struct {
    const char* name;
    Desc desc;
    Attr value;
    int code;
    bool noted;
  } cases[] = {
      {"description kg, value mm", inUnits(kg), InUnits(1, mm), A::kErrorHandleCacheClash, true},
      {"description kg, value kg", inUnits(kg), InUnits(1, kg), A::kErrorHandleCacheClash, true},
      {"description mm, value kg", inUnits(mm), InUnits(1, kg), A::kErrorMeasureDiffers, false},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    int code = 0;
    EXPECT_FALSE(A::CheckUserAttribute(object, c.desc, c.value, &code)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(log.log().find("but different dimensionality") != std::string::npos, c.noted)
        << c.name;
  }
  int code = 0;
  EXPECT_TRUE(A::CheckUserAttribute(object, inUnits(mm), InUnits(1, mm), &code));
  EXPECT_EQ(code, 0);
}

TEST_F(UnitChecks, ADescriptionNotPopulatedInFullEndsACheckingRun) {
  int code = 0;
  const Desc partial("Count", A::Integer);
  ASSERT_FALSE(partial.IsPopulatedInFull());
  EXPECT_TRUE(A::CheckAttr(object, partial, Attr(3), &code)) << "no precondition outside checking";
  MACH__checking_level = 1;
  test::LogCapture log;
  EXPECT_EQ(test::RaisedMessage([&] { A::CheckAttr(object, partial, Attr(3), &code); }),
            "desc.IsPopulatedInFull()");
  EXPECT_THAT(log.assertions(), testing::HasSubstr("desc.IsPopulatedInFull()"));
  Desc full = partial;
  full.SetPopulatedInFull(true);
  EXPECT_TRUE(A::CheckAttr(object, full, Attr(3), &code));
  MACH__checking_level = 0;
}

TEST_F(UnitChecks, DescriptionsClashingByMeasureOrAliasAreRefused) {
  Desc width("Width", A::Number);
  width.SetUnitType(Of(metric, "MilliMeter"));
  Store(width);
  Desc height("Height", A::String);
  height.SetAlias("Tall");
  Store(height);
  Desc heavy("Width", A::Number);
  heavy.SetUnitType(Of(metric, "Kilogram"));
  Desc breadth("Breadth", A::String);
  breadth.SetAlias("height");
  Desc loft("Loft", A::String);
  loft.SetAlias("Tall");

  // Each case as refused, and as a depository that allows duplicate aliases takes it.
  const struct {
    const char* name;
    Desc desc;
    int code;
    bool allowedWithDuplicates;
    int codeWithDuplicates;
  } cases[] = {
      {"a measure unlike the held one's", heavy, A::kErrorMeasureDiffers, false,
       A::kErrorMeasureDiffers},
      {"a title that is an alias", Desc("Tall", A::String), A::kErrorTitleIsAlias, true,
       A::kErrorTitleIsAlias},
      {"an alias that is a title", breadth, A::kErrorAliasExists, true, A::kErrorAliasExists},
      {"an alias that is an alias", loft, A::kErrorAliasExists, true, 0},
  };
  for (const auto& c : cases) {
    int code = -1;
    EXPECT_FALSE(A::CheckDesc(depository, c.desc, &code)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
  depository->SetAllowDuplicateTitleAliases(true);
  for (const auto& c : cases) {
    int code = -1;
    EXPECT_EQ(A::CheckDesc(depository, c.desc, &code), c.allowedWithDuplicates) << c.name;
    EXPECT_EQ(code, c.codeWithDuplicates) << c.name;
  }
  EXPECT_EQ(test::RaisedCode([&] {
              int code = 0;
              A::CheckDesc(nullptr, Desc("Loose", A::String), &code);
            }),
            A::kErrorNoDepository);
}

TEST_F(UnitChecks, ALockProxyMustBeADataManagementDescriptionOfParts) {
  Desc locked("Weight", A::Number);
  locked.SetProxyAttributeForLocking("Owner");
  int code = 0;
  EXPECT_TRUE(A::CheckDesc(depository, locked, &code)) << "no integration, no proxy test";
  RTENV_set_qelmanager_active(true);
  EXPECT_FALSE(A::CheckDesc(depository, locked, &code));
  EXPECT_EQ(code, A::kErrorProxyLockMissing);
  Desc owner("Owner", A::String);
  owner.SetPdmBased(true);
  ASSERT_TRUE(A::CreateDescription(
      owner, A::GetPdmAttributeDescriptionDepository(
                 A::TypeKey(A::GetPartDescriptionDepositoryNamePrefix(), ":"), true)));
  EXPECT_TRUE(A::CheckDesc(depository, locked, &code));
  EXPECT_EQ(code, 0);
}

TEST_F(UnitChecks, OnlyTheTagFormRefusesAHolderOfSystemAttributes) {
  auto* holder = OM::Create<SystemHolder>();
  metric->Hold(holder);
  int code = 0;
  EXPECT_FALSE(A::CheckUserAttribute(holder->GetTag(), Desc("A", A::Integer), Attr(1), &code));
  EXPECT_EQ(code, A::kErrorSystemOwnedOnly);
  EXPECT_TRUE(A::CheckUserAttribute(holder, Desc("A", A::Integer), Attr(1), &code));
  EXPECT_EQ(code, 0);
}

}  // namespace
