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
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
namespace Unit = Zanth::Part::Unit;
using A::Attr;
using A::Desc;
using Zanth::PART_part;
using Zanth::UString;

TEST(AttrCopy, ALengthKeepsItsSizeInAPartOfOtherUnits) {
  Unit::InitModule();
  PART_part* metric = Zanth::Host::CreatePart(Unit::METRIC_UNIT_SYSTEM);
  PART_part* english = Zanth::Host::CreatePart(Unit::ENGLISH_UNIT_SYSTEM);
  OM::TaggedObject* source = test::NewObject(metric);
  OM::TaggedObject* target = test::NewObject(english);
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
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* target = test::NewObject(part);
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
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* target = test::NewObject(part);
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

TEST(AttrCopy, OnlyADependentListThatTheTargetHeldIsMadeEditableInFull) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* target = test::NewObject(part);
  A::IDescriptionDepository* depository = part->GetDAttributeDescriptionDepository();
  const char* chain[][2] = {{"A", nullptr}, {"B", "A"}, {"C", "B"}};
  for (const auto& [title, parent] : chain) {
    Desc desc(title, A::String);
    desc.SetILov(true);
    desc.SetHasEnforcedConstraints(false);
    if (parent != nullptr) desc.SetILovDependee({parent, A::String});
    ASSERT_TRUE(A::CreateDescription(desc, depository));
    Attr value(title);
    value.SetEditAll(false);
    A::SetUserAttribute(source, Desc(title, A::String), value);
  }
  A::SetUserAttribute(target, "C", "old");

  ASSERT_TRUE(A::CopyUserAttributes(source, target, A::CopyUserAttributesOptions()));
  const struct {
    const char* title;
    bool editAll;
  } cases[] = {{"A", false}, {"B", false}, {"C", true}};
  for (const auto& c : cases) {
    Desc desc(c.title, A::String);
    Attr value;
    ASSERT_TRUE(A::GetUserAttribute(target, &desc, &value)) << c.title;
    EXPECT_EQ(value.GetStringValue(), c.title);
    EXPECT_EQ(value.CanEditAll(), c.editAll) << c.title << ": only a value that overwrote one";
  }
}

}  // namespace

namespace {

// Refuses one title.
struct AllBut : A::ICopyAttributePredicate {
  explicit AllBut(const char* title) : refused(title) {}
  bool ShouldCopyAttribute(const Desc& desc, const A::AttrVector&, const OM::MethodicObject*,
                           const OM::MethodicObject*) const override {
    return desc.GetTitle() != refused;
  }
  UString refused;
};

TEST(AttrCopy, HiddenAndNoCopyAttributesStayBehindUnlessAllAreForced) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  Desc secret("Secret", A::Integer);
  secret.SetIsHidden(true);
  Desc local("Local", A::Integer);
  local.SetCopyAttributeOnObjectCopy(false);
  A::SetUserAttribute(source, "Plain", 1);
  A::SetUserAttribute(source, secret, Attr(2));
  A::SetUserAttribute(source, local, Attr(3));
  auto held = [](OM::TaggedObject* object, const char* title) {
    A::Desc desc(title, A::Integer);
    return A::GetUserAttribute(object, &desc, static_cast<Attr*>(nullptr));
  };

  const struct {
    const char* what;
    bool forceAll;
    const char* refused;
    bool plain, secret, local;
  } cases[] = {
      {"forced", true, "", true, true, true},
      {"not forced", false, "", true, false, false},
      {"the predicate refuses", true, "Secret", true, false, true},
  };
  for (const auto& c : cases) {
    OM::TaggedObject* target = test::NewObject(part);
    AllBut predicate(c.refused);
    EXPECT_TRUE(A::CopyUserAttributes(source, target, true, c.forceAll, true, false, &predicate))
        << c.what;
    EXPECT_EQ(held(target, "Plain"), c.plain) << c.what;
    EXPECT_EQ(held(target, "Secret"), c.secret) << c.what;
    EXPECT_EQ(held(target, "Local"), c.local) << c.what;
  }

  A::RemoveNoCopyUserAttribute(source->GetTag());
  EXPECT_FALSE(held(source, "Local"));
  EXPECT_TRUE(held(source, "Plain"));
  EXPECT_TRUE(held(source, "Secret"));
}

TEST(AttrCopy, ATargetThatDoesNotExistGetsNothingAndAnswersFalse) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  A::SetUserAttribute(source, "Grade", 3);
  const unsigned int from = source->GetTag();
  const unsigned int dead = 0xFFFFFFu;
  const A::CopyUserAttributesOptions options;
  EXPECT_FALSE(A::CopyUserAttributes(source, nullptr, options));
  EXPECT_FALSE(A::CopyUserAttributes(source, nullptr, true));
  for (const unsigned int to : {0u, dead}) {
    EXPECT_FALSE(A::CopyUserAttributes(from, to, options)) << to;
    EXPECT_FALSE(A::CopyUserAttributes(from, to, true)) << to;
  }
}

TEST(AttrCopy, TheTagFormLooksNoFurtherThanASourceWithoutAttributes) {
  PART_part* part = PART_create();
  OM::TaggedObject* empty = test::NewObject(part);
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* target = test::NewObject(part);
  EXPECT_TRUE(A::CopyUserAttributes(empty->GetTag(), 0, true));
  A::SetUserAttribute(source, "Grade", 3);
  EXPECT_TRUE(A::CopyUserAttributes(source->GetTag(), target->GetTag(), true));
  EXPECT_TRUE(A::HasUserAttribute(target, "Grade", A::Integer));
}

TEST(AttrCopy, CachesAndInheritedValuesAreConvertedCopies) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* target = test::NewObject(part);
  Desc desc("Driven", A::Integer);
  A::AttrVector values{Attr(4)};
  values[0].SetExpression(source);
  A::ConvertToCache(source, target, &desc, &values);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_TRUE(values[0].IsCache());
  EXPECT_EQ(values[0].GetExpression(), nullptr);
  EXPECT_EQ(values[0].GetIntValue(), 4);

  Attr one(7);
  A::ConvertToInherited(source, target, &desc, &one);
  EXPECT_EQ(one.GetIntValue(), 7);
  EXPECT_FALSE(one.IsCache());
}

}  // namespace
