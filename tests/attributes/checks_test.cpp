// The checks on real objects with the host's service. They refuse with codes and change nothing.
#include "qelutils/attributes/checks.h"

#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "yoxt/preferences.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;

struct Checks : testing::Test {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = [this] {
    auto* made = OM::Create<OM::TaggedObject>();
    part->Hold(made);
    return made;
  }();
  A::IDescriptionDepository* depository =
      A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(object);

  Desc Array(const char* title) {
    Desc desc(title, A::Integer);
    desc.SetArray(true);
    return desc;
  }
  Attr Element(int value, unsigned index) {
    Attr element(value);
    element.SetIndex(index);
    return element;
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

  const struct {
    const char* name;
    Desc desc;
    Attr value;
    bool allowed;
    int code;
  } cases[] = {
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
  for (const auto& c : cases) {
    int code = -1;
    EXPECT_EQ(A::CheckUserAttribute(object, c.desc, c.value, &code), c.allowed) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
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

}  // namespace
