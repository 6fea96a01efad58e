#include "qelutils/attributes/type_key.h"

#include <gmock/gmock.h>

#include "support/errors.h"

namespace {

namespace A = Zanth::Attr;
using A::Attr;
using A::Desc;
using A::TypeKey;
using Zanth::UString;

TEST(TypeKey, AContextGivesOneStringKeyAttributePerPiece) {
  TypeKey key("X", "a:b:c");
  ASSERT_EQ(key.GetAttributeCount(), 3);
  for (int i = 0; i < 3; ++i) {
    Desc desc;
    Attr value;
    ASSERT_TRUE(key.GetAttribute(i, &desc, &value));
    EXPECT_EQ(desc.GetTitle(), UString("Context_" + std::to_string(i)));
    EXPECT_EQ(desc.GetType(), A::String);
    EXPECT_EQ(value.GetUserStringValue(), UString(std::string(1, static_cast<char>('a' + i))));
  }
  EXPECT_EQ(key.GetContext(), "a:b:c");
  EXPECT_EQ(key.GetDepositoryName(), "X:a:b:c");
  key.SetSeparator("/");
  EXPECT_EQ(key.GetContext(), "a/b/c");
  EXPECT_EQ(key.GetDepositoryName(), "X/a/b/c");

  const TypeKey types("T", std::vector<UString>{"part", "drawing"});
  Desc second;
  ASSERT_TRUE(types.GetDesc(1, &second));
  EXPECT_EQ(second.GetTitle(), "object_type_1");
  EXPECT_THAT(types.GetTypes(), testing::ElementsAre("part", "drawing"));
}

TEST(TypeKey, AKeyWithoutKeyAttributesIsInvalidAndNamesNothing) {
  const TypeKey empty("X", "");
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.GetContext(), "");
  EXPECT_EQ(empty.GetDepositoryName(), "");
  EXPECT_FALSE(TypeKey().IsValid());
  EXPECT_EQ(empty, TypeKey("X", "")) << "invalid keys of one name are equal";
  EXPECT_NE(TypeKey("X", "a"), TypeKey("X", ""));

  Desc desc;
  EXPECT_FALSE(empty.GetDesc(-1, &desc));
  EXPECT_FALSE(TypeKey("X", "a").GetAttribute(1, &desc, nullptr));
}

TEST(TypeKey, EqualityIsByNameAndContextWhateverTheTitles) {
  TypeKey byContext("X", "a:b");
  TypeKey byTypes("X", std::vector<UString>{"a", "b"});
  EXPECT_EQ(byContext, byTypes);
  EXPECT_EQ(byContext.GetHashValue(), byTypes.GetHashValue());
  byTypes.SetSeparator("/");
  EXPECT_NE(byContext, byTypes);
  EXPECT_NE(byContext, TypeKey("Y", "a:b"));
}

TEST(TypeKey, AddingChecksTitlesAndAliases) {
  TypeKey key("X", "a");
  key.AddAttribute(Desc("CONTEXT_0", A::String));
  EXPECT_EQ(key.GetAttributeCount(), 1) << "an equal description changes nothing";

  Desc clash("Other", A::String);
  clash.SetAlias("Context_0");
  EXPECT_EQ(test::RaisedCode([&] { key.AddAttribute(clash); }), A::kErrorTitleExists);
  EXPECT_EQ(key.GetAttributeCount(), 1);

  key.AddAttribute(Desc("Revision", A::String));
  EXPECT_FALSE(key.IsValid()) << "the added attribute has only a default value";
  key.SetAttribute(Desc("Revision", A::String), Attr("B"));
  EXPECT_EQ(key.GetDepositoryName(), "X:a:B");

  EXPECT_EQ(test::RaisedCode([&] { key.SetAttribute(Desc("Sheet", A::String), Attr(3)); }),
            A::kErrorInvalidType);
  EXPECT_EQ(key.GetAttributeCount(), 3) << "the appended description stays";
  EXPECT_FALSE(key.IsValid());
  Desc sheet;
  Attr value(7);
  ASSERT_TRUE(key.GetAttribute(2, &sheet, &value));
  EXPECT_EQ(value.GetType(), A::Invalid) << "with a value of its own, so the lists keep in step";
  key.SetAttribute(Desc("Sheet", A::String), Attr("1"));
  EXPECT_EQ(key.GetDepositoryName(), "X:a:B:1");
}

TEST(TypeKey, KeyValuesAreCheckedAgainstTheirDescriptions) {
  const struct {
    const char* name;
    Desc desc;
    Attr value;
    bool valid;
  } cases[] = {
      {"lower limit, not enforced",
       [] {
         Desc d("S", A::String);
         d.SetLowerLimit(Attr("m"));
         return d;
       }(),
       Attr("a"), true},
      {"lower limit, enforced",
       [] {
         Desc d("S", A::String);
         d.SetLowerLimit(Attr("m"));
         d.SetHasEnforcedConstraints(true);
         return d;
       }(),
       Attr("a"), false},
      {"number above its limit",
       [] {
         Desc d("N", A::Number);
         d.SetDoubleLimits(0, 1);
         d.SetHasEnforcedConstraints(true);
         return d;
       }(),
       Attr(1.5), false},
      {"integer in its list",
       [] {
         Desc d("I", A::Integer);
         d.AddValueListItem(Attr(2));
         d.SetHasEnforcedConstraints(true);
         return d;
       }(),
       Attr(2), true},
      {"integer outside its list",
       [] {
         Desc d("I", A::Integer);
         d.AddValueListItem(Attr(2));
         d.SetHasEnforcedConstraints(true);
         return d;
       }(),
       Attr(3), false},
      {"invalid date", Desc("D", A::Date), Attr(date_s{2023, 2, 30, 0, 0, 0}), false},
      {"date before its lower limit",
       [] {
         Desc d("D", A::Date);
         d.SetLowerLimit(Attr(date_s{2024, 1, 1, 0, 0, 0}));
         d.SetHasEnforcedConstraints(true);
         return d;
       }(),
       Attr(date_s{2023, 12, 31, 23, 59, 59}), false},
      {"element of an array",
       [] {
         Desc d("A", A::String);
         d.SetArray(true);
         return d;
       }(),
       [] {
         Attr v("x");
         v.SetIndex(2);
         return v;
       }(),
       true},
      {"element of no array", Desc("A", A::String),
       [] {
         Attr v("x");
         v.SetIndex(2);
         return v;
       }(),
       false},
  };
  for (const auto& c : cases) {
    TypeKey key("X", "");
    key.SetAttribute(c.desc, c.value);
    EXPECT_EQ(key.IsValid(), c.valid) << c.name;
  }
}

}  // namespace
