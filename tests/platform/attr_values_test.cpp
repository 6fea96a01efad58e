#include <gmock/gmock.h>

#include "korv/attr/service.h"
#include "korv/om/part.h"
#include "korv/text.h"
#include "support/errors.h"

namespace {

using namespace Zanth;
namespace A = Zanth::Attr;
using A::Attr;
using A::Desc;

TEST(AttrValue, EachConstructorGivesItsType) {
  EXPECT_EQ(Attr().GetType(), A::Invalid);
  EXPECT_EQ(Attr(true).GetType(), A::Boolean);
  EXPECT_EQ(Attr(7).GetType(), A::Integer);
  EXPECT_EQ(Attr(2.5).GetType(), A::Number);
  EXPECT_EQ(Attr("text").GetType(), A::String);
  EXPECT_EQ(Attr(UString("text")).GetType(), A::String);
  EXPECT_EQ(Attr(date_s{2024, 3, 5, 14, 7, 9}).GetType(), A::Date);

  Attr value;
  value.SetValue("literal");
  EXPECT_EQ(value.GetType(), A::String);
  EXPECT_EQ(value.GetUserStringValue(), "literal");
}

TEST(AttrValue, AValueMadeFromATypeIsUnsetUnlessItIsNull) {
  EXPECT_TRUE(Attr(A::Integer).IsUnset());
  EXPECT_FALSE(Attr(A::Null).IsUnset());
  Attr value(A::Integer);
  value.SetValue(3);
  EXPECT_FALSE(value.IsUnset());
  EXPECT_TRUE(value.CanEditAll());
}

TEST(AttrValue, EqualityIsByTypeAndValueOnly) {
  Attr locked(4);
  locked.SetLocked(true);
  locked.SetIndex(3);
  locked.SetCache(true);
  locked.SetDescValueListIndex(1);
  EXPECT_EQ(locked, Attr(4));
  EXPECT_NE(Attr(4), Attr(5));
  EXPECT_NE(Attr(1), Attr(true));
  EXPECT_NE(Attr(1), Attr(1.0));
  EXPECT_EQ(Attr(A::Null), Attr(A::Null));
}

TEST(AttrValue, EveryTypeHasAText) {
  const date_s date{2024, 3, 5, 14, 7, 9};
  const struct {
    Attr value;
    const char* text;
  } cases[] = {
      {Attr(), ""},
      {Attr(A::Null), ""},
      {Attr(false), "false"},
      {Attr(-12), "-12"},
      {Attr(0.1), "0.1"},
      {Attr(1.0 / 3.0), "0.333333333333333"},
      {Attr("Größe"), "Größe"},
      {Attr(date), "05-Mar-2024 14:07:09"},
      {Attr(A::Integer), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.GetStringValue(), c.text) << c.text;

  ASSERT_TRUE(A::Attr::RegisterDateToStringFormat("%Y/%m/%d"));
  EXPECT_EQ(A::Attr::GetDateToStringFormat(), "%Y/%m/%d");
  EXPECT_EQ(Attr(date).GetStringValue(), "2024/03/05");
}

TEST(AttrValue, TheTextRecordOutlivesTheValue) {
  TEXT_s* text = nullptr;
  {
    const Attr value(42);
    text = value.GetStringValueText();
  }
  EXPECT_STREQ(TEXT_ask_chars(text), "42");
  TEXT_free(text);
}

TEST(AttrChangeResult, MergingKeepsEveryFlagThatWasSet) {
  A::AttributeChangeResult total;
  EXPECT_TRUE(total.IsEmpty());
  total += A::AttributeChangeResult(false, true);
  total += A::AttributeChangeResult();
  EXPECT_TRUE(total.IsAssigned());
  EXPECT_FALSE(total.IsChanged());
  total += A::AttributeChangeResult(true, false);
  EXPECT_EQ(total, A::AttributeChangeResult(true, true));
}

TEST(AttrDesc, DescriptionsAreEqualByTitleIgnoringCaseAndByType) {
  Desc width("Width", A::Number);
  width.SetAlias("W");
  EXPECT_EQ(width, Desc("WIDTH", A::Number));
  EXPECT_NE(width, Desc("Width", A::Integer));
  EXPECT_NE(width, Desc("Width ", A::Number));
}

TEST(AttrDesc, ValueListFindsEveryPositionOfAValue) {
  Desc finish("Finish", A::Number);
  for (double item : {1.0, 2.0, 1.0 + 1e-12, 3.0}) finish.AddValueListItem(Attr(item));
  finish.AddValueListItem(Attr(7), "seven", "sieben");

  EXPECT_THAT(finish.GetValueListIndicesFromAttr(Attr(1.0)), testing::ElementsAre(0, 2));
  EXPECT_EQ(finish.GetValueListIndexFromAttr(Attr(3.0)), 3);
  EXPECT_EQ(finish.GetValueListIndexFromAttr(Attr(4.0)), -1);
  EXPECT_EQ(finish.GetValueListIndexFromAttr(Attr(7.0)), -1) << "an Integer item is no Number";
  EXPECT_EQ(finish.GetValueListItemAsAttr(1), Attr(2.0));
  EXPECT_EQ(finish.GetValueListItemAsAttr(1).GetDescValueListIndex(), 1);
  EXPECT_EQ(finish.GetValueListItemAsAttr(9).GetType(), A::Invalid);

  UString alias = "untouched", localized;
  EXPECT_FALSE(finish.GetValueAliasListItem(5, &alias, &localized));
  EXPECT_EQ(alias, "untouched");
  EXPECT_TRUE(finish.GetValueAliasFromValue(Attr(7), &alias, &localized));
  EXPECT_EQ(alias, "seven");
  EXPECT_EQ(localized, "sieben");
  EXPECT_TRUE(finish.HasValueAliasList());
}

TEST(AttrDesc, AnInterdependentListAllowsWhatItsDependeeValueNames) {
  Desc material("Material", A::String);
  material.AddValueListItem(Attr("Steel"));
  material.AddValueListItem(Attr("Wood"));

  Desc grade("Grade", A::String);
  grade.SetILov(true);
  grade.SetILovDependee({"Material", A::String});
  grade.SetILovHierarchy(0, {0, 1});
  grade.SetILovHierarchy(1, {2});
  EXPECT_TRUE(grade.IsILov());

  EXPECT_THAT(grade.GetILovHierarchyValueListIndices(material, Attr("Wood")),
              testing::ElementsAre(2));
  Attr positioned("Steel");
  positioned.SetDescValueListIndex(1);
  EXPECT_THAT(grade.GetILovHierarchyValueListIndices(material, positioned), testing::ElementsAre(2))
      << "a position that the value carries wins";
  EXPECT_TRUE(grade.GetILovHierarchyValueListIndices(material, Attr("Glass")).empty());

  grade.SetValidValueListIndicesForILov({1});
  EXPECT_TRUE(grade.AreValidValueListIndicesForILovPopulated());
  grade.ClearValidValueListIndicesForILov();
  EXPECT_FALSE(grade.AreValidValueListIndicesForILovPopulated());
  EXPECT_TRUE(grade.GetValidValueListIndicesForILov().empty());
}

TEST(AttrDesc, AccessIsByTheClassOfTheObject) {
  OM::TaggedObject* tagged = OM::Create<OM::TaggedObject>();
  Desc desc("Owner", A::String);
  EXPECT_TRUE(desc.CanBeAccessedBy(tagged));
  desc.SetAccessClassName("Zanth::OM::TaggedObject");
  EXPECT_TRUE(desc.CanBeAccessedBy(tagged));
  desc.SetAccessClassName("Zanth::OM::SubObject");
  EXPECT_FALSE(desc.CanBeAccessedBy(tagged));
  EXPECT_FALSE(desc.IsAutoAssignBy(tagged));
  desc.SetAccessClassName("No::Such::Class");
  desc.SetAutoAssign(true);
  EXPECT_FALSE(desc.IsAutoAssignBy(tagged));
  OM_delete_object(tagged);
}

TEST(AttrService, WithoutAServiceTheObjectRaisesAClearError) {
  A::IService::SetServiceInstance(nullptr);  // the host's, when it is loaded
  OM::TaggedObject* object = OM::Create<OM::TaggedObject>();
  EXPECT_EQ(test::RaisedCode([&] { object->SetUserAttribute(Desc("A", A::Integer), Attr(1)); }),
            A::kErrorNoService);
  EXPECT_EQ(test::RaisedCode([&] { A::IService::GetServiceInstance(); }), A::kErrorNoService);
  EXPECT_EQ(object->GetUserAttributeList(), nullptr);
  EXPECT_EQ(object->GetUserAttributeSource(), nullptr);
  int code = 0;
  EXPECT_TRUE(object->CheckUserAttribute(Desc("A", A::Integer), Attr(1), &code));
  EXPECT_TRUE(object->CanUnsetUserAttributeBeSet(Desc("A", A::Integer)));
  EXPECT_FALSE(object->CanHaveOnlySystemOwnedUserAttributes());
  EXPECT_STREQ(ERROR_decode(A::kErrorLocked), "The attribute is locked");
  OM_delete_object(object);
}

}  // namespace
