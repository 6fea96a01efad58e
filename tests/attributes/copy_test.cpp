#include "qelutils/attributes/copy.h"

#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "qelhost/parts.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/type.h"
#include "qelutils/units/type_ref.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
namespace Unit = Zanth::Part::Unit;
using A::Attr;
using A::Desc;
using Zanth::PART_part;
using Zanth::UString;

OM::TaggedObject* NewObject(PART_part* part) {
  auto* object = OM::Create<OM::TaggedObject>();
  part->Hold(object);
  return object;
}

TEST(AttrCopy, ALengthKeepsItsSizeInAPartOfOtherUnits) {
  Unit::InitModule();
  PART_part* metric = Zanth::Host::CreatePart(Unit::METRIC_UNIT_SYSTEM);
  PART_part* english = Zanth::Host::CreatePart(Unit::ENGLISH_UNIT_SYSTEM);
  OM::TaggedObject* source = NewObject(metric);
  OM::TaggedObject* target = NewObject(english);
  Attr length(25.4);
  length.SetUnitType(Unit::GetType(metric, "MilliMeter").GetType());
  A::SetUserAttribute(source, Desc("Length", A::Number), length);
  A::SetUserAttribute(source, "Name", "plate");

  EXPECT_TRUE(A::CopyUserAttributes(source, target, A::CopyUserAttributesOptions()));
  Desc desc("Length", A::Number);
  Attr copied;
  ASSERT_TRUE(A::GetUserAttribute(target, &desc, &copied));
  EXPECT_NEAR(copied.GetDoubleValue(), 1.0, 1e-12);
  ASSERT_NE(copied.GetUnitType(), nullptr);
  EXPECT_EQ(copied.GetUnitType()->GetUnitRoot(), target->GetUnitRoot());
  EXPECT_TRUE(A::HasUserAttribute(target, "Name", A::String));

  Desc width("Width", A::Number);
  width.SetUnitType(Unit::GetType(metric, "MilliMeter").GetType());
  width.SetDefaultValue(Attr(25.4));
  width.SetDoubleLimits(0, 254);
  width.AddValueListItem(Attr(50.8));
  ASSERT_TRUE(A::CreateDescription(width, metric->GetDAttributeDescriptionDepository()));
  ASSERT_TRUE(A::CopyDAttrDescDepository(metric, english));
  EXPECT_FALSE(A::CopyDAttrDescDepository(english, english));
  Desc there("Width", A::Number);
  ASSERT_TRUE(A::GetDescInFull(target, &there));
  EXPECT_NEAR(there.GetDoubleDefaultValue(), 1.0, 1e-12);
  EXPECT_NEAR(there.GetUpperLimit().GetDoubleValue(), 10.0, 1e-12);
  EXPECT_NEAR(there.GetValueListItemAsAttr(0).GetDoubleValue(), 2.0, 1e-12);
}

TEST(AttrCopy, OverwriteDecidesWhatTheTargetKeeps) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = NewObject(part);
  OM::TaggedObject* target = NewObject(part);
  A::SetUserAttribute(source, "Grade", 3);
  A::SetUserAttribute(source, "Finish", "matt");
  A::SetUserAttribute(source, "qnd0ContextProvider", "never");
  A::SetUserAttribute(target, "Grade", "high");
  A::SetUserAttribute(target, "Finish", "gloss");

  EXPECT_TRUE(A::CopyUserAttributes(source, target, false));
  UString text;
  EXPECT_TRUE(A::GetUserAttribute(target, UString("Finish"), &text));
  EXPECT_EQ(text, "gloss");
  EXPECT_TRUE(A::HasUserAttribute(target, "Grade", A::String));
  EXPECT_FALSE(A::HasUserAttribute(target, "qnd0ContextProvider", A::String));

  EXPECT_TRUE(A::CopyUserAttributes(source, target, true));
  EXPECT_TRUE(A::GetUserAttribute(target, UString("Finish"), &text));
  EXPECT_EQ(text, "matt");
  int grade = 0;
  EXPECT_TRUE(A::GetUserAttribute(target, "Grade", &grade)) << "another type is replaced";
  EXPECT_EQ(grade, 3);
  EXPECT_TRUE(A::CopyUserAttributes(source, source, true));
}

TEST(AttrCopy, DependentListsArriveAfterTheirAncestors) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = NewObject(part);
  OM::TaggedObject* target = NewObject(part);
  A::IDescriptionDepository* depository = part->GetDAttributeDescriptionDepository();
  auto list = [](const char* title, const char* parent) {
    Desc desc(title, A::String);
    desc.SetILov(true);
    desc.SetHasEnforcedConstraints(false);
    if (parent != nullptr) desc.SetILovDependee({parent, A::String});
    return desc;
  };
  // Stored child first: the depository does not need a parent to exist yet.
  ASSERT_TRUE(A::CreateDescription(list("C", "B"), depository));
  ASSERT_TRUE(A::CreateDescription(list("B", "A"), depository));
  ASSERT_TRUE(A::CreateDescription(list("A", nullptr), depository));
  A::SetUserAttribute(source, "C", "c");
  A::SetUserAttribute(source, "B", "b");
  A::SetUserAttribute(source, "A", "a");
  A::SetUserAttribute(target, "C", "kept");

  A::CopyUserAttributesOptions keep;
  keep.SetOverwriteOption(false);
  EXPECT_TRUE(A::CopyUserAttributes(source, target, keep));
  UString text;
  for (const char* title : {"A", "B"}) {
    EXPECT_TRUE(A::GetUserAttribute(target, UString(title), &text)) << title;
  }
  EXPECT_TRUE(A::GetUserAttribute(target, UString("C"), &text));
  EXPECT_EQ(text, "kept") << "the second pass copies only what the first let through";
}

}  // namespace
